#pragma once
// A hard, wide block of three large spheres.
#include "game/enemies/Barrier.h"

class BarrierF : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierF();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierF* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
