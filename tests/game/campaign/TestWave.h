#pragma once
// Waves of the tests' own that a campaign row makes in place of its class (see ReplacedWave):
// a walk through the campaign can then win a row at once, or lose the game there, without the
// row's own enemies.
#include <cstdint>

#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/campaign/WaveTable.h"
#include "game/session/Wave.h"

// Spawns nothing: the controller counts no enemy and the wave is won as soon as it plays.
class TestWave : public Wave {
  OXA_DECLARE_CLASS()
  void local_createWave() override {}
};

// Puts every player out of the game as it starts, on the server (the lives reach the clients
// as ever): the game is lost at its row as when the last life goes.
class LosingTestWave : public TestWave {
  OXA_DECLARE_CLASS()
  void local_startWave() override;
};

// For as long as it lives, the campaign row `wave` makes objects of the class `played` in place
// of its own class (the harness's peers share the process and its class records); the row's
// class keeps its row in the class table. Without either class nothing changes.
class ReplacedWave {
 public:
  ReplacedWave(int32_t wave, const RuntimeClass* played)
      : rowClass(RuntimeClassManager::getInstance()->findByName(WaveTable::row(wave).className)) {
    if (!rowClass || !played) {
      rowClass = nullptr;
      return;
    }
    factory = rowClass->objectFactory;
    rowClass->objectFactory = played->objectFactory;
  }
  ~ReplacedWave() {
    if (rowClass) rowClass->objectFactory = factory;
  }
  ReplacedWave(const ReplacedWave&) = delete;
  ReplacedWave& operator=(const ReplacedWave&) = delete;

 private:
  RuntimeClass* rowClass;
  RuntimeClass::ObjectFactory factory = nullptr;
};
template <class W>
struct WaveAt : ReplacedWave {
  explicit WaveAt(int32_t wave) : ReplacedWave(wave, W::staticRuntimeClass()) {}
};
using EmptyWaveAt = WaveAt<TestWave>;
using LostAtWave = WaveAt<LosingTestWave>;
