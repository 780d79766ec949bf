// The flame: a 400-unit run in half a second whose bite weakens and reach widens as it goes;
// one damage pass every 0.045 s burns every enemy in reach and ends it; enemy shots in reach
// burn every frame, and nothing else does.
#include <gtest/gtest.h>

#include <vector>

#include "ProjectileSession.h"
#include "engine/core/Oxa.h"
#include "engine/media/Skin.h"
#include "game/projectiles/BulletFlamethrower.h"

using weapontest::ProjectileSession;
using weapontest::TestGameObject;

namespace {
constexpr float UP = lifetest::HALF_PI;
}  // namespace

// The first pass comes when the server's frame time has reached 0.045 s: after one frame of
// 0.045 s the flame is 0.09 of its way and bites 646 (700 - 600 x 0.09 in single precision,
// where double arithmetic would truncate to 645); half way 400; at the end 100. Every peer
// applies the bite the server sets, and the flame is gone after the pass that hit.
TEST(FlameBite, DamageOfThePassByProgress) {
  const struct {
    double frame;
    Vector3 start, enemyAt;
    int32_t damage;
  } cases[] = {
      {0.045, {0, -100, 0}, {0, -64, 0}, 646},
      {0.25, {0, -200, 0}, {0, 0, 0}, 400},
      {0.5, {0, -200, 0}, {0, 200, 0}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    ProjectileSession s;
    TestGameObject* target = s.enemy(c.enemyAt);
    PlayerInfo* owner = s.records()[0];
    BulletFlamethrower* flame = s.fire<BulletFlamethrower>(owner, c.start, UP);
    const auto id = static_cast<uint32_t>(flame->objectUID);
    s.h.asServer([&] { flame->tick(0.0, c.frame); });
    s.h.frames(2);
    EXPECT_EQ(s.damagesEverywhere(target), std::vector<int32_t>{c.damage});
    for (NetRole* role : s.roles()) {
      EXPECT_EQ(s.on(*role, target)->damages[0].kind, 2);
      EXPECT_EQ(s.on(*role, target)->damages[0].attackerUID, static_cast<int32_t>(id));
    }
    EXPECT_TRUE(s.goneEverywhere(id));
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// Three enemies within the reach of one pass are all burnt by it, each once, and the flame is
// gone; an enemy farther on its way is never reached.
TEST(FlameBite, OnePassBurnsEveryEnemyInReach) {
  ProjectileSession s;
  // The first pass finds the flame at (0, -64) with a reach of 17.44.
  std::vector<TestGameObject*> inReach{s.enemy(Vector3(0, -64, 0)), s.enemy(Vector3(20, -64, 0)),
                                       s.enemy(Vector3(-15, -70, 0))};
  TestGameObject* ahead = s.enemy(Vector3(0, -20, 0));
  BulletFlamethrower* flame = s.fire<BulletFlamethrower>(s.records()[1], Vector3(0, -100, 0), UP);
  const auto id = static_cast<uint32_t>(flame->objectUID);
  s.h.asServer([&] { flame->tick(0.0, BulletFlamethrower::HIT_INTERVAL); });
  s.h.run(0.6);
  for (TestGameObject* o : inReach) EXPECT_EQ(s.damagesEverywhere(o), std::vector<int32_t>{646});
  EXPECT_EQ(s.damagesEverywhere(ahead), std::vector<int32_t>{});
  EXPECT_TRUE(s.goneEverywhere(id));
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// With no enemy about, a flame burns the enemy shots that its reach passes over, at the muzzle
// and on its way, and runs on to the end of its path. A shot beside its way and the pick-ups
// and effects it passes over stay.
TEST(FlameBite, BurnsEnemyShotsAndNothingElse) {
  ProjectileSession s;
  TestGameObject* atMuzzle = s.thingIn(&GameController::enemyShotLayer, Vector3(0, -90, 0));
  TestGameObject* onTheWay = s.thingIn(&GameController::enemyShotLayer, Vector3(0, 100, 0));
  TestGameObject* beside = s.thingIn(&GameController::enemyShotLayer, Vector3(60, 0, 0));
  TestGameObject* pickUp = s.thingIn(&GameController::collectibleLayer, Vector3(0, -50, 0));
  TestGameObject* lowEnemy = s.thingIn(&GameController::lowerEnemyLayer, Vector3(0, 20, 0));
  const auto muzzleId = static_cast<uint32_t>(atMuzzle->objectUID);
  const auto wayId = static_cast<uint32_t>(onTheWay->objectUID);
  // A local effect on every client, in each effects layer, on the way.
  std::vector<Renderable*> effects;
  for (auto& c : s.h.clients)
    for (OxaBase* layer : {s.controllerOf(*c)->effectLayer, s.controllerOf(*c)->topEffectLayer}) {
      auto* smoke = new Renderable();
      smoke->position = Vector3(0, 0, 0);
      BasicLink::append(smoke, layer);
      effects.push_back(smoke);
    }
  BulletFlamethrower* flame = s.fire<BulletFlamethrower>(s.records()[0], Vector3(0, -100, 0), UP);
  const auto id = static_cast<uint32_t>(flame->objectUID);
  s.h.frames(3);
  EXPECT_TRUE(s.goneEverywhere(muzzleId)) << "burnt at the muzzle";
  EXPECT_TRUE(s.aliveEverywhere(flame)) << "burning shots is no hit";
  s.h.run(0.6);
  EXPECT_TRUE(s.goneEverywhere(wayId));
  EXPECT_TRUE(s.goneEverywhere(id)) << "at the end of its path";
  EXPECT_TRUE(s.aliveEverywhere(beside));
  EXPECT_TRUE(s.aliveEverywhere(pickUp));
  EXPECT_TRUE(s.aliveEverywhere(lowEnemy));
  size_t kept = 0;
  for (auto& c : s.h.clients)
    for (OxaBase* layer : {s.controllerOf(*c)->effectLayer, s.controllerOf(*c)->topEffectLayer})
      for (ChildIterator it(layer); !it.bEnd; it.advance())
        for (Renderable* e : effects) kept += it.current == e;
  EXPECT_EQ(kept, effects.size());
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// In play, frame by frame: a player's flame reaches an enemy 45 units ahead in its fifth frame,
// the first with 0.045 s gone, about 0.1 of its way, and is gone after burning it.
TEST(FlameBite, PlayersFlameInPlay) {
  ProjectileSession s;
  TestGameObject* target = s.enemy(Vector3(0, -55, 0));
  PlayerInfo* owner = s.records()[0];
  BulletFlamethrower* flame = s.fire<BulletFlamethrower>(owner, Vector3(0, -100, 0), UP);
  const auto id = static_cast<uint32_t>(flame->objectUID);
  s.h.frames(4);
  EXPECT_TRUE(s.damagesEverywhere(target).empty());
  s.h.frames(3);
  const std::vector<int32_t> taken = s.damagesEverywhere(target);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_NEAR(taken[0], 640, 1);
  EXPECT_TRUE(s.goneEverywhere(id));
  for (NetRole* role : s.roles()) EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, 1);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// With the engine's reach bit (0x100) of the debug level set, a flame shows its reach as the
// debug circle scaled to its diameter, on every peer; without it the flame draws nothing.
TEST(FlameBite, DebugLevelShowsTheReach) {
  for (bool bDebug : {false, true}) {
    SCOPED_TRACE(bDebug);
    ProjectileSession s;
    const int32_t savedLevel = oxa->debugLevel;
    if (bDebug) oxa->debugLevel |= 0x100;
    BulletFlamethrower* flame = s.fire<BulletFlamethrower>(s.records()[0], Vector3(0, -100, 0), UP);
    s.h.frames(3);
    oxa->debugLevel = savedLevel;
    auto* circle = static_cast<Skin*>(s.h.resources->find("debugCircle:0", true));
    for (NetRole* role : s.roles()) {
      BulletFlamethrower* copy = s.on(*role, flame);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->pSkin, bDebug ? circle : nullptr);
      if (!bDebug) continue;
      const float reach = BulletFlamethrower::reachAt(copy->path.progress);
      EXPECT_NEAR(copy->scale.x, 2.0f * reach / circle->width, 1e-4f);
      EXPECT_GT(copy->scale.x, 2.0f * 16.0f / circle->width) << "wider than at the muzzle";
    }
    s.h.run(0.6);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}
