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

class WaveClassAtRow {
 public:
  WaveClassAtRow(int32_t wave, const char* className) {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->build();
    rowClass = m->findByName(WaveTable::row(wave).className);
    const RuntimeClass* played = m->findById(hashClassName(className));
    EXPECT_NE(rowClass, nullptr) << "the row's class";
    EXPECT_NE(played, nullptr) << className;
    if (!rowClass || !played) return;
    factory = rowClass->objectFactory;
    rowClass->objectFactory = played->objectFactory;
  }
  ~WaveClassAtRow() {
    if (rowClass) rowClass->objectFactory = factory;
  }
  WaveClassAtRow(const WaveClassAtRow&) = delete;
  WaveClassAtRow& operator=(const WaveClassAtRow&) = delete;

 private:
  RuntimeClass* rowClass = nullptr;
  RuntimeClass::ObjectFactory factory = nullptr;
};

}  // namespace wavetest
