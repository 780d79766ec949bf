#pragma once
// The feather belt and ambush wave classes as they are, counting the starts and the scripts they
// are asked to run in place of running them (a probe makes nothing and draws nothing, so it
// can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveFeatherAmbush.h"
#include "game/waves/WaveFeatherBelt.h"

namespace wavetest {

class FeatherBeltProbe : public WaveFeatherBelt, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

class FeatherAmbushProbe : public WaveFeatherAmbush, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

}  // namespace wavetest
