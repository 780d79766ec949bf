#pragma once
// The space invaders' shot: it flies straight at a constant speed, but is drawn (and hits)
// on a grid of 10 units, the way an old arcade shot jumps down the screen.
#include "game/projectiles/Bullet.h"

class BulletInvader : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 10.0f;
  static constexpr float GRID = 10.0f;
  BulletInvader();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float heading, float newSpeed);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletInvader* bullet, Vector3 at, float heading, float speed);

  // x and y to the nearest multiple of step, halves away from zero; z kept.
  static Vector3 snapToGrid(Vector3 v, float step);

  Vector3 exactPosition{0, 0, 0};
  float speed = 0.0f;
};
