#pragma once
// What the tests of the waves no campaign row names share: a server and two clients with a
// seeded generator, and two ways of making such a wave by its class id. buildByClassId makes it
// as the controller makes a wave (start and script on every peer) without the controller's
// walk; WaveClassAtRow lets the controller itself play it at a row, set-up, script, play and
// win, for as long as it lives: the row's class makes waves of the class found by its id on
// every peer (the harness's peers share the process and its class records).
#include <gtest/gtest.h>

#include <cstdint>

#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/app/GameState.h"
#include "game/campaign/TestWave.h"
#include "game/campaign/WaveTable.h"

namespace wavetest {

// The campaign row the controller plays them at: the first planet, its fourth wave.
constexpr int32_t UNLISTED_ROW = 3;

struct UnlistedField : WaveField {
  explicit UnlistedField(uint32_t seed) : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), seed); });
    h.frames(2);
  }
};

template <class W>
W* buildByClassId(WaveField& f, const char* className, NetRandom* before = nullptr) {
  return buildWaveByClassId<W>(f, className, UNLISTED_ROW, 0, before);
}

// The class found by its id, for ReplacedWave.
inline const RuntimeClass* classById(const char* className) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  const RuntimeClass* played = m->findById(hashClassName(className));
  EXPECT_NE(played, nullptr) << className;
  return played;
}
struct WaveClassAtRow : ReplacedWave {
  WaveClassAtRow(int32_t wave, const char* className) : ReplacedWave(wave, classById(className)) {}
};

}  // namespace wavetest
