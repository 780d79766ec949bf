// Waves 54 and 114, the fortress, played by the scripted pilots on a server and two clients for
// two seeds of the replicated generator each: the ships steer under the nearest enemy and fire
// their machine guns from the bottom, below the walls; a wave not won in its time is ended with
// F8, and the test names it. After each wave the peers hold the same objects, poses, scores,
// view angles and generators.
#include <gtest/gtest.h>

#include "game/waves/PilotRun.h"
#include "game/waves/ScriptedPilot.h"
#include "game/waves/WaveProbe.h"
#include "game/waves/fences/WaveFortification.h"

namespace {

void playFortress(uint32_t seed, int32_t wave, int32_t variant, double seconds) {
  wavetest::PilotRun run(seed);
  run.pilot.lane = wavetest::ScriptedPilot::bottomLane();
  ASSERT_NO_FATAL_FAILURE(run.start(wave, WaveFortification::staticRuntimeClass(), variant));
  for (GameController* copy : run.f.controllers()) EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 1.0f);
  ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(seconds));
  EXPECT_EQ(run.f.gc->waveStats.enemiesSpawned, 19) << "the patrols and the box; blocks count in no statistics";
  EXPECT_GT(run.f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
  ASSERT_NO_FATAL_FAILURE(run.settle(30.0, false));
  for (GameController* copy : run.f.controllers())
    EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the upright view";
  run.expectPeersAlike();
}

}  // namespace

TEST(WaveFortificationPilot, FiftyFourKeepsStepOnEveryPeer) {
  for (uint32_t seed : {0x5eed0054u, 0x20261229u}) {
    SCOPED_TRACE(seed);
    playFortress(seed, 54, 0, 60.0);
  }
}

TEST(WaveFortificationPilot, OneHundredFourteenKeepsStepOnEveryPeer) {
  for (uint32_t seed : {0x5eed0114u, 0x2026122au}) {
    SCOPED_TRACE(seed);
    playFortress(seed, 114, 1, 60.0);
  }
}
