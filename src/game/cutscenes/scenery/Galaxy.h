#pragma once
// The galaxy backdrop of the intro screens: the galaxy picture centred at the origin, on which
// twinkles appear at random places, one every 0.1 to 0.5 s. Local.
#include "engine/core/OxaBase.h"

class Galaxy : public OxaBase {
 public:
  Galaxy();
  ~Galaxy() override;

  void tick(double t, double dt) override;

  double nextGlintTime = 0.0;  // 0 until the first tick, which only schedules the first glint
};
