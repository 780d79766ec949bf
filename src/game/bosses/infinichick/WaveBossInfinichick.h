#pragma once
// Wave 39, "Twice Infinity", at twice the field: the two infinichicks, left and right, joined
// by an electric fence that first switches on five seconds after the script and then flashes
// on and off once a second. The fence dies with either twin; the wave is over once both are
// gone.
#include "game/session/Wave.h"

class WaveBossInfinichick : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr float FENCE_INSET = 60.0f;
  static constexpr float FENCE_SCALE = 2.0f;
  static constexpr double FENCE_ON = 1.0;
  static constexpr double FENCE_OFF = 1.0;
  static constexpr double FENCE_FIRST = 5.0;

  WaveBossInfinichick();

  void local_startWave() override;
  void local_createWave() override;
};
