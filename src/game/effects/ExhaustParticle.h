#pragma once
// One particle of a ship's exhaust jet: it flies from a start to an end point while it fades.
// The exhaust that owns it moves and draws it; its own tick is never called.
#include <cstdint>

#include "engine/core/Renderable.h"

class ExhaustParticle : public Renderable {
 public:
  ExhaustParticle() = default;
  ~ExhaustParticle() override = default;

  float phase = 0.0f;
  uint8_t alphaMax = 0;
  Vector3 start{0, 0, 0};
  Vector3 end{0, 0, 0};
  float particleRate = 1.3f;
};
