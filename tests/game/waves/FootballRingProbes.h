#pragma once
// The football ring wave class as it is, counting the starts and the scripts it is asked to
// run in place of running them (a probe makes nothing and draws nothing, so it can take any
// call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/bubbles/WaveSurroundFootball.h"

namespace wavetest {

class FootballRingProbe : public WaveSurroundFootball, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

}  // namespace wavetest
