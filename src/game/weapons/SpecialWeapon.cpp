/*
 * Launches a player's missiles from the server. tick checks the owner, ship, button and stock,
 * lowers the stock and sends launch, which runs local_launch on the peers. setOwner has to come
 * first, because tick finds the ship through playerOwner.
 */
#include "game/weapons/SpecialWeapon.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/PlayerInfo.h"
#include "game/weapons/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SpecialWeapon, GameObject, makeRegisteredObject<SpecialWeapon>)

class SpecialWeaponSetOwnerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit SpecialWeaponSetOwnerRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), owner(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    PlayerInfo* record = nullptr;
    // Only a reader checks the type, and only while the packet is still good, so an earlier
    // failure is not reported twice.
    if (!p->bWriting && p->ok() && !callArgument(owner, &record, "SpecialWeapon::setOwner"))
      p->fail("special weapon owner is not a player record");
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &owner); }
  void execute() override {
    if (auto* w = callTarget<SpecialWeapon>(target, "SpecialWeapon::setOwner"))
      w->local_setOwner(dynamic_cast<PlayerInfo*>(owner));
  }
  OxaBase* owner;
};
OXA_IMPLEMENT_HIDDEN_CLASS(SpecialWeaponSetOwnerRPC, RPC, makeRegisteredMessage<SpecialWeaponSetOwnerRPC>)

class SpecialWeaponLaunchRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit SpecialWeaponLaunchRPC(OxaBase* t = nullptr, Vector3 a = {0, 0, 0}, float h = 0)
      : RPC(true, true, false, t), at(a), angle(h) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    // The server launches from where its clients read the point.
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    // Height is not sent. Clearing it on the writing side as well gives the sender the same point
    // its readers get.
    at.z = 0.0f;
    doSharedHalfFloat(p, angle);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &angle);
  }
  void execute() override {
    if (auto* w = callTarget<SpecialWeapon>(target, "SpecialWeapon::launch")) w->local_launch(at, angle);
  }
  Vector3 at;
  float angle;
};
OXA_IMPLEMENT_HIDDEN_CLASS(SpecialWeaponLaunchRPC, RPC, makeRegisteredMessage<SpecialWeaponLaunchRPC>)

void SpecialWeapon::setOwner(SpecialWeapon* weapon, PlayerInfo* owner) {
  SpecialWeaponSetOwnerRPC m(weapon, owner);
  RPC::call(m);
}

void SpecialWeapon::launch(SpecialWeapon* weapon, Vector3 at, float angle) {
  SpecialWeaponLaunchRPC m(weapon, at, angle);
  RPC::call(m);
}

void SpecialWeapon::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

// The base does nothing with a launch; a derived weapon supplies the effect.
void SpecialWeapon::local_launch(Vector3, float) {}

void SpecialWeapon::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  // The base tick runs on every peer, while the launch decision below belongs to the server alone.
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // A record torn down before its ship leaves the launcher without a player: nothing to do.
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
  // A missing player, a missing ship and a ship that is not alive all end here, before the stock
  // is touched.
  if (!ship || ship->state != SHIP_ALIVE || !player->bMissilePressed) return;
  if (player->missiles <= 0) return;
  // The missile is paid for before the launch goes out. The last one sets the count from 1 to 0,
  // which the check above then refuses.
  PlayerInfo::setMissiles(player, player->missiles - 1);
  launch(this, ship->position, ship->angle);
}
