#pragma once
// The superchick's rain of eggs, the other attack it picks from the upper half: ten eggs laid in
// quick succession, each from a point below the boss, falling at a speed of its own.
#include "engine/core/Vector3.h"

class BossSuperchick;

class SuperchickEggRain {
 public:
  // Every peer: one egg, its point and speed from the shared generator.
  static void drop(BossSuperchick& boss, Vector3 at);
};
