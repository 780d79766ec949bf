#pragma once
// The shoot-and-scoot and vending-rows wave classes as they are, counting the starts and the
// scripts they are asked to run in place of running them (a probe makes nothing and draws
// nothing, so it can take any call a test sends).
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveShootAndScoot.h"
#include "game/waves/WaveVendingRows.h"

namespace wavetest {

class ShootAndScootProbe : public WaveShootAndScoot, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

class VendingRowsProbe : public WaveVendingRows, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0;
};

}  // namespace wavetest
