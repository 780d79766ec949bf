#pragma once
// The egg cannon's back: a plain sprite three times the size of its frame, kept in the lowest
// layer so that it lies behind everything. It neither moves by itself nor takes hits; its
// cannon places it every frame and has it removed as it goes.
#include "engine/core/Renderable.h"

class BossEggCannonPart : public Renderable {
  OXA_DECLARE_CLASS()
  static constexpr float SCALE = 3.0f;

  BossEggCannonPart();
  ~BossEggCannonPart() override;
};
