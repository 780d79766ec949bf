// Waves 10, 12 and 14, and the second uses of the wobble and the sweep (waves 100 and 84),
// played by the scripted pilots on a server and two clients, for two seeds of the replicated
// generator: the ships steer under the nearest enemy, away from the eggs, and fire their
// machine guns; a wave not won in its time is ended with F8, and the test names it. After each
// wave the peers hold the same objects, poses, scores and generators.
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
using wavetest::WaveField;
using wavetest::totalScore;

TEST(WobbleSwimSweepPilot, PlaysTheWavesAndTheirSecondUsesOnEveryPeer) {
  const struct {
    int32_t wave;
    double seconds;
    ScriptedPilot::Lane lane;
  } waves[] = {
      {10, 150.0, ScriptedPilot::bottomLane()},
      {12, 90.0, ScriptedPilot::bottomLane()},
      // The sweeps cross the bottom and leave the middle free, the safe zone: flown there.
      {14, 150.0, ScriptedPilot::middleLane(60.0f)},
      {84, 90.0, ScriptedPilot::middleLane(60.0f)},
      {100, 40.0, ScriptedPilot::bottomLane()},
  };
  std::string ended;
  std::map<int32_t, uint32_t> firstSeedDraws;
  for (uint32_t seed : {0x5eed0001u, 0x00c0ffeeu}) {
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
      // The seeds give each wave other draws.
      const uint32_t draw = NetRandom(f.h.server->random).next();
      if (firstSeedDraws.count(w.wave)) {
        EXPECT_NE(draw, firstSeedDraws[w.wave]);
      } else {
        firstSeedDraws[w.wave] = draw;
      }
      ASSERT_TRUE(f.play(w.wave));
      const double started = f.gc->time;
      if (!f.flyUntilWon(pilot, w.seconds, true)) {
        ASSERT_EQ(f.gc->state, 7);
        ended += " " + std::to_string(w.wave);
        f.h.press(DIK_F8);
        ASSERT_EQ(f.gc->state, 8) << "F8 wins the wave at once";
        f.h.frames(2);
      }
      std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, w.wave, f.gc->time - started,
                  f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      // Once the wave's numbers are booked the controller stands still (no next wave), and the
      // hands are off: the ships take the server's places, the last drops fall off the field
      // and the clients' own effects of the last kills play out.
      ASSERT_TRUE(f.runToState(9, 400));
      f.holdStill();
      f.h.run(8.0);
      wavetest::letEffectsPlayOut(f, 5.0);
      wavetest::dropLeftoverBursts(f);
      for (PlayerInfo* p : f.players())
        for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      EXPECT_GT(totalScore(f), before);
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
