#pragma once
// The lightest block, the one the barrier waves start with.
#include "game/enemies/Barrier.h"

class BarrierE : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierE();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierE* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
