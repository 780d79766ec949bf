// The chick loop (25), the eggshell fields (26), the crossing (27) and the alien container (28)
// played in order by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; a wave not won in its time is ended with F8, and the test names it. The
// shells, the convoys and the box leave by themselves. After each wave the peers hold the same
// objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/WaveClassicComb.h"
#include "game/waves/WaveEggshells.h"
#include "game/waves/WaveEnemyCrossing.h"
#include "game/waves/WaveSafebox.h"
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
  std::string ended;
  WaveField f(2);
  f.h.state->settings.bAllowCheats = true;
  f.giveShips();
  f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
  f.h.frames(2);
  ScriptedPilot pilot(f.h);
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    const int32_t before = totalScore(f);
    ASSERT_TRUE(f.play(w.wave));
    for (GameController* copy : f.controllers()) {
      ASSERT_NE(copy->getCurrentWave(), nullptr);
      EXPECT_EQ(copy->getCurrentWave()->getRuntimeClass(), w.cls) << "the row's class";
      EXPECT_EQ(copy->getCurrentWave()->variant, 0);
    }
    const double started = f.gc->time;
    if (!f.flyUntilWon(pilot, w.seconds, true)) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      ended += " " + std::to_string(w.wave);
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, w.wave, f.gc->time - started,
                f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.atLeast);
    // The safebox, the only enemy of its wave, may leave unshot.
    if (w.atLeast > 1) {
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
    }
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    f.holdStill();
    f.h.run(8.0);
    wavetest::letCoinsDriftOut(f, 20.0);
    wavetest::dropUndrawnDebris(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::clearShots(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    EXPECT_GT(totalScore(f), before);
    for (GameController* copy : f.controllers()) {
      EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
      EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "these waves keep the upright view";
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  testing::Test::RecordProperty("WavesEndedWithF8", ended);
}

}  // namespace

TEST(CombShellsCrossingPilot, PlaysTwentyFiveToTwentyEightInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0025u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playTwentyFiveToTwentyEight(seed);
  }
}
