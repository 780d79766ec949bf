#pragma once
// The space invaders' shot: it flies straight at a constant speed, but is drawn (and hits)
// on a grid of 10 units, the way an old arcade shot jumps down the screen.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class BulletInvader : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 10.0f;
  // The invaders' own grid (Invader::snapToGrid): the shot steps with its invader.
  static constexpr int32_t GRID = 10;
  BulletInvader();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float heading, float newSpeed);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletInvader* bullet, Vector3 at, float heading, float speed);

  Vector3 exactPosition{0, 0, 0};
  float speed = 0.0f;
};
