// The crab boss: its panels by damage stage and the stages' thresholds; on a server and two
// clients the drops of every stage, the death that clears the shots and gives the points, the
// three variants' attack cycles (18, 19 and 42 seconds) and hit points; and state copies no
// honest server sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/crab/BossCrabA.h"
#include "game/bosses/crab/BossCrabB.h"
#include "game/bosses/crab/BossCrabC.h"
#include "game/bosses/crab/CrabTentacleLaser.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyDamageStage.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/projectiles/Bullet.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/session/EnemyServices.h"

using wavetest::WaveField;

namespace {

template <class T>
T* makeCrab(WaveField& f) {
  return f.spawnEnemy<T>([](T* c) { T::construct(c); });
}

// Damage through the body's sphere from a player's ship, as a shot deals it.
void hit(WaveField& f, BossCrab* crab, int32_t damage, GameObject* attacker) {
  auto* sphere = static_cast<HitSphere*>(crab->hitSpheres.getFirstChild());
  f.h.asServer([&] { HitSphere::damageOwner(sphere, attacker, damage, 0, crab->position.x, crab->position.y, 0); });
  f.h.frames(1);
}

template <class T>
int countIn(OxaBase* layer) {
  return int(wavetest::childrenOf<T>(layer).size());
}

}  // namespace

// The stage falls through its thresholds at 40,000, 30,000, 20,000 and 10,000 of 50,000; panel
// 3 breaks at stage 1, 2 at 2, 1 at 3 and 4 at 4; odd stages drop a power-up, even ones a gift.
TEST(BossCrab, StagesPanelsAndDrops) {
  struct Stage {
    int32_t hitPoints, stage;
  } stages[] = {{50000, 0}, {40001, 0}, {40000, 1}, {30001, 1}, {30000, 2}, {20000, 3}, {10000, 4}, {1, 4}};
  for (const Stage& s : stages) EXPECT_EQ(EnemyDamageStage::stageFor(s.hitPoints, 50000, BossCrab::STAGES), s.stage) << s.hitPoints;
  struct Panel {
    int layer;
    int frames[5];  // by stage 0 to 4
  } panels[] = {{1, {1, 1, 1, 5, 5}}, {2, {2, 2, 6, 6, 6}}, {3, {3, 7, 7, 7, 7}}, {4, {4, 4, 4, 4, 8}}};
  for (const Panel& p : panels)
    for (int32_t stage = 0; stage < 5; ++stage) EXPECT_EQ(BossCrab::layerFrame(p.layer, stage), p.frames[stage]) << p.layer << "@" << stage;
  EXPECT_EQ(BossCrab::layerFrame(0, 4), 0) << "the body never changes";
  for (int32_t stage : {1, 3}) EXPECT_FALSE(BossCrab::dropsGift(stage));
  for (int32_t stage : {2, 4}) EXPECT_TRUE(BossCrab::dropsGift(stage));
}

