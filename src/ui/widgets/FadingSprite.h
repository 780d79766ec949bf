#pragma once
// A picture that waits, fades in, holds, fades out and then leaves the tree. Callers set the
// times and the skin directly; the fade is written into the alpha byte of the colour.
#include "engine/core/Renderable.h"

class FadingSprite : public Renderable {
 public:
  FadingSprite() = default;
  ~FadingSprite() override = default;

  void tick(double t, double dt) override;
  // The skin only, and only once the delay is over.
  void render() override;

  // The alpha for an age, as the tick writes it.
  uint32_t alphaAt(double age) const;

  double delay = 0.0;         // seconds before anything happens
  double duration = 999999.0;  // seconds shown after the delay
  double fadeIn = 0.0;
  double fadeOut = 0.0;
  double age = 0.0;  // seconds since the delay ran out
};
