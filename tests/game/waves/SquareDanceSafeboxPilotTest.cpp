// The square dance (16) and every form of the alien container (18, 108 with two boxes, 118
// with three) played to their ends by the scripted pilots on a server and two clients, for two
// seeds of the replicated generator: the ships steer under the nearest enemy and fire their
// machine guns; a dance not won in its time is ended with F8, and the test names it. A
// container ends by itself: each box is shot or leaves after its crossings. After each wave
// the peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/classic/WaveClassic2x2A.h"
#include "game/waves/safeboxes/WaveSafebox.h"

using wavetest::WaveField;

TEST(SquareDanceSafeboxPilot, PlaysTheDanceAndTheContainersOnEveryPeer) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    int32_t variant;
    int enemies;
    bool bEndsByItself;
  } waves[] = {{16, WaveClassic2x2A::staticRuntimeClass(), 0, 32, false},
               {18, WaveSafebox::staticRuntimeClass(), 0, 1, true},
               {108, WaveSafebox::staticRuntimeClass(), 1, 2, true},
               {118, WaveSafebox::staticRuntimeClass(), 2, 3, true}};
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0016u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, w.variant));
      // A container is over once its boxes have made their 24 s, whatever the pilots hit.
      if (w.bEndsByItself) {
        ASSERT_NO_FATAL_FAILURE(run.flyToWin(26.0)) << "the boxes did not leave";
      } else {
        ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(150.0));
      }
      EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.enemies);
      EXPECT_LE(f.gc->waveStats.enemiesKilled, w.enemies);
      if (!w.bEndsByItself) {
        EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      }
      ASSERT_NO_FATAL_FAILURE(run.settle(0.0, f.gc->waveStats.enemiesKilled > 0, true));
      run.expectPeersAlike();
    }
  }
}
