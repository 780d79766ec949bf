// The rocket: it explodes on the first enemy sphere it touches with 5000 of its own, clears
// every enemy shot (and nothing else), and leaves a player's shockwave; off the view it goes
// without a blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ProjectileSession.h"
#include "game/projectiles/BulletRocket.h"

using weapontest::ProjectileSession;
using weapontest::TestGameObject;

namespace {

constexpr float UP = lifetest::HALF_PI;
constexpr float SATELLITE_SPEED = 100.0f;

int rocketHits(const std::vector<int32_t>& taken) {
  return static_cast<int>(std::count(taken.begin(), taken.end(), 5000));
}

}  // namespace

// Two spheres that the rocket touches in the same frame: only the first in list order takes
// its 5000, whether or not a player fired it (a player's wave strikes both afterwards).
TEST(Rocket, HitsOnlyTheFirstOfTwoSpheres) {
  for (bool bOwned : {false, true}) {
    SCOPED_TRACE(bOwned ? "player's rocket" : "ownerless rocket");
    ProjectileSession s;
    TestGameObject* first = s.enemy(Vector3(0, -95, 0));
    TestGameObject* second = s.enemy(Vector3(5, -95, 0));
    BulletRocket* rocket =
        s.fire<BulletRocket>(bOwned ? s.records()[0] : nullptr, Vector3(0, -100, 0), UP, SATELLITE_SPEED);
    const auto id = static_cast<uint32_t>(rocket->objectUID);
    s.h.run(2.2);
    EXPECT_TRUE(s.goneEverywhere(id));
    const std::vector<int32_t> firstTook = s.damagesEverywhere(first);
    const std::vector<int32_t> secondTook = s.damagesEverywhere(second);
    EXPECT_EQ(rocketHits(firstTook), 1);
    EXPECT_EQ(rocketHits(secondTook), 0);
    EXPECT_EQ(firstTook.size(), bOwned ? 2u : 1u);
    EXPECT_EQ(secondTook.size(), bOwned ? 1u : 0u);
    for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, first)->damages[0].kind, 2);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The blast clears every enemy shot on the field, however far, on every peer; the pick-ups,
