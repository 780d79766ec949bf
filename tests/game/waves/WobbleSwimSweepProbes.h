#pragma once
// Wave classes as they are, each recording the rings its start asks the clients for and
// counting the scripts it is asked to run in place of running them (a probe's script makes
// nothing, so it can take any call a test sends).
#include <vector>

#include "game/waves/classic/WaveClassicWobble.h"
#include "game/waves/classic/WaveSweep1.h"
#include "game/waves/classic/WaveSwimming.h"

namespace wavetest {

struct WaveCalls {
  struct Strip {
    float x, y, z, radius;
    bool bSafe;
  };
  std::vector<Strip> strips;
  int scripts = 0;
};

class WobbleProbe : public WaveClassicWobble, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

class SwimmingProbe : public WaveSwimming, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

class SweepProbe : public WaveSweep1, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
