// The variant-1 forms of the tenth planet that no other run flies under two seeds: the vending
// rows of wave 106 and the ricochet fractal of wave 107, each made from its row on every peer and
// played by the scripted pilots on a server and two clients for two seeds of the replicated
// generator (seeds that give the wave other draws); a wave not won in its time is ended with
// F8, and the test names it. After each wave the peers hold the same objects, poses, scores,
// view angles and generators.
#include <gtest/gtest.h>

#include <string>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/classic/WaveRecursiveSquare.h"
#include "game/waves/classic/WaveVendingRows.h"

using wavetest::WaveField;

TEST(VariantOneReplaysPilot, WavesOneHundredSixAndSevenKeepStepUnderTwoSeeds) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
  } waves[] = {{106, WaveVendingRows::staticRuntimeClass(), 60.0},
               {107, WaveRecursiveSquare::staticRuntimeClass(), 60.0}};
  for (const auto& w : waves) {
    SCOPED_TRACE("wave " + std::to_string(w.wave));
    wavetest::FirstDraws draws;
    for (uint32_t seed : {0x5eed0106u, 0x20261230u}) {
      SCOPED_TRACE(seed);
      wavetest::PilotRun run(seed);
      WaveField& f = run.f;
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 1));
      for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
      ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
      run.expectPeersAlike();
    }
  }
}
