// The vending machine (17) played to its end by the scripted pilots on a server and two
// clients, started straight at its row: the ships steer under the nearest enemy, away from the
// eggs, and fire their machine guns up the swaying columns; the barriers vanish once the
// chickens are gone. After the wave the peers hold the same objects, poses, scores, view angles
// and generators.
#include <gtest/gtest.h>

#include <string>

#include "PilotRun.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/enemies/BarrierB.h"
#include "game/waves/classic/WaveVendingMachine.h"

using wavetest::WaveField;

// Under two seeds, of the server's own generator and so of every peer's replicated one, so the
// chickens' eggs, glances and drops differ between the runs.
TEST(VendingMachinePilot, ClearsTheVendingMachineOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    wavetest::PilotRun run(seed, true);
    WaveField& f = run.f;
    ASSERT_NO_FATAL_FAILURE(run.start(17, WaveVendingMachine::staticRuntimeClass(), 0));
    ASSERT_NO_FATAL_FAILURE(run.flyToWin(300.0));
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->wave, 18);
      EXPECT_TRUE(wavetest::childrenOf<BarrierB>(gc->enemyLayer).empty()) << "the barriers are gone";
    }
    ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
    EXPECT_GE(wavetest::totalScore(f), 60 * 1100) << "the pilots shot the sixty chickens";
    run.expectPeersAlike();
  }
}
