#pragma once
// The interleaved and roulette wave classes as they are, counting the starts and the scripts
// they are asked to run in place of running them (a probe makes nothing and draws nothing, so
// it can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveClassicInterleaved.h"
#include "game/waves/WaveRoulette.h"

namespace wavetest {

class InterleavedProbe : public WaveClassicInterleaved, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

class RouletteProbe : public WaveRoulette, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

}  // namespace wavetest
