// Wave 99 on a server and three clients under two seeds: the iron chef alone in the enemy layer,
// two whole cycles of its script with its arms throwing food at the two players who have ships
// and none at the one without, its fans, then its death by a player's ship; the wave is won, and
// ids, poses, scores and generators agree after it. Beside it the ship's line in a local game
// only, and the wave's own messages, which only the server may send.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/ShipLines.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/bosses/chef/BossChefA.h"
#include "game/bosses/chef/IronChefArm.h"
#include "game/pickups/CollectibleFood.h"
#include "game/projectiles/BulletLaunchFood.h"
#include "game/bosses/chef/WaveBossChef.h"
#include "text/TextId.h"

namespace {

void playChef(uint32_t seed) {
  bosswavetest::BossWaveField f(seed, {.clients = 3, .bDrawnSessionSeed = false, .bShips = false});
  f.giveShips(1);
  ASSERT_TRUE(f.play(99));
  wavetest::expectWaveOnEveryPeer<WaveBossChef>(f, {.title = tid::WAVEBOSSCHEF, .bBoss = true, .bKillBonus = false});
  for (GameController* gc : f.controllers())
    ASSERT_EQ(wavetest::childrenOf<BossChefA>(gc->enemyLayer).size(), 1u) << "the chef alone";
  BossChefA* chef = wavetest::childrenOf<BossChefA>(f.gc->enemyLayer)[0];
  const std::vector<PlayerInfo*> players = f.players();
  PlayerInfo* shipless = players.back();
  // The arms' throws, each seen once by its id, and whom the arm aimed at as it let go.
  std::set<int32_t> thrown, fanned;
  std::set<OxaBase*> aimedAt;
  std::vector<OxaBase*> targets(2, nullptr);
  for (int i = 0; i < int(46.0 / f.h.frameTime); ++i) {
    if (i % int(1.0 / f.h.frameTime) == 0)
      for (PlayerInfo* p : players)
        if (p->lives < 3) f.h.asServer([&] { PlayerInfo::setLives(p, 5); });
    IronChefArm* arms[] = {chef->left(), chef->right()};
    for (int a = 0; a < 2; ++a) targets[size_t(a)] = arms[a] && arms[a]->projectileIndex >= 0 ? arms[a]->target.get() : nullptr;
    std::set<int32_t> seen;
    for (BulletLaunchFood* food : wavetest::childrenOf<BulletLaunchFood>(f.gc->enemyShotLayer)) seen.insert(food->objectUID);
    f.h.frame();
    for (BulletLaunchFood* food : wavetest::childrenOf<BulletLaunchFood>(f.gc->enemyShotLayer)) {
      if (seen.count(food->objectUID)) continue;
      (food->speed == IronChefArm::THROW_SPEED ? thrown : fanned).insert(food->objectUID);
      if (food->speed == IronChefArm::THROW_SPEED)
        for (int a = 0; a < 2; ++a)
          if (arms[a] && arms[a]->projectileIndex < 0 && targets[size_t(a)]) aimedAt.insert(targets[size_t(a)]);
    }
  }
  EXPECT_EQ(fanned.size(), 2u * BossChefA::FAN_SIZE) << "two fans";
  EXPECT_GT(thrown.size(), 0u) << "the arms threw";
  EXPECT_EQ(aimedAt.count(shipless), 0u) << "never at the player without a ship";
  for (BossChefA* copy : f.copies(chef)) EXPECT_EQ(copy->state, chef->state);

  auto* ship = dynamic_cast<GameObject*>(players[0]->ship.get());
  ASSERT_NE(ship, nullptr);
  const int32_t score = players[0]->score;
  f.h.asServer([&] { Enemy::die(chef, ship); });
  f.h.frames(2);
  EXPECT_EQ(players[0]->score - score, 25000 * (f.gc->difficulty == 0 ? 1 : f.gc->difficulty == 1 ? 3 : 9));
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(wavetest::childrenOf<BulletLaunchFood>(gc->enemyShotLayer).size(), 0u) << "the chef's death clears them";
    EXPECT_EQ(wavetest::childrenOf<CollectibleFood>(gc->collectibleLayer).size(), 5u);
  }
  for (int i = 0; i < 200 && f.gc->state == GameController::PLAYING; ++i) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  bosswavetest::settleAfterTheFight(f);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

}  // namespace

TEST(ChefWavePeers, WaveNinetyNineThroughTwoCyclesToTheChefsDeath) {
  for (const uint32_t seed : {0x5eed0099u, 20261230u}) {
    SCOPED_TRACE(seed);
    playChef(seed);
  }
}

// In a local game the ship says it is famished as the chef comes; a networked game says
// nothing.
TEST(ChefWaveScript, TheShipsLineInALocalGameOnly) {
  wavetest::expectTheShipsLinesInALocalGameOnly({.wave = 99, .start = tid::BUBBLECHEF, .texts = [] {
    EXPECT_NE(wavetest::said(tid::BUBBLECHEF).find("About time!"), std::string::npos);
  }});
}

namespace wavetest {

using ChefWaveProbe = CountingProbe<WaveBossChef, 0x7e570099u>;

}  // namespace wavetest

TEST(ChefWaveMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveBossChefStartWaveRPC", "WaveBossChefCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveBossChef"});
}

namespace {
using ChefWaveHostileTest = wavetest::ProbeHostileCallTest<wavetest::ChefWaveProbe>;
}  // namespace

TEST_F(ChefWaveHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveBossChefStartWaveRPC", "WaveBossChefCreateWaveRPC"});
}
