// Wave 119 on a server and two clients under two seeds, one player without a ship: the last egg
// cannon alone under its music, the view square and far out, a bar of a million; its damage
// stage driven from 0 to 4 by hits, each rise dropping three power-ups and three gifts, until
// the cycle has shown every attack (chickens, beams, bolts, a mother-hen ship, lane lasers);
// then its death clears every shot, chicken and ship, pays its points and the wave is won.
// Registries and generators agree at the end. Beside it the ship's line in a local game only,
// and the wave's own messages, which only the server may send.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/eggcannon/LastCannonField.h"
#include "game/waves/ShipLines.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/bosses/motherhen/BossMotherRuz4B.h"
#include "game/enemies/ViruvorAlt.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/EnemyServices.h"
#include "game/bosses/eggcannon/WaveBossEggCannon.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

using eggcannontest::LastCannonField;

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;

// What each peer has seen come into play since the cannon came, by id.
struct Seen {
  std::set<int32_t> chickens, beams, bolts, ships, lasers;
  size_t count(int kind) const {
    const std::set<int32_t>* all[] = {&chickens, &beams, &bolts, &ships, &lasers};
    return all[kind]->size();
  }
};

void playLastWave(uint32_t seed) {
  LastCannonField f(seed, 1);
  int32_t before = 0;
  f.h.asServer([&] { before = enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED); });
  ASSERT_TRUE(f.play(119));
  wavetest::expectWaveOnEveryPeer<WaveBossEggCannon>(
      f, {.title = tid::WAVEBOSSEGGCANNON, .zoom = 3.0f, .bBoss = true, .bKillBonus = false}, [](WaveBossEggCannon* w) {
        EXPECT_EQ(w->musicTrack, WaveStarts::EGG_CANNON_MUSIC);
        EXPECT_EQ(w->viewAngle, 0.0f);
      });
  for (GameController* gc : f.controllers())
    ASSERT_EQ(wavetest::childrenOf<BossEggCannonB>(gc->enemyLayer).size(), 1u) << "the cannon alone";
  f.h.asServer([&] {
    EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED) - before, BossEggCannonB::HIT_POINTS) << "the bar";
  });
  BossEggCannonB* cannon = wavetest::childrenOf<BossEggCannonB>(f.gc->enemyLayer)[0];
  const std::vector<BossEggCannonB*> cannons = f.copies(cannon);
  const std::vector<GameController*> gcs = f.controllers();
  std::vector<Seen> seen(gcs.size());
  const auto look = [&] {
    for (size_t k = 0; k < gcs.size(); ++k) {
      f.fresh<ViruvorAlt>(seen[k].chickens, cannons[k]);
      f.fresh<BossMotherRuz4B>(seen[k].ships, cannons[k]);
      f.fresh<BulletElectricityArcBeam>(seen[k].beams, gcs[k]->enemyShotLayer);
      f.fresh<BulletBolt2aa>(seen[k].bolts, gcs[k]->enemyShotLayer);
      f.fresh<BulletThickLaserRed>(seen[k].lasers, gcs[k]->enemyShotLayer);
    }
  };
  double at = 0.0;
  const auto runTo = [&](double t) {
    for (; at < t - 1e-6; at += FRAME) {
      f.h.frame();
      look();
    }
  };
  // The stage rises at these times of play, to the edge of each next stage; a hit at once drops
  // three power-ups and three gifts on every peer.
  const struct {
    double at;
    int32_t left, stage;
  } hits[] = {{5.0, 800000, 1}, {11.0, 600000, 2}, {12.0, 400000, 3}, {13.0, 200000, 4}};
  for (const auto& hit : hits) {
    runTo(hit.at);
    std::vector<size_t> powerups, gifts;
    for (GameController* gc : gcs) {
      powerups.push_back(wavetest::childrenOf<CollectiblePowerup>(gc->collectibleLayer).size());
      gifts.push_back(wavetest::childrenOf<CollectibleGift>(gc->collectibleLayer).size());
    }
    f.hitTo(cannon, hit.left);
    at += FRAME;
    for (size_t k = 0; k < gcs.size(); ++k) {
      EXPECT_EQ(cannons[k]->hitPoints, hit.left) << "peer " << k;
      EXPECT_EQ(cannons[k]->damageStage, hit.stage) << "peer " << k;
      EXPECT_EQ(wavetest::childrenOf<CollectiblePowerup>(gcs[k]->collectibleLayer).size(), powerups[k] + 3) << "peer " << k;
      EXPECT_EQ(wavetest::childrenOf<CollectibleGift>(gcs[k]->collectibleLayer).size(), gifts[k] + 3) << "peer " << k;
    }
  }
  // The cycle begun at 14.5 s plays every attack: the lasers run to 47 s, the next cycle
  // begins at 49 s.
  runTo(48.0);
  enum { CHICKENS, BEAMS, BOLTS, SHIPS, LASERS };
  for (size_t k = 0; k < gcs.size(); ++k) {
    EXPECT_EQ(seen[k].count(CHICKENS), 2u * 6u * 5u) << "peer " << k << ": two series of six volleys";
    EXPECT_EQ(seen[k].count(BEAMS), 2u * 4u) << "peer " << k << ": two cycles with beams";
    EXPECT_GT(seen[k].count(BOLTS), 0u) << "peer " << k;
    EXPECT_LE(seen[k].count(BOLTS), 15u) << "peer " << k << ": five volleys of three at most";
    EXPECT_EQ(seen[k].count(SHIPS), 1u) << "peer " << k;
    EXPECT_EQ(seen[k].count(LASERS), 15u) << "peer " << k;
    EXPECT_EQ(seen[k].bolts, seen[0].bolts) << "peer " << k << ": the server's bolts reach every client";
  }
  // Killed, it takes every shot, chicken and ship with it on every peer.
  PlayerInfo* pilot = f.players()[0];
  // No extra life's bonus points in between.
  f.h.asServer([&] { PlayerInfo::setExtraLifeThresholds(pilot, INT32_MAX, 0); });
  f.h.frames(1);
  const int32_t score = pilot->score;
  ObjectRef watch;
  watch.setTarget(cannon);
  f.kill(cannon, f.ship(0));
  f.h.frames(1);
  EXPECT_EQ(watch.get(), nullptr);
  for (size_t k = 0; k < gcs.size(); ++k) {
    EXPECT_EQ(wavetest::childrenOf<OxaBase>(gcs[k]->enemyShotLayer).size(), 0u) << "peer " << k;
    EXPECT_TRUE(wavetest::childrenOf<BossEggCannonB>(gcs[k]->enemyLayer).empty()) << "peer " << k;
    EXPECT_TRUE(wavetest::childrenOf<ViruvorAlt>(gcs[k]->enemyLayer).empty()) << "peer " << k;
    EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4B>(gcs[k]->enemyLayer).empty()) << "peer " << k;
  }
  EXPECT_TRUE(f.runToState(GameController::WAVE_WON, 300)) << "the wave is won once the cannon is gone";
  // The cannon's points, and as the last wave is won those of the lives and missiles left.
  const int32_t factor[] = {1, 3, 9};
  EXPECT_EQ(pilot->score - score,
            BossEggCannonB::POINTS * factor[f.gc->difficulty] + pilot->lives * 25000 + pilot->missiles * 10000);
  bosswavetest::settleAfterTheFight(f);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

}  // namespace

