#pragma once
// A spinning "glint:0" sprite that eases out from its start to its end and shrinks from 1.5 to
// nothing over 1/rate seconds, then deletes itself.
#include <cstdint>

#include "engine/core/Renderable.h"

class GlintParticle : public Renderable {
 public:
  // Draws one number (the first spin).
  GlintParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate);
  ~GlintParticle() override;

  void tick(double t, double dt) override;

  Vector3 start;
  Vector3 end;
  double rate;  // progress per second
  float spin;   // roll in radians
};
