/*
 * Passes a press and a release on as replicated calls, whose receiving methods walk the weapon's
 * children and switch the outlets among them. Periodic fire walks the same children but calls
 * their server side instead. No separate outlet list is kept here, so replacing the children
 * replaces the whole set.
 */
#include "game/weapons/WeaponContinuous.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/session/PlayerObject.h"
#include "game/weapons/Outlet.h"
#include "game/weapons/OutletContinuous.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponContinuous, Weapon, makeRegisteredObject<WeaponContinuous>)

OXA_REMOTE_CALL(WeaponContinuousStartFiringRPC, &WeaponContinuous::local_startFiring, CallKind::Replicated)
OXA_REMOTE_CALL(WeaponContinuousStopFiringRPC, &WeaponContinuous::local_stopFiring, CallKind::Replicated)

WeaponContinuous::WeaponContinuous() = default;

void WeaponContinuous::startFiringRemote(WeaponContinuous* weapon) { WeaponContinuousStartFiringRPC::send(weapon); }

void WeaponContinuous::stopFiringRemote(WeaponContinuous* weapon) { WeaponContinuousStopFiringRPC::send(weapon); }

void WeaponContinuous::fireFromOwner() {
  // Children that are not outlets fail the cast and are skipped.
  for (ChildIterator it(this); !it.bEnd; it.advance())
    if (auto* outlet = dynamic_cast<Outlet*>(static_cast<OxaBase*>(it.current))) outlet->server_onFire(true);
  // The recoil is applied once per call, however many outlets fired, and is left out when there is
  // no owner ship.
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
  // This must come before the loop, since it clears the children and would take the new outlets
  // with it. With no rows the weapon ends up without outlets.
  netDestroyChildren(this);
  PlayerInfo* owner = ownerRecord();
  for (const OutletRow& r : rows)
    ::spawn(make(), this, [&](OutletContinuous* outlet) {
      OutletContinuous::launch(outlet, owner, Vector3(r.x, r.y, 0.0f), r.angleOffset, r.width, r.damage, r.strength);
    });
}
