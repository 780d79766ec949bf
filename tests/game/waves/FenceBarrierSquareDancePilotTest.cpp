// The fence barrier (42) and the pair square dance (43) played in order by the scripted pilots
// on a server and two clients, for two seeds of the replicated generator: the ships steer under
// the nearest enemy, away from the eggs, and fire their machine guns; a wave not won in its
// time is ended with F8, and the test names it. After each wave the peers hold the same
// objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PilotRun.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/classic/WaveClassic2x2B.h"
#include "game/waves/fences/WaveFenceBarrier.h"

using wavetest::WaveField;

namespace {

void playFortyTwoAndFortyThree(uint32_t seed) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
    // The enemies the script makes that count; the passengers and chicks come on top.
    int atLeast;
  } waves[] = {{42, WaveFenceBarrier::staticRuntimeClass(), 150.0, 25},
               {43, WaveClassic2x2B::staticRuntimeClass(), 150.0, 64}};
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.atLeast);
    EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
    ASSERT_NO_FATAL_FAILURE(run.settle(20.0, true));
    for (GameController* copy : f.controllers())
      EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "these waves keep the upright view";
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(FenceBarrierSquareDancePilot, PlaysFortyTwoAndFortyThreeInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0042u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playFortyTwoAndFortyThree(seed);
  }
}
