#pragma once
// Wave 19, "Giant Robotic Space Crab": the ship cries out and the first crab flies in with four
// launch arms.
// The wave is over once the crab and its arms are gone.
#include "game/session/Wave.h"

class WaveBossCrabA : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossCrabA();

  void local_startWave() override;
  void local_createWave() override;
};
