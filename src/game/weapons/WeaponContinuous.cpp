#include "game/weapons/WeaponContinuous.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RPC.h"
#include "engine/net/NetRole.h"
#include "game/session/PlayerObject.h"
#include "game/core/CallTarget.h"
#include "game/weapons/Outlet.h"
#include "game/weapons/OutletContinuous.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponContinuous, Weapon, makeRegisteredObject<WeaponContinuous>)

class WeaponContinuousStartFiringRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WeaponContinuousStartFiringRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* w = callTarget<WeaponContinuous>(target, "WeaponContinuous::startFiring")) w->local_startFiring();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(WeaponContinuousStartFiringRPC, RPC, makeRegisteredMessage<WeaponContinuousStartFiringRPC>)

class WeaponContinuousStopFiringRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WeaponContinuousStopFiringRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* w = callTarget<WeaponContinuous>(target, "WeaponContinuous::stopFiring")) w->local_stopFiring();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(WeaponContinuousStopFiringRPC, RPC, makeRegisteredMessage<WeaponContinuousStopFiringRPC>)

WeaponContinuous::WeaponContinuous() = default;

void WeaponContinuous::startFiringRemote(WeaponContinuous* weapon) {
  WeaponContinuousStartFiringRPC m(weapon);
  RPC::call(m);
}

void WeaponContinuous::stopFiringRemote(WeaponContinuous* weapon) {
  WeaponContinuousStopFiringRPC m(weapon);
  RPC::call(m);
}

void WeaponContinuous::fireFromOwner() {
  for (ChildIterator it(this); !it.bEnd; it.advance())
    if (auto* outlet = dynamic_cast<Outlet*>(static_cast<OxaBase*>(it.current))) outlet->server_onFire(true);
  if (PlayerObject* ship = ownerShip()) PlayerObject::recoil(ship, -8.0f, 4.0f);
}

void WeaponContinuous::startFiring() { startFiringRemote(this); }

void WeaponContinuous::stopFiring() { stopFiringRemote(this); }

void WeaponContinuous::local_fire(Vector3, float) {}

void WeaponContinuous::local_startFiring() { switchOutlets(true); }

void WeaponContinuous::local_stopFiring() { switchOutlets(false); }

void WeaponContinuous::switchOutlets(bool on) {
  for (ChildIterator it(this); !it.bEnd; it.advance())
    if (auto* outlet = dynamic_cast<Outlet*>(static_cast<OxaBase*>(it.current))) outlet->local_setFiring(on);
}

void WeaponContinuous::rebuildOutlets(const std::vector<OutletRow>& rows, OutletContinuous* (*make)()) {
  netDestroyChildren(this);
  PlayerInfo* owner = ownerRecord();
  auto* role = static_cast<NetRole*>(THEROLE);
  for (const OutletRow& r : rows) {
    OutletContinuous* outlet = make();
    role->registerObject(outlet);
    OutletContinuous::launch(outlet, owner, Vector3(r.x, r.y, 0.0f), r.angleOffset, r.width, r.damage, r.strength);
    netCallPostReplicate(outlet);
    netCallPostSpawn(outlet);
    netAddChild(this, outlet);
  }
}
