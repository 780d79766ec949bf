/*
 * Counts down a delay, then ages the sprite and writes the matching alpha into its colour, until
 * the duration is reached and the sprite marks itself deleted.
 */
#include "ui/widgets/FadingSprite.h"

#include <algorithm>

uint32_t FadingSprite::alphaAt(double a) const {
  double f = 1.0;
  // With fadeIn 2, age 0.5 gives f = 0.25 and alpha 63. The fade-in wins where the two fades
  // overlap.
  if (fadeIn > 0 && a < fadeIn) f = a / fadeIn;
  else if (fadeOut > 0 && a > duration - fadeOut) f = (duration - a) / fadeOut;
  return uint32_t(255.0 * std::clamp(f, 0.0, 1.0));
}

void FadingSprite::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  if (delay > 0) delay -= dt;
  if (delay > 0) return;
  if (age >= duration) {
    bDeleted = true;
    return;
  }
  age += dt;
  color = (color & 0x00FFFFFFu) | alphaAt(age) << 24;
}

void FadingSprite::render() {
  if (delay <= 0) Renderable::render();
}
