// Waves 57 and 103, the egg cyclone, played by the scripted pilots on a server and two clients
// for two seeds of the replicated generator each (seeds that give the script other draws): the
// ships steer under the nearest shell or freed occupant and fire their machine guns; a wave not
// won in its time is ended with F8, and the test names it. After each wave the peers hold the
// same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "game/waves/PilotRun.h"
#include "game/waves/WaveProbe.h"
#include "game/waves/classic/WaveCyclone.h"

namespace {

void playCyclone(wavetest::FirstDraws& draws, uint32_t seed, int32_t wave, int32_t variant, int32_t counted) {
  wavetest::PilotRun run(seed);
  SCOPED_TRACE(wave);
  draws.expectOther(run.f, wave);
  ASSERT_NO_FATAL_FAILURE(run.start(wave, WaveCyclone::staticRuntimeClass(), variant));
  for (GameController* copy : run.f.controllers()) EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 1.0f);
  ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(60.0));
  EXPECT_EQ(run.f.gc->waveStats.enemiesSpawned, counted) << "the shells and their occupants";
  EXPECT_GT(run.f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
  ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
  run.expectPeersAlike();
}

}  // namespace

TEST(WaveCyclonePilot, FiftySevenKeepsStepOnEveryPeer) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0057u, 0x20261233u}) {
    SCOPED_TRACE(seed);
    playCyclone(draws, seed, 57, 0, 80);
  }
}

TEST(WaveCyclonePilot, OneHundredThreeKeepsStepOnEveryPeer) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0103u, 0x20261234u}) {
    SCOPED_TRACE(seed);
    playCyclone(draws, seed, 103, 1, 160);
  }
}
