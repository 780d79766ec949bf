#pragma once
// A hard block: a larger centre sphere and one each side.
#include "game/enemies/Barrier.h"

class BarrierC : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierC();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierC* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
