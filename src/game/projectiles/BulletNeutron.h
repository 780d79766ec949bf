#pragma once
// The neutron gun's bullet: it flies straight at a constant speed, hits the first enemy sphere
// it overlaps where it now is, and is gone at that hit or once it has left the view. The
// three kinds differ in damage, hit radius, speed and sprite; all of them are class constants
// that every peer sets, so the bullet copies no state of its own.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class BulletNeutron : public Bullet {
  OXA_DECLARE_CLASS()
  BulletNeutron();

  void tick(double t, double dt) override;
  void local_impact(HitSphere* sphere, Vector3 at) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletNeutron* bullet, PlayerInfo* owner, Vector3 at, float heading);

  float hitRadius = 3.0f;
  float speed = 512.0f;

 protected:
  void setKind(int32_t newDamage, float newHitRadius, float newSpeed, const char* sprite);
};

class BulletNeutronLevel1 : public BulletNeutron {
  OXA_DECLARE_CLASS()
  BulletNeutronLevel1();
};

class BulletNeutronLevel2 : public BulletNeutron {
  OXA_DECLARE_CLASS()
  BulletNeutronLevel2();
};
