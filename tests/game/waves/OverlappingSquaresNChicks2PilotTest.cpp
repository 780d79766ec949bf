// Waves 102 and 105 played in order by the scripted pilots on a server and two clients, for two
// seeds of the replicated generator: the ships steer under the nearest enemy and fire their
// machine guns; a wave not won in its time is ended with F8, and the test names it. Each wave's
// counters are its own: 82 riders for the loops, then the 195 of the crowded formations (and the
// pilots of the saucers shot). After each wave the peers hold the same objects, poses, scores,
// view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/classic/WaveOverlappingSquares.h"
#include "game/waves/classic/WaveViruvorsNChicks2.h"

using wavetest::WaveField;

TEST(OverlappingSquaresNChicks2Pilot, PlaysOneHundredTwoThenOneHundredFiveOnEveryPeer) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
    int spawnedAtLeast, spawnedAtMost;
  } waves[] = {{102, WaveOverlappingSquares::staticRuntimeClass(), 45.0, 82, 82},
               {105, WaveViruvorsNChicks2::staticRuntimeClass(), 45.0, 195, 195 + 9}};
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0102u, 0x20261229u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
      for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->zoom, 1.5f);
      ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
      EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.spawnedAtLeast);
      EXPECT_LE(f.gc->waveStats.enemiesSpawned, w.spawnedAtMost);
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
      run.expectPeersAlike();
    }
  }
}
