#pragma once
// The apple core's ring block: a picture of its own, no weakness and no resistance, and the one
// barrier that fires: a red bolt along the heading pi every 3 to 7 seconds.
#include "game/enemies/Barrier.h"

class BarrierApplecore : public Barrier {
  OXA_DECLARE_CLASS()
  static constexpr float BOLT_SPEED = 256.0f;

  BarrierApplecore();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierApplecore* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
