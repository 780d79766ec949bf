#pragma once
// The bundle wave's class as it is, counting the scripts it is asked to run in place of running
// them (a probe's script makes nothing, so it can take any call a test sends); its start is the
// class's own, seen in the zoom it leaves.
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveRecursiveBall.h"

namespace wavetest {

class BundleProbe : public WaveRecursiveBall, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
