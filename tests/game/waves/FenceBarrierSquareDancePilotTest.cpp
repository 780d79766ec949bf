// The fence barrier (42) and the pair square dance (43) played in order by the scripted pilots
// on a server and two clients, for two seeds of the replicated generator: the ships steer under
// the nearest enemy, away from the eggs, and fire their machine guns; a wave not won in its
// time is ended with F8, and the test names it. After each wave the peers hold the same
// objects, poses, scores, view angles and generators. Then, in a game on one machine, wave 43
// won goes on to wave 44, which the test's build lacks: the game is lost there, keeping the
// planet's savegame, which the next start continues.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LocalPilotGame.h"
#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "engine/net/SnapshotPacket.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/WaveClassic2x2B.h"
#include "game/waves/WaveFenceBarrier.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::DataFiles;
using wavetest::LocalPilotGame;
using wavetest::ScriptedPilot;
using wavetest::totalScore;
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

// The stored savegame's bytes, or none.
std::vector<uint8_t> storedSave(ProfileData& profile, int32_t type) {
  const std::unique_ptr<Packet> loaded(profile.loadSavegamePacket(type));
  if (!loaded) return {};
  return std::vector<uint8_t>(loaded->data(), loaded->data() + loaded->size());
}

}  // namespace

TEST(FenceBarrierSquareDancePilot, PlaysFortyTwoAndFortyThreeInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0042u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playFortyTwoAndFortyThree(seed);
  }
}

// One player on one machine, at the fifth chapter's title with the planet's savegame written
// at wave 40, as the controller writes it after the fourth boss; the game moves on to wave 43,
// whose every enemy is shot. Won, it saves the wave's savegame at 44 and goes on to wave 44,
// which the test's build is made to lack: no wave is made, the game is lost on both peers, the wave's
// savegame is given up and the planet's stays as it was. The next start continues it at 40.
TEST(FenceBarrierSquareDancePilot, WaveFortyFourNotBuiltEndsTheGameKeepingThePlanetSavegame) {
  const WithoutWaveClass unbuilt(44);
  DataFiles files;
  std::vector<uint8_t> planetSave;
  {
    LocalPilotGame g;
    g.start();
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::CHAPTER_TITLE; }, 60.0));
    g.h.asServer([&] {
      GameController::setWave(g.gc, 40);
      SnapshotPacket packet;
      g.gc->restoreFromSavegame(SAVEGAME_PLANET, packet);
      g.player()->restoreFromSavegame(SAVEGAME_PLANET, &packet);
      g.profile().saveSavegame(packet, SAVEGAME_PLANET);
      GameController::setWave(g.gc, 43);
    });
    planetSave = storedSave(g.profile(), SAVEGAME_PLANET);
    ASSERT_FALSE(planetSave.empty());
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::PLAYING; }, 30.0));
    ASSERT_NE(dynamic_cast<WaveClassic2x2B*>(g.gc->getCurrentWave()), nullptr);
    for (int k = 0; k < 2000 && g.gc->state == GameController::PLAYING; ++k) {
      const std::vector<Enemy*> targets = ScriptedPilot::shootable(*g.h.server);
      g.h.asServer([&] {
        for (Enemy* e : targets) Enemy::die(e, nullptr);
      });
      g.flyUntil([] { return false; }, 0.01);
    }
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::GAME_OVER; }, 30.0)) << "state " << g.gc->state;
    EXPECT_EQ(g.h.env.countInLog("Saving progress: WAVE (44)"), 1) << "wave 43 was won";
    EXPECT_EQ(g.h.env.countInLog("Wave 44 is not in this build: the game ends here"), 2) << "on both peers";
    for (GameController* gc : {g.gc, g.clientGc()}) {
      EXPECT_EQ(gc->wave, 44);
      EXPECT_EQ(gc->getCurrentWave(), nullptr) << "no wave was made";
    }
    EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_WAVE]) << "the lost game gives up the wave's";
    EXPECT_TRUE(g.profile().savegameValid[SAVEGAME_PLANET]);
    EXPECT_EQ(storedSave(g.profile(), SAVEGAME_PLANET), planetSave) << "the planet's stays as written";
    g.h.run(12.05);
    EXPECT_EQ(g.h.clients[0]->quitReason, NetRole::QUIT_GAMEOVER);
    g.clearLocalEffects();
    EXPECT_EQ(g.h.divergence(), "");
    files = g.end();
  }
  LocalPilotGame g(&files);
  g.start();
  EXPECT_EQ(g.h.env.countInLog("Found savegame type " + std::to_string(SAVEGAME_PLANET) + ". "), 1);
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::CHAPTER_TITLE; }, 5.0));
  for (GameController* gc : {g.gc, g.clientGc()}) {
    EXPECT_TRUE(gc->bRestoredFromSavegame);
    EXPECT_EQ(gc->wave, 40);
  }
}