// Crab A on the peers: hit points 50,000 in the destruction total; each threshold crossed drops
// a power-up, a gift, a power-up and a gift in turn and breaks its panel on every peer; the death
// clears every enemy shot, drops 10 coins (its power-up is over the cap outside a boss wave;
// the wave's test sees it), gives the killer 80,000 points and
// takes the arms with it.
TEST(BossCrabPeers, DropsAtEachStageAndDiesWithItsArms) {
  WaveField f(2);
  gameState->settings.detail = 0;
  f.giveShips();
  PlayerInfo* killer = f.players()[0];
  auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
  auto* crab = makeCrab<BossCrabA>(f);
  for (BossCrabA* copy : f.copies(crab)) {
    EXPECT_EQ(copy->hitPoints, 50000);
    EXPECT_EQ(copy->maxHitPoints, 50000);
    EXPECT_EQ(BasicLink::count(copy), 4) << "four arms";
  }
  f.h.asServer([&] { EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED), 50000); });
  f.h.run(3.0);  // the glide down
  const int32_t damageToStage[] = {10000, 10000, 10000, 10000};
  int powerups = 0, gifts = 0;
  for (int i = 0; i < 4; ++i) {
    // The damage rule divides by the players: deal what takes the crab to the threshold.
    const int32_t before = crab->hitPoints;
    int32_t dealt = 0;
    for (int k = 0; k < 200 && crab->hitPoints > 50000 - 10000 * (i + 1); ++k) {
      const int32_t need = crab->hitPoints - (50000 - 10000 * (i + 1));
      hit(f, crab, need + 1, ship);
      dealt = before - crab->hitPoints;
    }
    EXPECT_GE(dealt, damageToStage[i]) << i;
    (BossCrab::dropsGift(i + 1) ? gifts : powerups)++;
    f.h.frames(2);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(countIn<CollectiblePowerup>(gc->collectibleLayer), powerups) << "stage " << i + 1;
      EXPECT_EQ(countIn<CollectibleGift>(gc->collectibleLayer), gifts) << "stage " << i + 1;
    }
    for (BossCrabA* copy : f.copies(crab)) {
      EXPECT_EQ(copy->damageStage, i + 1);
      for (int layer = 1; layer < 5; ++layer)
        EXPECT_EQ(copy->bodyLayers[size_t(layer)].pSkin, findSkin(("bossCrabBody:" + std::to_string(BossCrab::layerFrame(layer, i + 1))).c_str()));
    }
  }
  f.h.run(8.0);  // arms throw: shots in flight
  const int32_t scoreBefore = killer->score;
  const auto id = static_cast<uint32_t>(crab->objectUID);
  std::vector<uint32_t> arms;
  for (BasicLink* l = crab->firstChild; l; l = l->next) arms.push_back(uint32_t(static_cast<OxaBase*>(l)->objectUID));
  hit(f, crab, 10000000, ship);
  f.h.frames(2);
  for (NetRole* role : f.roles()) {
    EXPECT_EQ(role->findObject(id), nullptr);
    for (uint32_t a : arms) EXPECT_EQ(role->findObject(a), nullptr) << "the arms go with the crab";
  }
  const std::vector<GameController*> gcs = f.controllers();
  for (size_t i = 0; i < gcs.size(); ++i) {
    GameController* gc = gcs[i];
    EXPECT_EQ(countIn<Bullet>(gc->enemyShotLayer), 0) << "every enemy shot cleared";
    EXPECT_EQ(countIn<CollectibleCoin>(gc->collectibleLayer), 10);
  }
  EXPECT_EQ(killer->score - scoreBefore, 80000 * (f.gc->difficulty == 0 ? 1 : f.gc->difficulty == 1 ? 3 : 9));
  f.settle();
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The cycles: A enters stage 1 two seconds after its construction and then alternates 14 s and
// 4 s (18 s a cycle); B and C start after a second, B's nine stages take 19 s and C's ten 42 s.
// Every peer enters each stage; the hit points and the arms are the variant's.
TEST(BossCrabPeers, CyclesOfTheThreeVariants) {
  struct Case {
    const char* what;
    double start, cycle;
    int32_t stages, hitPoints, arms;
  } cases[] = {{"A", 2.0, 18.0, 2, 50000, 4}, {"B", 1.0, 19.0, 9, 175000, 4}, {"C", 1.0, 42.0, 10, 200000, 6}};
  for (const Case& c : cases) {
    WaveField f(2);
    gameState->settings.detail = 0;
    f.giveShips();
    BossCrab* crab = c.what[0] == 'A' ? static_cast<BossCrab*>(makeCrab<BossCrabA>(f))
                     : c.what[0] == 'B' ? static_cast<BossCrab*>(makeCrab<BossCrabB>(f))
                                        : static_cast<BossCrab*>(makeCrab<BossCrabC>(f));
    EXPECT_EQ(crab->hitPoints, c.hitPoints) << c.what;
    EXPECT_EQ(BasicLink::count(crab), c.arms) << c.what;
    std::vector<std::pair<int32_t, double>> changes;
    int32_t last = crab->state;
    double t = f.h.frameTime;  // the construction's frame
    for (int i = 0; i < int((c.start + c.cycle + 0.5) / f.h.frameTime); ++i) {
      f.h.frame();
      t += f.h.frameTime;
      if (crab->state != last) changes.push_back({last = crab->state, t});
    }
    ASSERT_EQ(int(changes.size()), c.stages + 1) << c.what;
    EXPECT_EQ(changes.front().first, 1) << c.what;
    EXPECT_NEAR(changes.front().second, c.start, 0.05) << c.what;
    EXPECT_EQ(changes.back().first, 1) << c.what << ": the cycle begins again";
    EXPECT_NEAR(changes.back().second - changes.front().second, c.cycle, 0.05) << c.what;
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].first, int32_t(i % size_t(c.stages)) + 1) << c.what << i;
    for (BossCrab* copy : f.copies(crab)) EXPECT_EQ(copy->state, 1) << c.what;
  }
}

namespace {
class BossCrabMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    crab = new BossCrabA();
    server.registerObject(crab);
    laser = new CrabTentacleLaser();
    server.registerObject(laser);
    launch = new CrabTentacleLaunch1();
    server.registerObject(launch);
  }
  BossCrabA* crab = nullptr;
  CrabTentacleLaser* laser = nullptr;
  CrabTentacleLaunch1* launch = nullptr;
};
}  // namespace

// A copy with a stage the crab has not, an arm of another class than its table names, or no
// hit points to count the stages from is refused whole; the crab keeps what it had.
TEST_F(BossCrabMessageTest, StateCopiesOutOfRangeAreRefused) {
  BossCrabA* mine = onClient(crab);
  struct Case {
    const char* what;
    int32_t state, maxHitPoints;
    OxaBase* arm;
  } cases[] = {{"unknown stage", 3, 50000, launch}, {"negative stage", -1, 50000, launch},
               {"a laser arm where a launch arm belongs", 1, 50000, laser}, {"no hit points", 1, 0, launch}};
  for (const Case& c : cases) {
    server.makeCurrent();
    crab->state = c.state;
    crab->maxHitPoints = c.maxHitPoints;
    crab->tentacles[0].setTarget(c.arm);
    Packet p;
    crab->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << c.what;
    EXPECT_EQ(mine->state, 0) << c.what;
    EXPECT_EQ(mine->tentacles[0].get(), nullptr) << c.what;
  }
  // The crab's own copies of the enemy's messages are for the server alone to send.
  for (const char* call : {"BossCrabDieRPC", "BossCrabAConstructRPC"}) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, crab);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call;
  }
}
