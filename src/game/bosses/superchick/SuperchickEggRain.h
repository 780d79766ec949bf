#pragma once
// The eggs the chicken bosses lay: the superchick's rain, the other attack it picks from the
// upper half (ten eggs in quick succession), and the big chick's single eggs. Each egg leaves
// from a point below the boss, falling at a speed of its own.
#include "engine/core/Vector3.h"

class ChickBossFigure;

class SuperchickEggRain {
 public:
  // How an egg falls: the point is up to 50 units to either side of the attack's and up to
  // `depth` below it (both times the boss's size), the speed `speedBase` plus up to `speedSpan`;
  // the second look flag of the egg.
  struct Fall {
    float depth, speedSpan, speedBase;
    bool bSkinB;
  };
  static constexpr Fall SUPERCHICK = {100.0f, 200.0f, 50.0f, true};

  // Every peer: one egg, its point and speed from the shared generator (side, depth, speed).
  static void drop(ChickBossFigure& boss, Vector3 at, const Fall& fall = SUPERCHICK);
};
