/*
 * Sets up a projectile that outlasts its hits and takes its world position from the shooter's
 * ship, looked up afresh on each call.
 */
#include "game/weapons/Outlet.h"

#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Outlet, Bullet, makeRegisteredObject<Outlet>)

Outlet::Outlet() {
  damageKind = 0;
  damage = 1;
  bDieOnImpact = false;
  bCountsAsShot = false;
}

PlayerObject* Outlet::ownerShip() const {
  PlayerInfo* record = shooter();
  // A null ship also casts to null.
  return record ? dynamic_cast<PlayerObject*>(record->ship.get()) : nullptr;
}

Vector3 Outlet::muzzle() const {
  PlayerObject* ship = ownerShip();
  if (!ship) return position;
  Vector3 world;
  ship->local2world(&world, &position);
  return world;
}
