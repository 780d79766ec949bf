#pragma once
// Wave 99, "The Iron Chef": the ship says it is famished, and the iron chef comes down from
// above the field. The wave is over once the chef (and its arms with it) is gone.
#include "game/session/Wave.h"

class WaveBossChef : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossChef();

  void local_startWave() override;
  void local_createWave() override;
};
