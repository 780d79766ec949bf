#pragma once
// A tumbling fragment of the egg city: it drifts by its velocity and spins slowly, a random one
// of the fragment pictures at a random tilt. Local.
#include "engine/core/Renderable.h"

class EggCityFragments : public Renderable {
 public:
  EggCityFragments();
  ~EggCityFragments() override;

  void tick(double t, double dt) override;

  Vector3 velocity{0, 0, 0};  // units per second
  float spin;                 // radians per second, within plus or minus pi/8
};
