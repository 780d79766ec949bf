#pragma once
// One fragment of the mother-hen egg's shell: it shows frame chipIndex of "bossMotherRuz4Chips"
// where the egg placed it, greys a little as it is hurt, cracks when hit and breaks off,
// spinning away from its killer, when destroyed. Chips count neither in the statistics nor in
// the kill counts. The B chip is the same, worth a single point, for the yolkless egg.
//
// The index and the hit points come from a peer in the construct call and the state copy: an
// index must name a frame of the picture, and the hit points must be above 0 (the tint divides
// by them).
#include <cstdint>

#include "game/enemies/Enemy.h"

class Texture;

class BossMotherRuz4Chip : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 800;
  static constexpr int32_t MAX_DAMAGE_PER_HIT = 200;
  static constexpr float DEBRIS_SPEED = 256.0f;
  static constexpr uint32_t HURT_TINT = 0xffcccccc;

  BossMotherRuz4Chip();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(int32_t index, int32_t hitPoints);

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossMotherRuz4Chip* chip, int32_t index, int32_t hitPoints);

  // The radius of chip i's sphere among n frames: 10 for the first, growing with the index.
  static float sphereRadius(int32_t index, int32_t frames);
  // The tint at hit points of most: white unhurt, HURT_TINT at none.
  static uint32_t tintAt(int32_t hitPoints, int32_t most);
  // The velocity of the broken piece: away from the killer's position, none without a killer
  // (or from a killer on the chip itself).
  static Vector3 debrisVelocity(const GameObject* killer, Vector3 at);

  Texture* chipsSkin = nullptr;
  int32_t chipIndex = 0;
  int32_t maxHitPoints = 0;
};

class BossMotherRuz4ChipB : public BossMotherRuz4Chip {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS_B = 1;
  BossMotherRuz4ChipB();
};
