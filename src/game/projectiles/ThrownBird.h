#pragma once
// What the crab's two thrown birds share (the registered classes BulletLaunchViruvor and
// BulletLaunchChick, each a projectile of its own): a chicken or a chick hurled straight at
// constant speed, spinning, squawking on the clients when thrown and, at high detail, shedding
// feathers on its way. They differ only in their look, squawk, reach and how often feathers
// fall (BirdLook).
#include <cstdint>

#include "game/projectiles/Bullet.h"

struct BirdLook {
  const char* sprite;
  const char* squawk;  // a sound group
  float hitRadius;
  uint32_t featherOdds;  // one check in this many sheds feathers
  int featherStyle;
};

class ThrownBird : public Bullet {
 public:
  static constexpr double TRAIL_INTERVAL = 0.05;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float newHeading, float newSpeed);

  // Client code: one feather check; the number of feathers shed (0 to 3).
  int shedFeathers();

  const BirdLook& look;
  double trailTimer = 0.0;
  double trailInterval = TRAIL_INTERVAL;
  float speed = 0.0f;
  float spinRate = 0.0f;  // per peer, never travels

 protected:
  explicit ThrownBird(const BirdLook& birdLook);
};
