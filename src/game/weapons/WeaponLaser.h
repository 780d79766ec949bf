#pragma once
// Weapon type 2: instant rays. It fires in periods like the projectile weapons and sends the
// fire call (which only plays the shot's sound), but its shots are its laser outlets'
// rays: one, three or five outlets by power level, of the four outlet classes.
#include <cstdint>
#include <vector>

#include "game/weapons/Weapon.h"

class OutletLaser;

class WeaponLaser : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.35;
  static constexpr float HEAT_COST = 0.175f;

  // One outlet of a level's set: its class (0 to 3), offset in the ship's frame and angle
  // offset.
  struct OutletPlace {
    int outletLevel;
    float x, y;
    float angleOffset;
  };

  WeaponLaser();

  void fireFromOwner() override;
  void local_fire(Vector3 at, float fireAngle) override;
  void local_setPowerLevel(int32_t level) override;

  // The outlets of a level in the order they are made: outer pair, side pair (minus side
  // first), centre.
  static std::vector<OutletPlace> outletSet(int32_t level);
  // A new outlet of the class, not yet registered.
  static OutletLaser* makeOutlet(int outletLevel);
  // The fire sound's pitch offset: 0.75 of the frequency at level 0 up to 1.25 from level 10.
  static float soundPitchOffset(int32_t level);
};
