#pragma once
// A medium block of three spheres in a row.
#include "game/enemies/Barrier.h"

class BarrierB : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierB();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierB* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
