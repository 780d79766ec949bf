#pragma once
// A small "particleVent:0" puff venting from a damaged machine: it eases out along its path
// while circling it on a growing circle, and shrinks to nothing over 1/rate seconds.
#include <cstdint>

#include "engine/core/Renderable.h"

class VentParticle : public Renderable {
 public:
  // Draws one number (the circling's starting angle).
  VentParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate);
  ~VentParticle() override;

  void tick(double t, double dt) override;

  Vector3 start;
  Vector3 end;
  double rate;  // progress per second
  float spin;   // radians around the path
};
