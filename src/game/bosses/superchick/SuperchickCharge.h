#pragma once
// The superchick's charge, its attack from the lower half: it trembles in place while a red ring
// closes on it and a warning sounds; then it fires five volleys of four bolts, each bolt from a
// point of a ring around it, outward. The infinichick charges alike under a ring of its colour.
#include <cstdint>

#include "engine/core/Vector3.h"

class BossSuperchick;
class ChickBossFigure;

class SuperchickCharge {
 public:
  static constexpr uint32_t WARNING_RED = 0xFFFF0000;

  // Every peer: the tremble; the clients see and hear the warning, a ring of that colour.
  static void charge(ChickBossFigure& boss, uint32_t ringColour = WARNING_RED);
  // Every peer: one volley, its directions from the shared generator.
  static void volley(BossSuperchick& boss, Vector3 at);
};
