#pragma once
// The base of the emitters through which the beam weapons and the laser fire: a projectile
// that never moves by itself and is never removed by a hit it scores. It keeps the projectile's
// owner, damage, kind and impact path, so a beam's hit reaches the target's takeDamage exactly
// as a bullet's does. The weapon owns its outlets as children, each at an offset in the ship's
// local frame (the outlet's position).
//
// Each family adds its firing: the server's search and damage (server_onFire) and, for the
// beams, the switch that shows and sounds the beam on every peer (local_setFiring). A weapon
// drives its children through these two without knowing the family.
#include "game/projectiles/Bullet.h"

class PlayerObject;

class Outlet : public Bullet {
  OXA_DECLARE_CLASS()
  // Setting the shooter counts no shot: outlets count their own when they fire.
  Outlet();

  // Server: one firing period's search along the outlet's line; fire false only searches.
  virtual void server_onFire(bool fire) { (void)fire; }
  // Every peer: a beam switched on or off; outlets without a firing state ignore it.
  virtual void local_setFiring(bool on) { (void)on; }

  // The ship of the owning player, or null.
  PlayerObject* ownerShip() const;
  // The outlet's offset carried into world space by the ship; the offset itself without one.
  Vector3 muzzle() const;
};
