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

// For as long as it lives, the campaign row `wave` makes a `W` in place of its own class; the
// class keeps its row in the class table.
template <class W>
class ReplacedWave {
 public:
  explicit ReplacedWave(int32_t wave)
      : waveClass(RuntimeClassManager::getInstance()->findByName(WaveTable::row(wave).className)),
        factory(waveClass ? waveClass->objectFactory : nullptr) {
    if (waveClass) waveClass->objectFactory = W::staticRuntimeClass()->objectFactory;
  }
  ~ReplacedWave() {
    if (waveClass) waveClass->objectFactory = factory;
  }
  ReplacedWave(const ReplacedWave&) = delete;
  ReplacedWave& operator=(const ReplacedWave&) = delete;

 private:
  RuntimeClass* waveClass;
  RuntimeClass::ObjectFactory factory;
};
using EmptyWaveAt = ReplacedWave<TestWave>;
using LostAtWave = ReplacedWave<LosingTestWave>;
