#pragma once
// A short twinkle on the galaxy backdrop: it grows, spins and vanishes within one to two
// seconds. Local: its rate and brightness come from the local generator.
#include "engine/core/Renderable.h"

class GalaxyGlint : public Renderable {
 public:
  GalaxyGlint(float x, float y, float z);
  ~GalaxyGlint() override;

  // Grows to full size at half its life and shrinks back, turning 5 radians over it; it does
  // not tick children or advance its own state time.
  void tick(double t, double dt) override;

  float progress = 0.0f;
  float rate;  // progress per second, 0.5 to 1
};
