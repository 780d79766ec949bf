#pragma once
// A feather knocked off a bird: it drifts outward, sinks, swings from side to side more and
// more, turns by stepping through the frames of "feather" ever more slowly, and shrinks away
// over the last 15% of its life.
#include "engine/core/Renderable.h"

class Texture;

class FeatherParticle : public Renderable {
 public:
  // variant 0: large and long-lived; 1: the normal feather; 2: small and yellow. Draws seven
  // numbers in a fixed order. The first tick sets the skin and the position.
  FeatherParticle(float x, float y, float z, float angle, float distance, int variant);
  ~FeatherParticle() override;

  void tick(double t, double dt) override;

  Vector3 origin;
  Vector3 target;  // the end of the outward drift
  double lifetime;
  double swayRate;   // radians per second
  double swayPhase;  // radians
  float scale;       // the full size
  Texture* frames;   // one turn of the feather
  float spinRate;    // turns per second, signed
  float spinPhase;   // in [0, 1)
};
