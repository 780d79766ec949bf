#pragma once
// A chick hurled by the crab's launching arm (see ThrownBird).
#include "game/projectiles/ThrownBird.h"

class BulletLaunchChick : public ThrownBird {
  OXA_DECLARE_CLASS()
  static const BirdLook LOOK;
  BulletLaunchChick();
  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletLaunchChick* bird, Vector3 at, float heading, float speed);
};
