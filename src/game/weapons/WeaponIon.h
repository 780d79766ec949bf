#pragma once
// Weapon type 0, the ion blaster: each shot is a fan of accelerating ion bullets. The power
// level decides how many (one to seven), which of the two bullet kinds each is, where around
// the muzzle it starts and how far its heading turns out from the line of fire. The pattern
// stops growing at level 10, with a last step at 20.
#include <cstdint>
#include <vector>

#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

class BulletIon;

class WeaponIon : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.25;
  static constexpr float HEAT_COST = 0.125f;
  // The fan's step, pi / 32, and its double and triple.
  static constexpr double FAN_STEP = 0.0981747732;
  static constexpr double FAN_STEP_2 = 0.196349546;
  static constexpr double FAN_STEP_3 = 0.294524319;

  // One bullet of a shot, of kind 0 small or 1 large.
  using BulletPlace = gun_shot::BulletPlace;

  WeaponIon();

  void local_fire(Vector3 at, float fireAngle) override;

  // The bullets of a shot at the level, in the order they are made; none below level 0.
  static std::vector<BulletPlace> shotPattern(int32_t level);
  // A new bullet of the kind, not yet registered.
  static BulletIon* makeBullet(int bulletLevel);
};
