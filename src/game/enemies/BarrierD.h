#pragma once
// A medium block shaped as the hard one.
#include "game/enemies/Barrier.h"

class BarrierD : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierD();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierD* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
