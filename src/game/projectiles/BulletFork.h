#pragma once
// The fork gun's bullet: it flies straight at a constant speed, hits the first enemy sphere
// within 8 units of where it now is, and is gone at that hit (without an effect of its own) or
// once it has left the view. The stronger kind differs only in damage and sprite.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class BulletFork : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 8.0f;

  BulletFork();

  void tick(double t, double dt) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletFork* bullet, PlayerInfo* owner, Vector3 at, float heading);

  float speed = 512.0f;
};

class BulletForkLevel1 : public BulletFork {
  OXA_DECLARE_CLASS()
  BulletForkLevel1();
};
