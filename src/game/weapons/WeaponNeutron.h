#pragma once
// Weapon type 1, the neutron gun: straight bullets of three strengths, all along the line of
// fire. The power level decides how many a shot makes (one to five), which kind each is and
// where around the muzzle it starts; the pattern stops growing at level 10, with a last step
// at 20. Period and heat cost are the same at every level.
#include <cstdint>
#include <vector>

#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

class BulletNeutron;

class WeaponNeutron : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.35;
  static constexpr float HEAT_COST = 0.15f;

  // One bullet of a shot, of kind 0 to 2.
  using BulletPlace = gun_shot::BulletPlace;

  WeaponNeutron();

  void local_fire(Vector3 at, float fireAngle) override;

  // The bullets of a shot at the level, in the order they are made; none below level 0.
  static std::vector<BulletPlace> shotPattern(int32_t level);
  // A new bullet of the kind, not yet registered.
  static BulletNeutron* makeBullet(int bulletLevel);
};
