#pragma once
// Weapon type 8, the swarm launcher: every shot releases four swarm bullets from four points
// across the back of the ship, each on a weaving curve of its own drawn from the replicated
// generator, so every peer builds the same curves. The power level shortens the firing period
// and lowers the heat a shot costs up to level 10, and from level 20 fires the stronger bullet.
#include <cstdint>

#include "game/weapons/Weapon.h"

class BulletSwarm;

class WeaponSwarm : public Weapon {
  OXA_DECLARE_CLASS()
  static constexpr int32_t TYPE = 8;
  static constexpr int BULLETS_PER_SHOT = 4;
  static constexpr float BULLET_SPEED = 1000.0f;
  static constexpr int32_t STRONG_BULLET_LEVEL = 20;

  WeaponSwarm();

  void serializeState(Packet* packet) override;
  void local_fire(Vector3 at, float fireAngle) override;
  void local_setPowerLevel(int32_t level) override;

  static double firePeriodOf(int32_t level);
  static float heatCostOf(int32_t level);
  // Where bullet i (0 to 3) of a shot from the muzzle along the angle starts: 20 units behind
  // it, spread over 40 units across the line of fire from its right to its left.
  static Vector3 emissionPoint(int i, Vector3 at, float fireAngle);
  // A new bullet of the level's class, not yet registered.
  static BulletSwarm* makeBullet(int32_t level);
};
