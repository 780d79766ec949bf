#pragma once
// What the boss waves' tests share: a game on a server and its clients for a boss fight, the
// clients quiet and the effects at the lowest detail, the local generator seeded and the
// session's shared one started from a seed drawn from it (or from the seed itself), the players
// with ships; the first boss of a class in play; and the end of a fight, once the wave is won.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "game/app/GameState.h"

namespace bosswavetest {

struct BossGame {
  int clients = 2;
  bool bDrawnSessionSeed = true;  // false: the session starts from the seed itself
  bool bShips = true;
};

class BossWaveField : public wavetest::WaveField {
 public:
  explicit BossWaveField(uint32_t seed, const BossGame& game = {}) : WaveField(game.clients) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), game.bDrawnSessionSeed ? NetRandomSeedRPC::drawSeed() : seed); });
    h.frames(2);
    if (game.bShips) giveShips();
  }

  // The first enemy of the class in the enemy layer; null without one.
  template <class T>
  T* first() {
    auto all = wavetest::childrenOf<T>(gc->enemyLayer);
    return all.empty() ? nullptr : all.front();
  }
};

// After the wave is won: the hands off for eight seconds, and every player's score alike on
// every peer.
inline void settleAfterTheFight(wavetest::WaveField& f) {
  f.holdStill();
  f.settle();
  wavetest::expectScoresAgree(f);
}

}  // namespace bosswavetest
