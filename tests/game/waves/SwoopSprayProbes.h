#pragma once
// The replacements and bullet-spray wave classes as they are, each counting the scripts it is
// asked to run in place of running them (a probe's script makes nothing, so it can take any
// call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveBulletSpray.h"
#include "game/waves/WaveClassicSwoop.h"

namespace wavetest {

class SwoopProbe : public WaveClassicSwoop, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

class SprayProbe : public WaveBulletSpray, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
