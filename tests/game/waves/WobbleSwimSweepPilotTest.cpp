// Waves 10, 12 and 14, and the second uses of the wobble and the sweep (waves 100 and 84),
// played by the scripted pilots on a server and two clients, for two seeds of the replicated
// generator: the ships steer under the nearest enemy, away from the eggs, and fire their
// machine guns; a wave not won in its time is ended with F8, and the test names it. After each
// wave the peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "game/waves/classic/WaveClassicWobble.h"
#include "game/waves/classic/WaveSweep1.h"
#include "game/waves/classic/WaveSwimming.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

TEST(WobbleSwimSweepPilot, PlaysTheWavesAndTheirSecondUsesOnEveryPeer) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    int32_t variant;
    double seconds;
    ScriptedPilot::Lane lane;
  } waves[] = {
      {10, WaveClassicWobble::staticRuntimeClass(), 0, 150.0, ScriptedPilot::bottomLane()},
      {12, WaveSwimming::staticRuntimeClass(), 0, 90.0, ScriptedPilot::bottomLane()},
      // The sweeps cross the bottom and leave the middle free, the safe zone: flown there.
      {14, WaveSweep1::staticRuntimeClass(), 0, 150.0, ScriptedPilot::middleLane(60.0f)},
      {84, WaveSweep1::staticRuntimeClass(), 1, 90.0, ScriptedPilot::middleLane(60.0f)},
      {100, WaveClassicWobble::staticRuntimeClass(), 1, 40.0, ScriptedPilot::bottomLane()},
  };
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0001u, 0x00c0ffeeu}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      run.pilot.lane = w.lane;
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, w.variant));
      ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true, true));
      run.expectPeersAlike();
    }
  }
}
