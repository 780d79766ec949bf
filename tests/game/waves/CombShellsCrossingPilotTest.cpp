// The chick loop (25), the eggshell fields (26), the crossing (27) and the alien container (28)
// played in order by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; a wave not won in its time is ended with F8, and the test names it. The
// shells, the convoys and the box leave by themselves. After each wave the peers hold the same
// objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/classic/WaveClassicComb.h"
#include "game/waves/classic/WaveEggshells.h"
#include "game/waves/ufos/WaveEnemyCrossing.h"
#include "game/waves/safeboxes/WaveSafebox.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

namespace {

void playTwentyFiveToTwentyEight(uint32_t seed) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
    // The enemies the script makes; the UFOs' wrecks and pilots and the shells' passengers
    // come on top of them as the pilots shoot.
    int atLeast;
  } waves[] = {{25, WaveClassicComb::staticRuntimeClass(), 150.0, 64},
               {26, WaveEggshells::staticRuntimeClass(), 90.0, 60},
               {27, WaveEnemyCrossing::staticRuntimeClass(), 75.0, 15 * 2},
               {28, WaveSafebox::staticRuntimeClass(), 26.0, 1}};
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.atLeast);
    // The safebox, the only enemy of its wave, may leave unshot.
    if (w.atLeast > 1) {
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
    }
    ASSERT_NO_FATAL_FAILURE(run.settle(20.0, true));
    for (GameController* copy : f.controllers())
      EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "these waves keep the upright view";
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(CombShellsCrossingPilot, PlaysTwentyFiveToTwentyEightInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0025u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playTwentyFiveToTwentyEight(seed);
  }
}
