#pragma once
// The fractal and fenced-ring wave classes as they are, each counting the scripts it is asked to
// run in place of running them (a probe's script makes nothing, so it can take any call a test
// sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveRecursiveSquare.h"
#include "game/waves/WaveSurroundFences.h"

namespace wavetest {

class FractalProbe : public WaveRecursiveSquare, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

class FencedInProbe : public WaveSurroundFences, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
