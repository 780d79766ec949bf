#pragma once
// Wave 59, "Planetary Egg City": the view turns a quarter turn the other way and pulls far
// back, and the egg city drifts in from beyond the negative-x edge; the ship says nothing.
// The wave is over once the city (and every chick it sent) is gone.
#include "game/session/Wave.h"

class WaveBossEggCity : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr float VIEW_ANGLE = 3.1415927f;
  static constexpr float ZOOM = 3.0f;

  WaveBossEggCity();

  void local_startWave() override;
  void local_createWave() override;
};
