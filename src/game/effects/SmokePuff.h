#pragma once
// A puff that drifts and eases out over 1/rate seconds, turning from yellow through red to dark
// grey while its length falls from six times its width to its width.
#include "engine/core/Renderable.h"

class Texture;

class SmokePuff : public Renderable {
 public:
  SmokePuff(float x, float y, float z, float distance, float angle, float scale, Texture* frames, double rate);
  ~SmokePuff() override;

  void tick(double t, double dt) override;

  Texture* frames;  // not owned
  Vector3 start;
  Vector3 end;
  double rate;  // progress per second
  float baseScale;
};
