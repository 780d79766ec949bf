#pragma once
// The superchick's charge, its attack from the lower half: it trembles in place while a red ring
// closes on it and a warning sounds; then it fires five volleys of four bolts, each bolt from a
// point of a ring around it, outward.
#include "engine/core/Vector3.h"

class BossSuperchick;

class SuperchickCharge {
 public:
  // Every peer: the tremble; the clients see and hear the warning.
  static void charge(BossSuperchick& boss);
  // Every peer: one volley, its directions from the shared generator.
  static void volley(BossSuperchick& boss, Vector3 at);
};
