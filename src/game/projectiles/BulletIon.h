#pragma once
// The ion blaster's bullet: it leaves the muzzle slowly and speeds up every frame, hits the
// first enemy sphere it overlaps where it now is, and is gone at that hit or once it has left
// the view. Its speed travels in its state copy, so a client's copy keeps accelerating alike.
// The larger kind differs only in damage, hit radius and sprite.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class BulletIon : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float LAUNCH_SPEED = 128.0f;
  static constexpr float ACCELERATION = 384.0f;

  BulletIon();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_impact(HitSphere* sphere, Vector3 at) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletIon* bullet, PlayerInfo* owner, Vector3 at, float heading);

  float hitRadius = 6.0f;
  float acceleration = ACCELERATION;
  float speed = LAUNCH_SPEED;
};

class BulletIonLevel1 : public BulletIon {
  OXA_DECLARE_CLASS()
  BulletIonLevel1();
};
