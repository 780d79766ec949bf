#pragma once
// The invader waves' classes as they are, each counting the starts and the scripts it is asked
// to run in place of running them (a probe makes nothing and draws nothing, so it can take any
// call a test sends).
#include "game/waves/WaveInvaderCrossing.h"
#include "game/waves/WaveInvaderFlyBy.h"
#include "game/waves/WaveRodevizi.h"

namespace wavetest {

struct InvaderWaveCalls {
  int starts = 0;
  int scripts = 0;
};

class RodeviziProbe : public WaveRodevizi, public InvaderWaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
};

class FlyByProbe : public WaveInvaderFlyBy, public InvaderWaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
};

class InvaderCrossingProbe : public WaveInvaderCrossing, public InvaderWaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
};

}  // namespace wavetest
