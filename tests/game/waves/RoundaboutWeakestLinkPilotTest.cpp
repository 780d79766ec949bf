// The roundabout (20) and both forms of the weakest link (24, and 101 with the shelled weak
// links) played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; a wave not won in its time is ended with F8, and the test names it. The
// walls leave by themselves. After each wave the peers hold the same objects, poses, scores,
// view angles and generators.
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
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

TEST(RoundaboutWeakestLinkPilot, PlaysTheRoundaboutAndBothWeakestLinksOnEveryPeer) {
  // The walls' pilots look for the weak link: the block of the fewest hit points.
  const struct {
    int32_t wave;
    double seconds;
    ScriptedPilot::Lane lane;
    int spawned;
  } waves[] = {{20, 150.0, ScriptedPilot::bottomLane(), 48},
               {24, 60.0, ScriptedPilot::weakestFirst(), 8},
               {101, 60.0, ScriptedPilot::weakestFirst(), 16}};
  std::string ended;
  std::map<int32_t, uint32_t> firstSeedDraws;
  for (uint32_t seed : {0x5eed0020u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    ScriptedPilot pilot(f.h);
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      pilot.lane = w.lane;
      const int32_t before = totalScore(f);
      const uint32_t draw = NetRandom(f.h.server->random).next();
      if (firstSeedDraws.count(w.wave)) {
        EXPECT_NE(draw, firstSeedDraws[w.wave]) << "the seeds give the wave other draws";
      } else {
        firstSeedDraws[w.wave] = draw;
      }
      ASSERT_TRUE(f.play(w.wave));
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
      EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.spawned);
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
      f.holdStill();
      f.h.run(8.0);
      wavetest::dropUndrawnDebris(f);
      wavetest::letEffectsPlayOut(f, 5.0);
      wavetest::dropLeftoverBursts(f);
      for (PlayerInfo* p : f.players())
        for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      EXPECT_GT(totalScore(f), before);
      for (GameController* copy : f.controllers()) {
        EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
        EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "these waves keep the upright view";
      }
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
