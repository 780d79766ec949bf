#pragma once
// Weapon type 7, the start weapon: a rapid gun of fast bullets. The power level decides how
// many bullets a shot makes, of which of the three bullet classes, and where around the
// muzzle they start; it also shortens the firing period and lowers the heat a shot costs.
// Consecutive shots alternate between a narrower and a wider spacing of the side bullets.
#include <cstdint>
#include <vector>

#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

class BulletFast;

class WeaponMachineGun : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr float BULLET_SPEED = 3000.0f;

  // One bullet of a shot, of class 0 to 2 (the three bullet levels).
  using BulletPlace = gun_shot::BulletPlace;

  WeaponMachineGun();

  void serializeState(Packet* packet) override;
  void local_fire(Vector3 at, float fireAngle) override;
  void local_setPowerLevel(int32_t level) override;

  // The bullets of a shot at the level, in the order they are made; parity is the shot
  // counter's (0 or 1).
  static std::vector<BulletPlace> shotPattern(int32_t level, int32_t parity);
  static double firePeriodOf(int32_t level);
  static float heatCostOf(int32_t level);
  // A new bullet of the class, not yet registered.
  static BulletFast* makeBullet(int bulletLevel);

  int32_t shotCount = 0;
};
