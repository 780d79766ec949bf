// Waves 70 to 78, the supernova's debris and its alien container, played in order to their
// ends by the scripted pilots on a server and two clients, for two seeds of the replicated
// generator: the ships steer under the nearest rock and fire their machine guns; every wave
// ends by itself, its rocks shot or flown out to the left and the box shot or gone after its
// crossing. After each wave the peers hold the same objects, poses, scores, view angles and
// generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/supernova/WaveSupernova.h"
#include "game/waves/supernova/WaveSupernovaSafebox.h"

using wavetest::WaveField;

TEST(SupernovaWavesPilot, PlaysWavesSeventyToSeventyEightOnEveryPeer) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0070u, 0x20261229u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (int32_t wave = 70; wave <= 78; ++wave) {
      SCOPED_TRACE(wave);
      const bool bContainer = wave == 78;
      draws.expectOther(f, wave);
      ASSERT_NO_FATAL_FAILURE(run.start(wave,
                                        bContainer ? WaveSupernovaSafebox::staticRuntimeClass()
                                                   : WaveSupernova::staticRuntimeClass(),
                                        bContainer ? 0 : wave - 70));
      // The last release by 10 s, and 2880 units to fly at 700 or more.
      ASSERT_NO_FATAL_FAILURE(run.flyToWin(25.0)) << "the rocks did not clear";
      // Each large rock made, and each piece of one shot, counts once.
      EXPECT_GE(f.gc->waveStats.enemiesSpawned, bContainer ? 11 : 40);
      EXPECT_LE(f.gc->waveStats.enemiesSpawned, bContainer ? 71 : 280);
      EXPECT_EQ((f.gc->waveStats.enemiesSpawned - (bContainer ? 11 : 40)) % 2, 0) << "pieces come in pairs";
      ASSERT_NO_FATAL_FAILURE(run.settle(20.0, f.gc->waveStats.enemiesKilled > 0, true));
      run.expectPeersAlike();
    }
  }
}
