#pragma once
// Wave 49, "Attack of the Giant Crab": the ship greets the crab again, now with four laser
// arms.
// The wave is over once the crab and its arms are gone.
#include "game/session/Wave.h"

class WaveBossCrabB : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossCrabB();

  void local_startWave() override;
  void local_createWave() override;
};
