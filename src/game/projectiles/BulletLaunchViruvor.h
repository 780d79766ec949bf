#pragma once
// A whole chicken hurled by the crab's launching arm (see ThrownBird).
#include "game/projectiles/ThrownBird.h"

class BulletLaunchViruvor : public ThrownBird {
  OXA_DECLARE_CLASS()
  static const BirdLook LOOK;
  BulletLaunchViruvor();
  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletLaunchViruvor* bird, Vector3 at, float heading, float speed);
};
