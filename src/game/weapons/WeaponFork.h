#pragma once
// Weapon type 6, the fork gun: a fan of straight bullets of two strengths whose side pairs
// leave turned away from the axis. The power level decides how many bullets a shot makes (one
// to seven), of which kind and where; the shot counter makes the fan breathe over four shots
// (the pairs parallel, one step out, two steps, one step), and at level 0 the single bullet
// weaves a step to either side. Period and heat cost are the same at every level.
#include <cstdint>
#include <vector>

#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

class BulletFork;

class WeaponFork : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.3;
  static constexpr float HEAT_COST = 0.125f;
  // The fan's steps: pi / 64, pi / 32, pi / 16 and 3 pi / 32.
  static constexpr double STEP_64 = 0.0490874;
  static constexpr double STEP_32 = 0.0981748;
  static constexpr double STEP_16 = 0.1963495;
  static constexpr double STEP_3_32 = 0.2945243;

  // One bullet of a shot, of kind 0 or 1.
  using BulletPlace = gun_shot::BulletPlace;

  WeaponFork();

  void serializeState(Packet* packet) override;
  void local_fire(Vector3 at, float fireAngle) override;

  // The fan's opening of the shot with that count: -1, 0, 1, 0 over four shots.
  static int32_t fanOf(int32_t count);
  // The bullets of a shot at the level and fan opening, in the order they are made; none
  // below level 0.
  static std::vector<BulletPlace> shotPattern(int32_t level, int32_t fan);
  // A new bullet of the kind, not yet registered.
  static BulletFork* makeBullet(int bulletLevel);

  int32_t shotCount = 0;
};
