#pragma once
// The retro alien of the invader waves. Its grid rounding is shared with the invader bullet and
// the mothership's blocks, so everything of the invaders steps on the same kind of grid.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/enemies/Enemy.h"

class Invader : public Enemy {
 public:
  // x and y rounded to multiples of step, half away from zero (the product formed in
  // integers, as every peer does it); z unchanged.
  static Vector3 snapToGrid(Vector3 p, int32_t step);
};
