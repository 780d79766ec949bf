// The feather chapter (waves 30 to 37) played in order by the scripted pilots on a server and
// two clients, for two seeds of the replicated generator: the ships steer under the nearest
// enemy and fire their machine guns, which push the feathers about and shoot the bombs and the
// ambushes' chickens; a wave not won in its time is ended with F8, and the test names it.
// After each wave the peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Viruvor.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/WaveFeatherAmbush.h"
#include "game/waves/WaveFeatherBelt.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

namespace {

constexpr int32_t SHOT_KIND = 2;

void playThirtyToThirtySeven(uint32_t seed) {
  std::string ended;
  WaveField f(2);
  f.h.state->settings.bAllowCheats = true;
  f.giveShips();
  f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
  f.h.frames(2);
  ScriptedPilot pilot(f.h);
  for (int32_t wave = 30; wave <= 37; ++wave) {
    SCOPED_TRACE(wave);
    const bool bAmbush = wave == 32 || wave == 35;
    RuntimeClass* cls = bAmbush ? WaveFeatherAmbush::staticRuntimeClass() : WaveFeatherBelt::staticRuntimeClass();
    const int32_t before = totalScore(f);
    ASSERT_TRUE(f.play(wave));
    for (GameController* copy : f.controllers()) {
      ASSERT_NE(copy->getCurrentWave(), nullptr);
      EXPECT_EQ(copy->getCurrentWave()->getRuntimeClass(), cls) << "the row's class";
      EXPECT_EQ(copy->getCurrentWave()->variant, wave - 30);
      EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 2.0f);
    }
    const float view = f.gc->getCurrentWave()->viewAngle;
    const double started = f.gc->time;
    bool bWon = false;
    if (bAmbush) {
      // The chickens cross fast and tough in a turned view: once the first flocks are in, the
      // first player's ship lands a heavy blow on one, which is that player's kill on every peer.
      bWon = f.flyUntilWon(pilot, 6.0, true);
      ASSERT_FALSE(bWon);
      Viruvor* chicken = nullptr;
      for (Enemy* e : ScriptedPilot::shootable(*f.h.server))
        if (!chicken) chicken = dynamic_cast<Viruvor*>(e);
      ASSERT_NE(chicken, nullptr) << "a flock is out";
      auto* ship = dynamic_cast<GameObject*>(f.players()[0]->ship.get());
      f.h.asServer([&] { chicken->takeDamage(ship, 100000, SHOT_KIND, chicken->position, nullptr); });
    }
    if (!bWon && !f.flyUntilWon(pilot, 120.0, true)) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      ended += " " + std::to_string(wave);
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, wave, f.gc->time - started,
                f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
    // Belts: 37 feathers and 3 bombs; ambushes: 14 feathers and 78 to 182 chickens.
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, bAmbush ? 14 + 78 : 40);
    EXPECT_LE(f.gc->waveStats.enemiesSpawned, bAmbush ? 14 + 182 : 40);
    if (bAmbush) {
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "a chicken was shot";
    }
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    f.holdStill();
    f.h.run(8.0);
    wavetest::letCoinsDriftOut(f, 30.0);
    wavetest::dropUndrawnDebris(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::clearShots(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    if (bAmbush) {
      EXPECT_GT(totalScore(f), before);
    }
    for (GameController* copy : f.controllers()) {
      EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
      EXPECT_NEAR(std::remainder(copy->viewAngle.value - view, 2.0 * M_PI), 0.0, 1e-2) << "turned to the wave's angle";
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  testing::Test::RecordProperty("WavesEndedWithF8", ended);
}

}  // namespace

TEST(FeatherWavesPilot, PlaysThirtyToThirtySevenInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0030u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playThirtyToThirtySeven(seed);
  }
}
