#pragma once
// The flamethrower satellite's tongue of fire. It draws nothing (the satellite shows the
// flame): it runs 400 units ahead in half a second, its reach widening from 16 to 32 units
// while its bite weakens from 700 to 100. Every 0.045 s it burns every enemy sphere in reach
// at once, and that pass, if it touches anything, is its last. Enemy shots in its reach burn
// out of the air every frame.
#include <cstdint>

#include "engine/core/InterpolatedVector.h"
#include "game/projectiles/Bullet.h"

class BulletFlamethrower : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float RANGE = 400.0f;
  static constexpr float PATH_RATE = 2.0f;
  static constexpr double HIT_INTERVAL = 0.045;

  BulletFlamethrower();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading);
  virtual void local_setDamage(int32_t value);

  // Remote calls, run on every peer; only the server sends them (or a call that runs on
  // every peer, such as a satellite's fire). z always travels as 0.
  static void launch(BulletFlamethrower* flame, PlayerInfo* owner, Vector3 at, float heading);
  static void setDamage(BulletFlamethrower* flame, int32_t value);

  // Reach and bite at a progress along the path, 0 at the muzzle and 1 at the end.
  static float reachAt(float progress);
  static int32_t damageAt(float progress);

  InterpolatedVector path;
  double hitTimer = 0.0;
  double hitInterval = HIT_INTERVAL;
};
