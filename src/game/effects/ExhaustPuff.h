#pragma once
// One puff of an exhaust jet: the emitter moves, fades and restarts it itself.
#include "engine/core/Renderable.h"

class ExhaustPuff : public Renderable {
 public:
  ExhaustPuff() = default;
  ~ExhaustPuff() override;

  float age = 0;  // 0 to 1
  Vector3 velocity{0, 0, 0};  // units per second
  float rate = 0;  // age per second
};
