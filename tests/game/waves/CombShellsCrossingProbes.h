#pragma once
// The chick-loop, eggshell-field and crossing wave classes as they are, each counting the
// scripts it is asked to run in place of running them (a probe's script makes nothing, so it
// can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/classic/WaveClassicComb.h"
#include "game/waves/classic/WaveEggshells.h"
#include "game/waves/ufos/WaveEnemyCrossing.h"

namespace wavetest {

class CombProbe : public WaveClassicComb, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

class EggshellsProbe : public WaveEggshells, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

class CrossingProbe : public WaveEnemyCrossing, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
