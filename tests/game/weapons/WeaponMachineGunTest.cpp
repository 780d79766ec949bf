#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "engine/media/Skin.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletFast.h"
#include "game/weapons/WeaponMachineGun.h"

using armedtest::ArmedSession;
using gametest::GameHarness;
using sessiontest::TestGameObject;
using Place = WeaponMachineGun::BulletPlace;

namespace {

constexpr float HALF_PI = 1.5707964f;

// The shot of a level made on the server from a muzzle and heading, as the fire call makes it.
void fireOnce(ArmedSession& s, Vector3 at, float angle) {
  s.h.asServer([&] { Weapon::fire(s.weapon(0), at, angle); });
}

void setLevel(ArmedSession& s, int32_t level) {
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, level); });
  s.h.frames(2);
}

}  // namespace

// Period and heat cost fall linearly from level 0 to level 10 and stay there; below 0 they
// stay at level 0's. A new weapon of the level has them on every peer.
TEST(MachineGunLevels, PeriodAndHeatCostByLevel) {
  const struct {
    int32_t level;
    double period;
    float cost;
  } cases[] = {{-3, 0.145, 0.07f}, {0, 0.145, 0.07f}, {1, 0.140, 0.068f}, {4, 0.125, 0.062f},
               {10, 0.095, 0.05f}, {11, 0.095, 0.05f}, {40, 0.095, 0.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_NEAR(WeaponMachineGun::firePeriodOf(c.level), c.period, 1e-6);
    EXPECT_NEAR(WeaponMachineGun::heatCostOf(c.level), c.cost, 1e-6f);
  }
  ArmedSession s(1, false);
  for (const auto& c : {cases[2], cases[4], cases[6]}) {
    setLevel(s, c.level);
    for (NetRole* role : s.roles()) {
      Weapon* w = s.on(*role, s.weapon(0));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->powerLevel, c.level);
      EXPECT_NEAR(w->firePeriod, c.period, 1e-6);
      EXPECT_NEAR(w->heatCost, c.cost, 1e-6f);
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The bullets of a shot in the order they are made: class, forward and lateral offset; the
// side spacing alternates with the shot counter's parity (a = 8 or 12, b = 16 or 20).
TEST(MachineGunLevels, BulletsOfAShotByLevel) {
  const struct {
    int32_t level;
    int32_t parity;
    std::vector<Place> bullets;
  } cases[] = {
      {-1, 0, {}},
      {0, 0, {{0, 15, 0}}},
      {0, 1, {{0, 15, 0}}},
      {1, 0, {{0, 10, 8}, {0, 10, -8}}},
      {1, 1, {{0, 10, 12}, {0, 10, -12}}},
      {2, 0, {{0, 15, 0}, {0, -15, 16}, {0, -15, -16}}},
      {2, 1, {{0, 15, 0}, {0, -15, 20}, {0, -15, -20}}},
      {3, 0, {{0, 10, 8}, {0, 10, -8}, {0, -15, 16}, {0, -15, -16}}},
      {4, 0, {{1, 10, 8}, {0, 10, -8}, {0, -15, 16}, {0, -15, -16}}},
      {6, 1, {{1, 10, 12}, {1, 10, -12}, {1, -15, 20}, {0, -15, -20}}},
      {7, 0, {{1, 10, 8}, {1, 10, -8}, {1, -15, 16}, {1, -15, -16}}},
      {8, 0, {{2, 10, 8}, {1, 10, -8}, {1, -15, 16}, {1, -15, -16}}},
      {10, 0, {{2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {1, -15, -16}}},
      {11, 0, {{2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {2, -15, -16}}},
      {19, 1, {{2, 10, 12}, {2, 10, -12}, {2, -15, 20}, {2, -15, -20}}},
      {20, 0, {{2, 15, 0}, {2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {2, -15, -16}}},
      {55, 1, {{2, 15, 0}, {2, 10, 12}, {2, 10, -12}, {2, -15, 20}, {2, -15, -20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " parity " << c.parity);
    const std::vector<Place> got = WeaponMachineGun::shotPattern(c.level, c.parity);
    ASSERT_EQ(got.size(), c.bullets.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].bulletLevel, c.bullets[i].bulletLevel) << "bullet " << i;
      EXPECT_EQ(got[i].forward, c.bullets[i].forward) << "bullet " << i;
      EXPECT_EQ(got[i].lateral, c.bullets[i].lateral) << "bullet " << i;
    }
  }
}

// One shot on every peer: the level's bullets in order under the same ids, each of its class
// (damage and kind), owned by the player, placed around the muzzle in the gun's frame and
// flying along the heading; the ship kicked back, the counter advanced. Below level 0 the
// shot has no bullet but the kick and the counter still happen.
TEST(MachineGunFire, ShotMakesTheLevelsBulletsOnEveryPeer) {
  const struct {
    int32_t level;
    size_t count;
    std::vector<int32_t> damages;
  } cases[] = {{4, 4, {100, 70, 70, 70}}, {9, 4, {150, 150, 100, 100}}, {20, 5, {150, 150, 150, 150, 150}},
               {-1, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ArmedSession s(2, false);
    setLevel(s, c.level);
    const std::set<int32_t> before = s.bulletIds(*s.h.server);
    const Vector3 muzzle(64, -32, 0);
    // Exact in half floats, so every peer fires from the same muzzle.
    fireOnce(s, muzzle, HALF_PI);
    s.h.frame();
    std::vector<BulletFast*> made;
    for (int32_t id : s.bulletIds(*s.h.server))
      if (!before.count(id)) made.push_back(dynamic_cast<BulletFast*>(s.h.server->findObject(static_cast<uint32_t>(id))));
    ASSERT_EQ(made.size(), c.count);
    const auto pattern = WeaponMachineGun::shotPattern(c.level, 0);
    const float angle = HALF_PI;
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->damage, c.damages[i]) << i;
      EXPECT_EQ(made[i]->damageKind, 64) << i;
      for (NetRole* role : s.roles()) {
        BulletFast* b = s.on(*role, made[i]);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->damage, c.damages[i]);
        EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
        EXPECT_TRUE(b->bFromPlayer);
        // The launch point, then one frame of flight along +y at 3000 units a second.
        const float forward = pattern[i].forward, lateral = pattern[i].lateral;
        const float x = muzzle.x + forward * std::cos(angle) - lateral * std::sin(angle);
        const float y = muzzle.y + forward * std::sin(angle) + lateral * std::cos(angle);
        EXPECT_NEAR(b->position.x, x, 0.1f);
        EXPECT_NEAR(b->position.y, y + 3000.0f * GameHarness::FRAME, 0.5f);
        EXPECT_NEAR(b->velocity.y, 3000.0f, 2.0f);
      }
    }
    for (NetRole* role : s.roles()) {
      auto* gun = dynamic_cast<WeaponMachineGun*>(s.on(*role, s.weapon(0)));
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->shotCount, 1);
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, -8.0f);
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.rate, 4.0f);
    }
    s.h.run(1.0);  // the bullets leave the field, the flares fade
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A player's bullet hits the nearest enemy sphere on its streak's front, once, on every
// peer: the damage and kind of its class at the contact point, the shot and the hit counted,
// the damage on the player's counter. The front stops at the contact; the bullet goes once its
// rear has passed it, and the sphere behind is never hit.
TEST(FastBulletHit, NearestSphereOnTheStreakTakesOneHit) {
  ArmedSession s(2, false);
  TestGameObject* front = nullptr;
  TestGameObject* behind = nullptr;
  s.h.asServer([&] {
    GameController* gc = s.controllerOf(*s.h.server);
    behind = TestGameObject::spawn(gc->enemyLayer, true, {0, 260, 0}, {{0, 0, 20}});
    front = TestGameObject::spawn(gc->enemyLayer, true, {0, 200, 0}, {{0, 0, 20}});
  });
  s.h.frames(2);
  const std::set<int32_t> before = s.bulletIds(*s.h.server);
  fireOnce(s, {0, 0, 0}, HALF_PI);
  s.h.frame();
  std::set<int32_t> made;
  for (int32_t id : s.bulletIds(*s.h.server))
    if (!before.count(id)) made.insert(id);
  ASSERT_EQ(made.size(), 1u);
  const auto uid = static_cast<uint32_t>(*made.begin());
  auto* bullet = dynamic_cast<BulletFast*>(s.h.server->findObject(uid));
  ASSERT_NE(bullet, nullptr);
  // It reaches the sphere's edge (y 180) from its launch point (y 15) within a few frames.
  for (int f = 0; f < 10 && !bullet->bHasHit; ++f) s.h.frame();
  ASSERT_TRUE(bullet->bHasHit);
  s.h.frame();
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    TestGameObject* hit = s.on(*role, front);
    ASSERT_EQ(hit->damages.size(), 1u);
    EXPECT_EQ(hit->damages[0].damage, 70);
    EXPECT_EQ(hit->damages[0].kind, 64);
    EXPECT_NEAR(hit->damages[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(hit->damages[0].y, 180.0f, 0.5f);
    EXPECT_EQ(hit->damages[0].attackerUID, static_cast<int32_t>(uid));
    EXPECT_TRUE(s.on(*role, behind)->damages.empty());
    if (auto* copy = dynamic_cast<BulletFast*>(role->findObject(uid))) {
      EXPECT_NEAR(copy->stopDistance, 165.0f, 0.5f);
    }
    GameController* gc = s.controllerOf(*role);
    EXPECT_EQ(gc->waveStats.shotsFired, 1);
    EXPECT_EQ(gc->waveStats.shotsImpacted, 1);
    EXPECT_EQ(s.on(*role, s.records()[0])->pendingDamage, 70);
  }
  // Drawn as long as its frame is wide, it is gone once it has flown 165 and that length.
  const float removeAt = 165.0f + s.h.media->frame("bulletMachineGun", 0)->width;
  while (s.h.server->findObject(uid)) {
    const float travelled = bullet->travelled;
    s.h.frame();
    if (s.h.server->findObject(uid)) {
      EXPECT_LE(travelled, removeAt);
    }
  }
  s.h.frames(2);
  for (auto& c : s.h.clients) EXPECT_EQ(c->findObject(uid), nullptr);
  s.h.run(1.0);
  EXPECT_TRUE(s.on(*s.h.clients[0], behind)->damages.empty());
  EXPECT_EQ(s.h.divergence(), "");
}

// The streak's cuts in sprite pixels: it grows out of the muzzle over its own length and its
// front vanishes into the stop point; both cuts stay within the sprite.
TEST(FastBulletStreak, GrowsOutOfTheMuzzleAndVanishesIntoTheStop) {
  ArmedSession s(1, false);
  auto* b = new BulletMachineGunLevel0();
  const float w = s.h.media->frame("bulletMachineGun", 0)->width;
  const struct {
    float travelled, stop, rear, front;
  } cases[] = {{0, BulletFast::NO_STOP, w, 0},  {8, BulletFast::NO_STOP, w - 8, 0}, {40, BulletFast::NO_STOP, 0, 0},
               {100, 90, 0, 10},                {200, 90, 0, w}};
  for (const auto& c : cases) {
    b->travelled = c.travelled;
    b->stopDistance = c.stop;
    EXPECT_FLOAT_EQ(b->rearCut(), c.rear) << c.travelled;
    EXPECT_FLOAT_EQ(b->frontCut(), c.front) << c.travelled;
  }
  // The gatling's bullets are drawn whole from the start.
  auto* g = new BulletGatling();
  g->travelled = 1;
  EXPECT_FLOAT_EQ(g->rearCut(), 0.0f);
  delete b;
  delete g;
}

// Spheres a player's bullet passes: an intangible owner's and a disabled one; of two at the
// same distance the one earlier in the list takes the hit.
TEST(FastBulletHit, SkipsWhatCannotBeHitAndTiesGoToTheEarlierSphere) {
  const struct {
    const char* name;
    std::function<void(TestGameObject*)> make;
    float x;
    bool hit;
  } cases[] = {
      {"plain", [](TestGameObject*) {}, 0, true},
      {"intangible", [](TestGameObject* o) { GameObject::setIntangible(o, true); }, 0, false},
      {"disabled",
       [](TestGameObject* o) { HitSphere::setEnabled(static_cast<HitSphere*>(o->hitSpheres.getFirstChild()), false); },
       0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArmedSession s(1, false);
    TestGameObject* target = nullptr;
    s.h.asServer([&] {
      target = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, {c.x, 150, 0}, {{0, 0, 20}});
    });
    s.h.frames(2);
    s.h.asServer([&] { c.make(target); });
    s.h.frames(2);
    fireOnce(s, {0, 0, 0}, HALF_PI);
    s.h.run(0.5);
    for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, target)->damages.size(), c.hit ? 1u : 0u);
    EXPECT_EQ(s.h.divergence(), "");
  }
  // Two spheres side by side across the path: the same contact distance, the first listed
  // wins. Along +x the flight is exact in half floats, so the distances are equal.
  ArmedSession s(1, false);
  TestGameObject* first = nullptr;
  TestGameObject* second = nullptr;
  s.h.asServer([&] {
    OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
    first = TestGameObject::spawn(layer, true, {150, 10, 0}, {{0, 0, 20}});
    second = TestGameObject::spawn(layer, true, {150, -10, 0}, {{0, 0, 20}});
  });
  s.h.frames(2);
  fireOnce(s, {0, 0, 0}, 0.0f);
  s.h.run(0.5);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.on(*role, first)->damages.size(), 1u);
    EXPECT_TRUE(s.on(*role, second)->damages.empty());
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// An enemy's fast bullet (the egg cannon's red laser, no owner) searches the players' spheres
// and counts nothing in the statistics; made on the server outside a call of every peer, it is
// announced to the clients and flies there too.
TEST(FastBulletHit, BulletWithoutOwnerHitsThePlayersSideAndCountsNothing) {
  ArmedSession s(1, false);
  TestGameObject* shipSide = nullptr;
  TestGameObject* enemy = nullptr;
  s.h.asServer([&] {
    GameController* gc = s.controllerOf(*s.h.server);
    enemy = TestGameObject::spawn(gc->enemyLayer, true, {0, 60, 0}, {{0, 0, 20}});
    shipSide = TestGameObject::spawn(gc->enemyLayer, false, {0, -100, 0}, {{0, 0, 20}});
  });
  s.h.frames(2);
  BulletThickLaserRed* laser = nullptr;
  s.h.asServer([&] {
    laser = new BulletThickLaserRed();
    s.h.server->registerObject(laser);
    BulletFast::launch(laser, nullptr, {0, 150, 0}, -HALF_PI, 800.0f);
    OxaBase::netCallPostReplicate(laser);
    OxaBase::netCallPostSpawn(laser);
    OxaBase::netAddChild(s.controllerOf(*s.h.server)->enemyShotLayer, laser);
  });
  s.h.run(0.6);
  for (NetRole* role : s.roles()) {
    EXPECT_TRUE(s.on(*role, enemy)->damages.empty());
    ASSERT_EQ(s.on(*role, shipSide)->damages.size(), 1u);
    EXPECT_EQ(s.on(*role, shipSide)->damages[0].damage, 1);
    EXPECT_EQ(s.on(*role, shipSide)->damages[0].kind, 0);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsFired, 0);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, 0);
  }
  s.h.run(2.0);
  EXPECT_EQ(s.h.divergence(), "");
}
