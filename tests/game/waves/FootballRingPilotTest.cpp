// Waves 55 and 111 played to their end by the scripted pilots on a server and two clients, for
// two seeds of the replicated generator, each made from its row by class id. The ships steer
// under the nearest enemy and fire their machine guns; a wave not won in its time is ended
// with F8, and the test names it. After each wave the peers hold the same objects, poses,
// scores, view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveProbe.h"
#include "game/waves/bubbles/WaveSurroundFootball.h"

namespace {

void play(uint32_t seed, int32_t wave, int32_t variant) {
  wavetest::PilotRun run(seed);
  SCOPED_TRACE(wave);
  ASSERT_NO_FATAL_FAILURE(run.start(wave, WaveSurroundFootball::staticRuntimeClass(), variant));
  for (GameController* copy : run.f.controllers()) EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 1.0f);
  ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(90.0));
  EXPECT_EQ(run.f.gc->waveStats.enemiesSpawned, 32) << "the chickens; neither barriers nor balls count";
  EXPECT_GT(run.f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
  ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
  run.expectPeersAlike();
}

}  // namespace

TEST(FootballRingPilot, WavesFiftyFiveAndOneHundredElevenKeepStepOnEveryPeer) {
  for (uint32_t seed : {0x5eed0055u, 0x20261232u}) {
    SCOPED_TRACE(seed);
    play(seed, 55, 0);
    play(seed, 111, 1);
  }
}
