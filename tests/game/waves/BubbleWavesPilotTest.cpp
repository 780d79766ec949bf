// Wave 56, the bubble bath, and wave 113, the rings' second use with a bubble on every
// chicken, played to their end by the scripted pilots on a server and two clients, for two
// seeds of the replicated generator, each made from its row by class id. The ships steer
// under the nearest enemy and fire their machine guns; a wave not won in its time is ended
// with F8, and the test names it. After each wave the peers hold the same objects, poses,
// scores, view angles and generators. (Wave 100, the wobble's second use with its bubbles,
// flies in WobbleSwimSweepPilot.)
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveProbe.h"
#include "game/waves/bubbles/WaveBubbleBath.h"
#include "game/waves/classic/WaveViruvorRings.h"

namespace {

void play(uint32_t seed, int32_t wave, RuntimeClass* cls, int32_t variant, double seconds, int32_t counted) {
  wavetest::PilotRun run(seed);
  SCOPED_TRACE(wave);
  ASSERT_NO_FATAL_FAILURE(run.start(wave, cls, variant));
  ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(seconds));
  EXPECT_EQ(run.f.gc->waveStats.enemiesSpawned, counted) << "the creatures; no bubble counts";
  EXPECT_GT(run.f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
  ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
  run.expectPeersAlike();
}

}  // namespace

TEST(BubbleWavesPilot, WavesFiftySixAndOneHundredThirteenKeepStepOnEveryPeer) {
  for (uint32_t seed : {0x5eed0056u, 0x20261313u}) {
    SCOPED_TRACE(seed);
    play(seed, 56, WaveBubbleBath::staticRuntimeClass(), 0, 90.0, 49);
    // Chickens of 1,200 hit points behind bubbles half the time: the pilots need long.
    play(seed, 113, WaveViruvorRings::staticRuntimeClass(), 1, 150.0, 76);
  }
}
