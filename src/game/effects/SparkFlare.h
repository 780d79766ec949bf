#pragma once
// A flash ("flareBig:0") over a fan of spark streaks: the flash shrinks to nothing in a quarter
// of a second and is drawn over its sparks; it deletes itself once it has shrunk and every
// streak is gone.
#include <cstdint>

#include "engine/core/Renderable.h"

class SparkFlare : public Renderable {
 public:
  // Colour 0: white "spark:1" streaks under an orange flash; any other colour tints "spark:0"
  // streaks and the flash.
  SparkFlare(int count, float x, float y, float z, float minLength, float maxLength, float direction, float spread,
             uint32_t colour, float flareScale, double rate);
  ~SparkFlare() override;

  void tick(double t, double dt) override;
  // The streaks first, then the flash on top.
  void render() override;

  float flareScale;  // the starting scale
};
