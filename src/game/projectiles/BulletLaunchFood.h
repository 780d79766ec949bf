#pragma once
// A piece of food a boss throws at the players: one frame of "ironchefProjectiles", spinning
// fast. It may come in from beyond an edge, so out of view it is removed only while it flies
// away from the play field.
#include <cstdint>

#include "game/projectiles/Bullet.h"

struct EdgeRect;

class BulletLaunchFood : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 10.0f;
  BulletLaunchFood();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  virtual void local_launch(int32_t food, Vector3 at, float newHeading, float newSpeed);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletLaunchFood* food, int32_t index, Vector3 at, float heading, float speed);

  // Whether a peer's food index names a frame of the sheet (any from 0 without data).
  static bool isKnownFood(int32_t index);
  // Whether a shot out of view at that point, flying along that direction, goes away from the
  // field: beyond an edge and not heading back (a zero component counts as away).
  static bool isLeaving(Vector3 at, Vector3 direction, const EdgeRect& field);

  int32_t foodIndex = 0;
  float speed = 0.0f;
  float spinRate = 0.0f;  // per peer, never travels

 private:
  void showFood();
};
