// Waves 3, 5 and 7 played to the end by the scripted pilots on a server and two clients: the
// ships steer under the nearest enemy, away from the eggs, and fire their machine guns, with
// the lives they have; after each wave the peers hold the same objects, scores, view angles and
// generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "game/waves/classic/WaveEggshellIntroduction.h"
#include "game/waves/classic/WaveViruvorRings.h"
#include "game/waves/classic/WaveViruvorsNChicks.h"

using wavetest::ScriptedPilot;

TEST(EggWavesPilot, ClearsTheEggshellAndChickenRingWavesOnEveryPeer) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    ScriptedPilot::Lane lane;
  } waves[] = {// The hatchery's outer ring sweeps the bottom of the field: its pilots keep to the safe zone.
               {3, WaveEggshellIntroduction::staticRuntimeClass(), ScriptedPilot::middleLane(80.0f)},
               {5, WaveViruvorsNChicks::staticRuntimeClass(), ScriptedPilot::bottomLane()},
               {7, WaveViruvorRings::staticRuntimeClass(), ScriptedPilot::bottomLane()}};
  wavetest::PilotRun run(0x5eed0003u);
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    run.pilot.lane = w.lane;
    ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
    ASSERT_NO_FATAL_FAILURE(run.flyToWin(400.0, false));
    // The pilots shot enemies of the wave.
    ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
    run.expectPeersAlike();
  }
}
