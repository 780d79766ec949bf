#pragma once
// An armoured chicken: more hit points and points, ricochets for hit sounds, a quicker beat,
// and an energy bolt at a player in place of an egg.
#include "game/enemies/Viruvor.h"

class ViruvorRicochet : public Viruvor {
  OXA_DECLARE_CLASS()
  ViruvorRicochet();
  void local_attack(Vector3 at, int32_t kind) override;
  // The bolt's heading towards a ship seen in direction d from the chicken: straight down the
  // screen for the view angle, turned towards the ship by at most an eighth of a half turn.
  static float boltHeading(float viewAngle, Vector3 d);
};
