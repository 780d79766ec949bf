#pragma once
// Weapon type 3, the gatling gun: a rapid gun of parallel fast bullets from up to five
// barrels. The power level first adds barrels (levels 0 to 3), then upgrades the four barrels'
// bullets one by one (4 to 10), and at 20 adds a centre barrel. The shot counter makes the
// barrels' side offsets alternate, so consecutive shots do not overlap.
#include <cstdint>
#include <vector>

#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

class BulletFast;

class WeaponGatling : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.095;
  static constexpr float HEAT_COST = 0.05f;
  static constexpr float BULLET_SPEED = 1000.0f;

  // One bullet of a shot, of class 0 to 2.
  using BulletPlace = gun_shot::BulletPlace;

  WeaponGatling();

  void serializeState(Packet* packet) override;
  void local_fire(Vector3 at, float fireAngle) override;

  // The bullets of a shot at the level for the shot counter's value, in the order they are
  // made; none below level 0.
  static std::vector<BulletPlace> shotPattern(int32_t level, int32_t count);
  // A new bullet of the class, not yet registered.
  static BulletFast* makeBullet(int bulletLevel);

  int32_t shotCount = 0;
};
