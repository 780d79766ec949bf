#pragma once
// The sweeping-swoop and fence-grid wave classes as they are: the lifecycle probes count the
// starts and the scripts they are asked to run in place of running them (a probe makes nothing
// and draws nothing, so it can take any call a test sends); the ring probe keeps the real
// start and records the rings it asks the clients for.
#include "WobbleSwimSweepProbes.h"
#include "game/waves/fences/WaveFenceGrid.h"
#include "game/waves/classic/WaveSweep2.h"

namespace wavetest {

class Sweep2Probe : public WaveSweep2, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

class FenceGridProbe : public WaveFenceGrid, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

class Sweep2RingProbe : public WaveSweep2, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
