#pragma once
// An expanding ring: its outer edge grows to `radius` over 1/rate seconds, its inner edge
// starts once the progress passes `holeFraction` and catches up at the end, and it fades slowly
// at first and then quickly. Run backwards it shrinks in while becoming opaque. It owns its
// ring quad.
#include "engine/core/Renderable.h"

class ExplosionRing : public Renderable {
 public:
  ExplosionRing(Skin* skin, float x, float y, float z, uint32_t colour, float radius, double holeFraction,
                double rate);
  ~ExplosionRing() override;

  // Deletes itself on the first tick with progress 1 or more, after laying out that frame.
  void tick(double t, double dt) override;

  bool bReverse = false;
  bool bEaseOut = false;
  float radius;
  double holeFraction;
  double rate;  // progress per second
};