// the other layers' objects and the clients' local effects stay. A player's rocket leaves its
// wave: 1000 units, 1000 falling to 100 over two seconds, kind 2, the player's.
TEST(Rocket, ClearsEnemyShotsAndNothingElse) {
  ProjectileSession s;
  TestGameObject* target = s.enemy(Vector3(0, 0, 0));
  const std::vector<TestGameObject*> shots{s.thingIn(&GameController::enemyShotLayer, Vector3(-300, 200, 0)),
                                           s.thingIn(&GameController::enemyShotLayer, Vector3(300, -250, 0))};
  std::vector<uint32_t> shotIds;
  for (TestGameObject* o : shots) shotIds.push_back(static_cast<uint32_t>(o->objectUID));
  TestGameObject* pickUp = s.thingIn(&GameController::collectibleLayer, Vector3(100, 100, 0));
  TestGameObject* low = s.thingIn(&GameController::lowerEnemyLayer, Vector3(-100, 100, 0));
  std::vector<Renderable*> effects;
  for (auto& c : s.h.clients)
    for (OxaBase* layer : {s.controllerOf(*c)->effectLayer, s.controllerOf(*c)->topEffectLayer}) {
      auto* smoke = new Renderable();
      BasicLink::append(smoke, layer);
      effects.push_back(smoke);
    }
  PlayerInfo* owner = s.records()[1];
  BulletRocket* rocket = s.fire<BulletRocket>(owner, Vector3(0, -100, 0), UP, SATELLITE_SPEED);
  const auto id = static_cast<uint32_t>(rocket->objectUID);
  for (int f = 0; f < 150 && s.h.server->findObject(id); ++f) s.h.frame();
  s.h.frames(2);
  EXPECT_TRUE(s.goneEverywhere(id));
  for (uint32_t shot : shotIds) EXPECT_TRUE(s.goneEverywhere(shot));
  EXPECT_TRUE(s.aliveEverywhere(pickUp));
  EXPECT_TRUE(s.aliveEverywhere(low));
  size_t kept = 0;
  for (auto& c : s.h.clients)
    for (OxaBase* layer : {s.controllerOf(*c)->effectLayer, s.controllerOf(*c)->topEffectLayer})
      for (ChildIterator it(layer); !it.bEnd; it.advance())
        kept += static_cast<size_t>(std::count(effects.begin(), effects.end(), it.current));
  EXPECT_EQ(kept, effects.size());
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    const std::vector<Shockwave*> waves = s.waves(*role);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0]->playerOwner.get(), s.on(*role, owner));
    EXPECT_EQ(waves[0]->maxRadius, 1000.0f);
    EXPECT_EQ(waves[0]->damageStart, 1000);
    EXPECT_EQ(waves[0]->damageEnd, 100);
    EXPECT_EQ(waves[0]->damageKind, 2);
    EXPECT_EQ(waves[0]->growthRate, 0.5);
  }
  EXPECT_EQ(rocketHits(s.damagesEverywhere(target)), 1);
  s.h.run(2.1);
  EXPECT_TRUE(s.waves(*s.h.server).empty()) << "the wave lives two seconds";
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Without an owner the rocket still deals its 5000 and clears the enemy shots, but leaves no
// wave: a neighbour is never struck.
TEST(Rocket, OwnerlessMakesNoShockwave) {
  ProjectileSession s;
  TestGameObject* target = s.enemy(Vector3(0, 0, 0));
  TestGameObject* neighbour = s.enemy(Vector3(100, 0, 0));
  TestGameObject* shot = s.thingIn(&GameController::enemyShotLayer, Vector3(-200, 200, 0));
  const auto shotId = static_cast<uint32_t>(shot->objectUID);
  BulletRocket* rocket = s.fire<BulletRocket>(nullptr, Vector3(0, -100, 0), UP, SATELLITE_SPEED);
  const auto id = static_cast<uint32_t>(rocket->objectUID);
  size_t wavesSeen = 0;
  for (int f = 0; f < 300; ++f) {
    s.h.frame();
    wavesSeen += s.waves(*s.h.server).size();
  }
  EXPECT_TRUE(s.goneEverywhere(id));
  EXPECT_TRUE(s.goneEverywhere(shotId));
  EXPECT_EQ(wavesSeen, 0u);
  EXPECT_EQ(s.damagesEverywhere(target), std::vector<int32_t>{5000});
  EXPECT_EQ(s.damagesEverywhere(neighbour), std::vector<int32_t>{});
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// A rocket that meets nothing leaves the view and is gone without a blast: the enemy shots
// stay. On the way every frame of its animation shows on a client, the last one included.
TEST(Rocket, LeavesTheViewWithoutABlast) {
  ProjectileSession s;
  TestGameObject* shot = s.thingIn(&GameController::enemyShotLayer, Vector3(-200, 200, 0));
  BulletRocket* rocket = s.fire<BulletRocket>(s.records()[0], Vector3(0, 150, 0), UP, SATELLITE_SPEED);
  const auto id = static_cast<uint32_t>(rocket->objectUID);
  s.h.frame();
  std::set<Skin*> shown;
  for (int f = 0; f < 300 && s.h.server->findObject(id); ++f) {
    s.h.frame();
    if (auto* copy = dynamic_cast<BulletRocket*>(s.h.clients[0]->findObject(id))) shown.insert(copy->pSkin);
  }
  s.h.frames(2);
  EXPECT_TRUE(s.goneEverywhere(id));
  EXPECT_TRUE(s.aliveEverywhere(shot));
  EXPECT_TRUE(s.waves(*s.h.server).empty());
  EXPECT_EQ(shown.size(), static_cast<size_t>(s.h.media->frames("satelliteRocket")));
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}
