// The roundabout (20) and both forms of the weakest link (24, and 101 with the shelled weak
// links) played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; a wave not won in its time is ended with F8, and the test names it. The
// walls leave by themselves. After each wave the peers hold the same objects, poses, scores,
// view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "game/waves/classic/WaveClassicCircular.h"
#include "game/waves/fences/WaveDescendingBarriers.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

TEST(RoundaboutWeakestLinkPilot, PlaysTheRoundaboutAndBothWeakestLinksOnEveryPeer) {
  // The walls' pilots look for the weak link: the block of the fewest hit points.
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    int32_t variant;
    double seconds;
    ScriptedPilot::Lane lane;
    int spawned;
  } waves[] = {{20, WaveClassicCircular::staticRuntimeClass(), 0, 150.0, ScriptedPilot::bottomLane(), 48},
               {24, WaveDescendingBarriers::staticRuntimeClass(), 0, 60.0, ScriptedPilot::weakestFirst(), 8},
               {101, WaveDescendingBarriers::staticRuntimeClass(), 1, 60.0, ScriptedPilot::weakestFirst(), 16}};
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0020u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      run.pilot.lane = w.lane;
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, w.variant));
      ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
      EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.spawned);
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true, true));
      for (GameController* copy : f.controllers())
        EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "these waves keep the upright view";
      run.expectPeersAlike();
    }
  }
}
