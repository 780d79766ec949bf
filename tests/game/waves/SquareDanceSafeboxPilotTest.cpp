// The square dance (16) and every form of the alien container (18, 108 with two boxes, 118
// with three) played to their ends by the scripted pilots on a server and two clients, for two
// seeds of the replicated generator: the ships steer under the nearest enemy and fire their
// machine guns; a dance not won in its time is ended with F8, and the test names it. A
// container ends by itself: each box is shot or leaves after its crossings. After each wave
// the peers hold the same objects, poses, scores and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/WaveSafebox.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;
using wavetest::totalScore;

TEST(SquareDanceSafeboxPilot, PlaysTheDanceAndTheContainersOnEveryPeer) {
  const struct {
    int32_t wave;
    int enemies;
    bool bEndsByItself;
  } waves[] = {{16, 32, false}, {18, 1, true}, {108, 2, true}, {118, 3, true}};
  std::string ended;
  std::map<int32_t, uint32_t> firstSeedDraws;
  for (uint32_t seed : {0x5eed0016u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    ScriptedPilot pilot(f.h);
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      const int32_t before = totalScore(f);
      const uint32_t draw = NetRandom(f.h.server->random).next();
      if (firstSeedDraws.count(w.wave)) {
        EXPECT_NE(draw, firstSeedDraws[w.wave]) << "the seeds give the wave other draws";
      } else {
        firstSeedDraws[w.wave] = draw;
      }
      ASSERT_TRUE(f.play(w.wave));
      const double started = f.gc->time;
      // A container is over once its boxes have made their 24 s, whatever the pilots hit.
      const double seconds = w.bEndsByItself ? 26.0 : 150.0;
      if (!f.flyUntilWon(pilot, seconds, true)) {
        ASSERT_FALSE(w.bEndsByItself) << "the boxes did not leave";
        ASSERT_EQ(f.gc->state, GameController::PLAYING);
        ended += " " + std::to_string(w.wave);
        f.h.press(DIK_F8);
        ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
        f.h.frames(2);
      }
      std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, w.wave, f.gc->time - started,
                  f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
      EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.enemies);
      EXPECT_LE(f.gc->waveStats.enemiesKilled, w.enemies);
      if (!w.bEndsByItself) {
        EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      }
      const bool bScored = f.gc->waveStats.enemiesKilled > 0;
      ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
      f.holdStill();
      f.h.run(8.0);
      wavetest::letEffectsPlayOut(f, 5.0);
      wavetest::dropLeftoverBursts(f);
      for (PlayerInfo* p : f.players())
        for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      if (bScored) {
        EXPECT_GT(totalScore(f), before);
      }
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