TEST(EggCannonLastWavePeers, WaveOneHundredNineteenThroughEveryStageToTheCannonsDeath) {
  for (const uint32_t seed : {0x5eed0119u, 20261231u}) {
    SCOPED_TRACE(seed);
    playLastWave(seed);
  }
}

// In a local game the ship calls out to the cannon as it comes; a networked game says nothing.
TEST(EggCannonLastWaveScript, TheShipsLineInALocalGameOnly) {
  wavetest::expectTheShipsLinesInALocalGameOnly({.wave = 119, .start = tid::BUBBLEEGGCANNONB, .texts = [] {
    EXPECT_NE(wavetest::said(tid::BUBBLEEGGCANNONB).find("pea-shooter"), std::string::npos);
  }});
}

namespace wavetest {

using LastCannonWaveProbe = CountingProbe<WaveBossEggCannon, 0x7e570119u>;

}  // namespace wavetest

TEST(EggCannonLastWaveMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveBossEggCannonStartWaveRPC", "WaveBossEggCannonCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveBossEggCannon"});
}

namespace {
using LastCannonWaveHostileTest = wavetest::ProbeHostileCallTest<wavetest::LastCannonWaveProbe>;
}  // namespace

TEST_F(LastCannonWaveHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveBossEggCannonStartWaveRPC", "WaveBossEggCannonCreateWaveRPC"});
}
