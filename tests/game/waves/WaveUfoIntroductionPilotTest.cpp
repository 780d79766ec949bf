// Wave 21 played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy and fire their machine guns at
// the UFOs gliding in, zapping and flying out, at the wrecks and at the pilot chicks; a wave not
// won in its time is ended with F8, and the test names it. Each UFO shot down added its wreck
// and its pilot to the wave, and a wave won by itself had every pilot shot. After the wave the
// peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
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

TEST(WaveUfoIntroductionPilot, PlaysFromItsStartToItsEndOnEveryPeer) {
  constexpr double SECONDS = 150.0;
  std::string ended;
  uint32_t firstSeedDraw = 0;
  for (uint32_t seed : {0x5eed0021u, 0x20261221u}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    ScriptedPilot pilot(f.h);
    const uint32_t draw = NetRandom(f.h.server->random).next();
    if (firstSeedDraw) {
      EXPECT_NE(draw, firstSeedDraw) << "the seeds give the wave other draws";
    }
    firstSeedDraw = draw;
    const int32_t before = totalScore(f);
    ASSERT_TRUE(f.play(21));
    const double started = f.gc->time;
    const bool bWon = f.flyUntilWon(pilot, SECONDS, true);
    if (!bWon) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      char name[16];
      std::snprintf(name, sizeof name, " %08x", seed);
      ended += name;
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    const int spawned = f.gc->waveStats.enemiesSpawned, killed = f.gc->waveStats.enemiesKilled;
    std::printf("seed %08x: wave 21 over after %.1f s, %d of %d killed\n", seed, f.gc->time - started, killed, spawned);
    // Twelve UFOs, and a wreck and a pilot for each one shot down.
    ASSERT_GE(spawned, 12);
    EXPECT_EQ((spawned - 12) % 2, 0) << spawned;
    const int shotDown = (spawned - 12) / 2;
    EXPECT_GT(shotDown, 0) << "the pilots shot some down";
    if (bWon) {
      EXPECT_GE(killed, 2 * shotDown) << "every UFO shot down and its pilot";
    }
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    f.holdStill();
    f.settle();
    wavetest::dropUndrawnDebris(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::clearShots(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    EXPECT_GT(totalScore(f), before);
    for (GameController* copy : f.controllers()) {
      EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
      EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the upright view";
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
  std::printf("seeds whose wave 21 ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
