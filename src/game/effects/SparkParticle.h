#pragma once
// A curved spark: a streak that flies `distance` over 1/rate seconds while its heading turns
// by -cos(start angle), so every spark bends toward -y; it grows to its length at half its
// life and shrinks back.
#include "engine/core/Renderable.h"

class Skin;

class SparkParticle : public Renderable {
 public:
  SparkParticle(Skin* skin, float x, float y, float z, float angle, float distance, float width, double rate);
  ~SparkParticle() override;

  void tick(double t, double dt) override;

  double rate;  // progress per second
  float width;  // the streak's y scale
  float distance;
  float turn;    // the heading's change over the whole life
  float length;  // the streak's greatest length
};
