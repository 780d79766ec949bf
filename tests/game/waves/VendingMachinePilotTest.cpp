// The vending machine (17) played to its end by the scripted pilots on a server and two
// clients, started straight at its row: the ships steer under the nearest enemy, away from the
// eggs, and fire their machine guns up the swaying columns; the barriers vanish once the
// chickens are gone. After the wave the peers hold the same objects, poses, scores and
// generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/BarrierB.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

// Under two seeds, so the chickens' eggs, glances and drops differ between the runs.
TEST(VendingMachinePilot, ClearsTheVendingMachineOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    WaveField f(2);
    // The server's own generator and, through the call every join makes, every peer's
    // replicated one start from the run's seed.
    seedGameRandom(seed);
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), NetRandomSeedRPC::drawSeed()); });
    f.h.frames(2);
    f.giveShips();
    ScriptedPilot pilot(f.h);
    ASSERT_TRUE(f.play(17));
    const double started = f.gc->time;
    ASSERT_TRUE(f.flyUntilWon(pilot, 300.0, true))
        << "still in state " << f.gc->state << " with " << f.gc->primaryEnemies << " enemies";
    std::printf("wave 17 (seed %u) won after %.1f s\n", seed, f.gc->time - started);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->wave, 18);
      EXPECT_TRUE(wavetest::childrenOf<BarrierB>(gc->enemyLayer).empty()) << "the barriers are gone";
    }
    f.holdStill();
    f.h.run(8.0);
    wavetest::dropUndrawnDebris(f);
    wavetest::letEffectsPlayOut(f, 10.0);
    int32_t score = 0;
    for (PlayerInfo* p : f.players()) {
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      score += p->score;
    }
    EXPECT_GE(score, 60 * 1100) << "the pilots shot the sixty chickens";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
