#pragma once
// The cyclone wave as it is, counting the scripts it is asked to run in place of running them
// (a probe makes nothing and draws nothing, so it can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveCyclone.h"

namespace wavetest {

class CycloneProbe : public WaveCyclone, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
