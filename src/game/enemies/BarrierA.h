#pragma once
// The toughest block: one sphere, a power-up always, no key; worth the most.
#include "game/enemies/Barrier.h"

class BarrierA : public Barrier {
  OXA_DECLARE_CLASS()
  BarrierA();
  void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                       float newAngleOffset) override;
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BarrierA* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                        float angleOffset);
};
