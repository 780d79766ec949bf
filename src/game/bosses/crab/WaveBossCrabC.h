#pragma once
// Wave 89, "The King of Crabs": the ship wonders whether the crab follows it; the last crab
// flies in with launch and laser arms, the field at the wide zoom.
// The wave is over once the crab and its arms are gone.
#include "game/session/Wave.h"

class WaveBossCrabC : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossCrabC();

  void local_startWave() override;
  void local_createWave() override;
};
