#pragma once
// A piece of the invader mothership thrown when it dies: it shows one frame of the boss's
// sheet, spins a radian a second as it flies, and trails square sparks on clients at high
// detail.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class BulletBossInvaderChunk : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 18.0f;
  BulletBossInvaderChunk();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  virtual void local_launch(int32_t chunk, Vector3 at, float heading, float newSpeed);

  // Remote call, run on every peer; only the server sends it. The firer launches before it
  // post-replicates, so the frame is known when the skin is chosen.
  static void launch(BulletBossInvaderChunk* chunk, int32_t index, Vector3 at, float heading, float speed);

  double trailTimer = 0.0;
  double trailInterval = 0.1;
  int32_t chunkIndex = 0;
  float speed = 0.0f;

  // The frame count of the boss's sheet, which bounds a peer's chunk index; -1 without data.
  static int chunkFrames();
  // Whether a peer's chunk index names a frame of the sheet (any from 0 without data).
  static bool isKnownChunk(int32_t index);
};
