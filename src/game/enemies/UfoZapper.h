#pragma once
// The UFO that fires two energy bolts down the screen, a little to either side; a chick pilot
// bails out of its wreck.
#include <cstdint>

#include "game/enemies/Ufo.h"

class UfoZapper : public Ufo {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 2500;
  static constexpr float BOLT_SPEED = 150.0f;  // times the zoom

  UfoZapper();

  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;
  int32_t hitPointsOn(int32_t planet) const override { return planet * 200 + 500; }

  // Remote call, run on every peer; only the server sends it.
  static void construct(UfoZapper* ufo);

  // The heading of bolt i (0 or 1) for the view's angle.
  static float boltHeading(float viewAngle, int i);
};
