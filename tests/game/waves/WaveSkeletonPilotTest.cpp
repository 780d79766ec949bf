// Waves 2, 4 and 6 played to the end by the scripted pilots on a server and two clients, each
// wave started by itself: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; after each wave the peers hold the same objects, scores, view angles and
// generators. Every wave is won by steering alone: the fan of wave 2 never leaves and is shot
// down bird by bird, the chicks of wave 4 and the train of wave 6 are shot or leave the field.
// The players get their lives back each second: the waves, not the pilots' survival, are under
// test.
#include <gtest/gtest.h>

#include <string>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/classic/WaveOnslaught360.h"
#include "game/waves/classic/WaveSector.h"
#include "game/waves/classic/WaveSpiral.h"

using wavetest::WaveField;

TEST(WaveSkeletonPilot, ClearsWavesTwoFourAndSixOnEveryPeer) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
    int32_t enemies;
    bool bAllMustFall;
  } waves[] = {{2, WaveSector::staticRuntimeClass(), 240.0, 32, true},
               {4, WaveOnslaught360::staticRuntimeClass(), 90.0, 128, false},
               {6, WaveSpiral::staticRuntimeClass(), 90.0, 65, false}};
  wavetest::PilotRun run(0x5eed0002u);
  WaveField& f = run.f;
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
    ASSERT_NO_FATAL_FAILURE(run.flyToWin(w.seconds));
    const int32_t killed = f.gc->waveStats.enemiesKilled;
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.enemies);
    if (w.bAllMustFall) {
      EXPECT_EQ(killed, w.enemies);
    }
    EXPECT_GT(killed, 0) << "the pilots shot some";
    ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
    run.expectPeersAlike();
    RecordProperty("kills wave " + std::to_string(w.wave), killed);
  }
}
