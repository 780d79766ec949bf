#pragma once
// The roundabout and weakest-link wave classes as they are, each recording the rings its start
// asks the clients for and counting the scripts it is asked to run in place of running them (a
// probe's script makes nothing, so it can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/classic/WaveClassicCircular.h"
#include "game/waves/fences/WaveDescendingBarriers.h"

namespace wavetest {

class CircularProbe : public WaveClassicCircular, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

class BarriersProbe : public WaveDescendingBarriers, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
