#pragma once
// A streak that stretches out along its direction and shrinks back: the tail starts a quarter
// of the life late but travels a quarter further, and the streak deletes itself once the tail
// has passed the head (just after three quarters of its life).
#include <cstdint>

#include "engine/core/Renderable.h"

class Skin;

class StreakParticle : public Renderable {
 public:
  StreakParticle(Skin* skin, float x, float y, float z, float length, float angle, uint32_t colour, double rate);
  ~StreakParticle() override;

  void tick(double t, double dt) override;

  Vector3 start;
  float angle;
  float length;  // how far the head travels
  double rate;   // progress per second
  Vector3 direction;
};
