#pragma once
// A ray of light thrown out by a planet about to go supernova: it grows in length steadily
// while its width swells and falls back, fading in and out, and goes when its progress
// passes 1. Local.
#include "engine/core/Renderable.h"

class LightShard : public Renderable {
 public:
  LightShard(Vector3 position, float size, double rate);
  ~LightShard() override;

  void tick(double t, double dt) override;

  float size;
  double rate;  // progress per second
  float progress = 0.0f;
};
