/*
 * Moves a sprite along its velocity on each tick, after the base class has done its own.
 */
#include "engine/media/LabelDrawable.h"

#include <utility>

LabelDrawable::LabelDrawable(float x, float y, float z, std::string text, FontQuad* font, uint32_t colour, float vx,
                             float vy, float vz, double duration_)
    : SpriteDrawable(x, y, z, std::move(text), font, colour), velocity(vx, vy, vz) {
  duration = duration_;
  fadeOut = 0.25;
  layoutFlags = 0x44;
  bShadow = false;
}

LabelDrawable::~LabelDrawable() = default;

void LabelDrawable::tick(double t, double dt) {
  SpriteDrawable::tick(t, dt);
  // With a velocity of 30 and a dt of 0.1, the position moves 3 units.
  position = position + velocity * float(dt);
  updateXform();
}
