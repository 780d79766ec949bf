#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletNeutron.h"
#include "game/weapons/ShotTestSupport.h"
#include "game/weapons/WeaponNeutron.h"

using armedtest::ArmedSession;
using sessiontest::TestGameObject;
using Place = WeaponNeutron::BulletPlace;
using weapontest::expectPlaces;
using weapontest::fireOnce;
using weapontest::launchAlone;
using weapontest::newShots;
using weapontest::playerShotIds;
using weapontest::setWeapon;
using weapontest::startOf;

namespace {

constexpr int32_t NEUTRON = 1;

struct Kind {
  int32_t damage;
  float hitRadius, speed;
};
constexpr Kind KINDS[] = {{175, 3.0f, 512.0f}, {300, 5.0f, 544.0f}, {500, 8.0f, 576.0f}};

}  // namespace

// The bullets of a shot in the order they are made: kind, forward and lateral offset. Only
// level 2 has no bullet on the axis; from level 8 the axis bullet starts 5 ahead; from 20 the
// outer pair is of the strongest kind and 26 out instead of 24.
TEST(NeutronGunLevels, BulletsOfAShotByLevel) {
  const std::vector<Place> ten = {{2, 5, 0}, {2, -5, -14}, {2, -5, 14}, {1, -10, -24}, {1, -10, 24}};
  const std::vector<Place> wide = {{2, 5, 0}, {2, -5, -14}, {2, -5, 14}, {2, -10, -26}, {2, -10, 26}};
  const struct {
    int32_t level;
    std::vector<Place> bullets;
  } cases[] = {
      {-3, {}},
      {0, {{0, 0, 0}}},
      {1, {{1, 0, 0}}},
      {2, {{0, -5, -10}, {0, -5, 10}}},
      {3, {{1, 0, 0}, {0, -5, -14}, {0, -5, 14}}},
      {4, {{0, 0, 0}, {1, -5, -14}, {1, -5, 14}}},
      {5, {{1, 0, 0}, {1, -5, -14}, {1, -5, 14}}},
      {6, {{2, 0, 0}, {1, -5, -14}, {1, -5, 14}}},
      {7, {{1, 0, 0}, {2, -5, -14}, {2, -5, 14}}},
      {8, {{2, 5, 0}, {1, -5, -14}, {1, -5, 14}, {0, -10, -24}, {0, -10, 24}}},
      {9, {{2, 5, 0}, {1, -5, -14}, {1, -5, 14}, {1, -10, -24}, {1, -10, 24}}},
      {10, ten},
      {19, ten},
      {20, wide},
      {41, wide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_NO_FATAL_FAILURE(expectPlaces(WeaponNeutron::shotPattern(c.level), c.bullets));
  }
}

// One shot on every peer: the level's bullets in order under the same ids, each of its kind
// (damage, kind 8, radius, speed), owned by the player, started around the muzzle in the gun's
// frame and flying along the line of fire, one frame later. The ship is kicked back at every
// level, one without bullets too; period and heat cost are the type's at every level.
TEST(NeutronGunFire, ShotMakesTheLevelsBulletsOnEveryPeer) {
  for (int32_t level : {0, 2, 3, 8, 20, -1}) {
    SCOPED_TRACE(level);
    ArmedSession s(2, false);
    setWeapon(s, NEUTRON, level);
    const Vector3 muzzle(-48, 16, 0);
    const float angle = 1.5f;
    const std::vector<Bullet*> made = weapontest::bulletsOfOneShot(s, muzzle, angle);
    const std::vector<Place> pattern = WeaponNeutron::shotPattern(level);
    ASSERT_EQ(made.size(), pattern.size());
    for (size_t i = 0; i < made.size(); ++i) {
      const Kind& k = KINDS[pattern[i].bulletLevel];
      const Vector3 start = startOf(muzzle, angle, pattern[i]);
      const float step = k.speed * 0.01f;
      for (NetRole* role : s.roles()) {
        SCOPED_TRACE(role->isServer() ? "server" : "client");
        auto* b = dynamic_cast<BulletNeutron*>(s.on(*role, made[i]));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(dynamic_cast<BulletNeutronLevel1*>(b) != nullptr, pattern[i].bulletLevel == 1) << i;
        EXPECT_EQ(dynamic_cast<BulletNeutronLevel2*>(b) != nullptr, pattern[i].bulletLevel == 2) << i;
        EXPECT_EQ(b->damage, k.damage) << i;
        EXPECT_EQ(b->damageKind, 8) << i;
        EXPECT_EQ(b->hitRadius, k.hitRadius) << i;
        EXPECT_EQ(b->speed, k.speed) << i;
        EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
        EXPECT_NEAR(b->angle, angle, 1e-6f) << i;
        EXPECT_NEAR(b->rotation.z, angle, 1e-6f) << i;
        EXPECT_NEAR(b->position.x, start.x + step * std::cos(angle), 0.05f) << i;
        EXPECT_NEAR(b->position.y, start.y + step * std::sin(angle), 0.05f) << i;
      }
    }
    ASSERT_NO_FATAL_FAILURE(weapontest::expectGunOnEveryPeer<WeaponNeutron>(s, NEUTRON, 0.35, 0.15f, -16.0f));
    s.h.run(2.0);
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A sphere of radius 10 whose centre the bullet passes 17.9 units off is hit by the strongest
// kind (radius 8) only; each kind reaches as far as 10 plus its own radius. The bullet flies at
// a constant speed, so the sphere sits where a frame's position falls.
TEST(NeutronBulletHit, EachKindReachesItsOwnRadius) {
  const struct {
    int kind;
    float beside;
    bool hit;
  } cases[] = {{2, 17.9f, true}, {0, 17.9f, false}, {1, 17.9f, false}, {1, 14.5f, true}, {0, 12.5f, true},
               {0, 13.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " beside " << c.beside);
    ArmedSession s(1, false);
    const float y = 10.0f * KINDS[c.kind].speed * 0.01f;
    TestGameObject* target = nullptr;
    s.h.asServer([&] {
      target = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, {c.beside, y, 0}, {{0, 0, 10}});
    });
    s.h.frames(2);
    BulletNeutron* bullet = launchAlone(s, WeaponNeutron::makeBullet, c.kind, {0, 0, 0}, weapontest::HALF_PI);
    const auto uid = static_cast<uint32_t>(bullet->objectUID);
    s.h.run(1.0);
    for (NetRole* role : s.roles()) {
      TestGameObject* hit = s.on(*role, target);
      ASSERT_EQ(hit->damages.size(), c.hit ? 1u : 0u);
      if (c.hit) {
        EXPECT_EQ(hit->damages[0].damage, KINDS[c.kind].damage);
        EXPECT_EQ(hit->damages[0].kind, 8);
        EXPECT_EQ(hit->damages[0].attackerUID, static_cast<int32_t>(uid));
      }
      EXPECT_EQ(role->findObject(uid), nullptr);
      EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, c.hit ? 1 : 0);
    }
    s.h.run(1.0);  // the clients' hit particles fade
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// Two enemy spheres that the bullet touches in the same frame: only the first in the list is
// hit, and the bullet is gone with that hit.
TEST(NeutronBulletHit, OfTwoTouchedSpheresTheFirstListedTakesTheHit) {
  ArmedSession s(2, false);
  TestGameObject* first = nullptr;
  TestGameObject* second = nullptr;
  s.h.asServer([&] {
    OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
    first = TestGameObject::spawn(layer, true, {-4, 120, 0}, {{0, 0, 12}});
    second = TestGameObject::spawn(layer, true, {4, 120, 0}, {{0, 0, 12}});
  });
  s.h.frames(2);
  launchAlone(s, WeaponNeutron::makeBullet, 2, {0, 0, 0}, weapontest::HALF_PI);
  s.h.run(1.0);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.on(*role, first)->damages.size(), 1u);
    EXPECT_TRUE(s.on(*role, second)->damages.empty());
  }
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// What one shot of each level deals to an enemy that resists the neutron's kind, at
// difficulty 1 with two players: each bullet's damage x 0.85 / 2 / 1.3 in float arithmetic,
// truncated on its own, the shot's bullets summed (175 gives 57, 300 gives 98, 500 gives 163).
// The same on every peer, and on the player's damage counter.
TEST(NeutronGunDamage, ShotDamageByLevelAgainstAResistantEnemy) {
  const struct {
    int32_t level, dealt;
  } cases[] = {{-1, 0},   {0, 57},   {1, 98},   {2, 114},  {3, 212},  {4, 253},  {5, 294},  {6, 359},
               {7, 424},  {8, 473},  {9, 555},  {10, 685}, {19, 685}, {20, 815}, {27, 815}};
  ArmedSession s(2, false);
  enemytest::TestEnemy* enemy = weapontest::sturdyEnemy(s, {0, 150, 0}, 60);
  s.h.frames(2);
  for (NetRole* role : s.roles()) {
    s.on(*role, enemy)->resistantKinds = 8;
    s.controllerOf(*role)->difficulty = 1;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    setWeapon(s, NEUTRON, c.level);
    std::vector<int32_t> hitPoints, counters;
    for (NetRole* role : s.roles()) {
      hitPoints.push_back(s.on(*role, enemy)->hitPoints);
      counters.push_back(s.on(*role, s.records()[0])->pendingDamage);
    }
    fireOnce(s, {0, 0, 0}, weapontest::HALF_PI);
    s.h.run(0.5);
    for (size_t r = 0; r < s.roles().size(); ++r) {
      NetRole* role = s.roles()[r];
      EXPECT_EQ(hitPoints[r] - s.on(*role, enemy)->hitPoints, c.dealt) << r;
      EXPECT_EQ(s.on(*role, s.records()[0])->pendingDamage - counters[r], c.dealt) << r;
    }
  }
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}
