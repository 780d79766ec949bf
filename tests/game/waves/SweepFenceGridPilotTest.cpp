// In a game on one machine, the fence grid (53) won goes on to wave 54, which the test's build
// makes lose: the game is lost there, keeping the planet's savegame, which the next start
// continues.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LocalPilotGame.h"
#include "ScriptedPilot.h"
#include "engine/net/SnapshotPacket.h"
#include "game/enemies/Enemy.h"
#include "game/campaign/TestWave.h"
#include "game/waves/fences/WaveFenceGrid.h"

using wavetest::DataFiles;
using wavetest::LocalPilotGame;
using wavetest::ScriptedPilot;

namespace {

// The stored savegame's bytes, or none.
std::vector<uint8_t> storedSave(ProfileData& profile, int32_t type) {
  const std::unique_ptr<Packet> loaded(profile.loadSavegamePacket(type));
  if (!loaded) return {};
  return std::vector<uint8_t>(loaded->data(), loaded->data() + loaded->size());
}

}  // namespace

// One player on one machine, at the sixth chapter's title with the planet's savegame written
// at wave 50, as the controller writes it after the fifth boss; the game moves on to wave 53,
// whose every enemy is shot. Won, it saves the wave's savegame at 54 and goes on to wave 54,
// made to put the player out: the game is lost on both peers, the wave's
// savegame is given up and the planet's stays as it was. The next start continues it at 50.
TEST(SweepFenceGridPilot, GameLostAtWaveFiftyFourKeepsThePlanetSavegame) {
  const LostAtWave lostAt(54);
  DataFiles files;
  std::vector<uint8_t> planetSave;
  {
    LocalPilotGame g;
    g.start();
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::CHAPTER_TITLE; }, 60.0));
    g.h.asServer([&] {
      GameController::setWave(g.gc, 50);
      SnapshotPacket packet;
      g.gc->restoreFromSavegame(SAVEGAME_PLANET, packet);
      g.player()->restoreFromSavegame(SAVEGAME_PLANET, &packet);
      g.profile().saveSavegame(packet, SAVEGAME_PLANET);
      GameController::setWave(g.gc, 53);
    });
    planetSave = storedSave(g.profile(), SAVEGAME_PLANET);
    ASSERT_FALSE(planetSave.empty());
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::PLAYING; }, 30.0));
    ASSERT_NE(dynamic_cast<WaveFenceGrid*>(g.gc->getCurrentWave()), nullptr);
    for (int k = 0; k < 4000 && g.gc->state == GameController::PLAYING; ++k) {
      const std::vector<Enemy*> targets = ScriptedPilot::shootable(*g.h.server);
      g.h.asServer([&] {
        for (Enemy* e : targets) Enemy::die(e, nullptr);
      });
      g.flyUntil([] { return false; }, 0.01);
    }
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::GAME_OVER; }, 30.0)) << "state " << g.gc->state;
    EXPECT_EQ(g.h.env.countInLog("Saving progress: WAVE (54)"), 1) << "wave 53 was won";
    EXPECT_EQ(g.h.env.countInLog("Wave 54 is set up"), 2) << "on both peers";
    for (GameController* gc : {g.gc, g.clientGc()}) {
      EXPECT_EQ(gc->wave, 54);
      EXPECT_NE(dynamic_cast<LosingTestWave*>(gc->getCurrentWave()), nullptr);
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
    EXPECT_EQ(gc->wave, 50);
  }
}
