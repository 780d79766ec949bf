#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "game/projectiles/BulletFork.h"
#include "game/weapons/ShotTestSupport.h"
#include "game/weapons/WeaponFork.h"

using armedtest::ArmedSession;
using sessiontest::TestGameObject;
using Place = WeaponFork::BulletPlace;
using weapontest::fireOnce;
using weapontest::newShots;
using weapontest::playerShotIds;
using weapontest::setWeapon;

namespace {

constexpr int32_t FORK = 6;
constexpr double P64 = 0.0490874, P32 = 0.0981748, P16 = 0.1963495, P3_32 = 0.2945243;

// A side pair of the kind at (forward, -lateral) then (forward, +lateral), each turned
// outwards by the given turn.
void pair(std::vector<Place>& shot, int kind, float forward, float lateral, double turn) {
  shot.push_back({kind, forward, -lateral, -turn});
  shot.push_back({kind, forward, lateral, turn});
}

std::vector<Place> fan(int centre, int inner, int outer, int32_t opening, bool wide) {
  std::vector<Place> shot = {{centre, 0, 0, 0}};
  pair(shot, inner, -5, 10, (1 + opening) * P32);
  pair(shot, outer, -10, 20, (1 + opening) * P16);
  if (wide) pair(shot, 0, -15, 30, (1 + opening) * P3_32);
  return shot;
}

}  // namespace

// The fan's opening over consecutive shots: parallel, one step, two steps, one step, again.
TEST(ForkGunLevels, FanBreathesOverFourShots) {
  const int32_t openings[] = {-1, 0, 1, 0, -1, 0, 1, 0, -1};
  for (int32_t n = 0; n < 9; ++n) EXPECT_EQ(WeaponFork::fanOf(n), openings[n]) << n;
}

// The bullets of a shot by level and opening: kind, offsets and turn. The level-0 bullet
// weaves by a step of pi/64; the pairs turn outwards by (1 + opening) steps of their own.
TEST(ForkGunLevels, BulletsOfAShotByLevel) {
  const struct {
    int32_t level, opening;
    std::vector<Place> bullets;
  } cases[] = {
      {-2, 0, {}},
      {0, -1, {{0, 0, 0, -P64}}},
      {0, 0, {{0, 0, 0, 0}}},
      {0, 1, {{0, 0, 0, P64}}},
      {1, -1, {{0, 0, -7, 0}, {0, 0, 7, 0}}},
      {1, 1, {{0, 0, -7, -2 * P64}, {0, 0, 7, 2 * P64}}},
      {2, 0, {{0, 0, 0, 0}, {0, -5, -10, -P64}, {0, -5, 10, P64}}},
      {3, 1, {{0, 0, 0, 0}, {0, -5, -10, -2 * P32}, {0, -5, 10, 2 * P32}}},
      {4, 0, {{1, 0, 0, 0}, {0, -5, -10, -P32}, {0, -5, 10, P32}}},
      {5, 0, fan(0, 0, 0, 0, false)},
      {6, -1, fan(1, 0, 0, -1, false)},
      {7, 1, fan(0, 1, 0, 1, false)},
      {8, 0, fan(1, 1, 0, 0, false)},
      {9, 0, fan(0, 1, 1, 0, false)},
      {10, 1, fan(1, 1, 1, 1, false)},
      {19, 0, fan(1, 1, 1, 0, false)},
      {20, 1, fan(1, 1, 1, 1, true)},
      {64, -1, fan(1, 1, 1, -1, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " opening " << c.opening);
    const std::vector<Place> got = WeaponFork::shotPattern(c.level, c.opening);
    ASSERT_EQ(got.size(), c.bullets.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].bulletLevel, c.bullets[i].bulletLevel) << "bullet " << i;
      EXPECT_EQ(got[i].forward, c.bullets[i].forward) << "bullet " << i;
      EXPECT_EQ(got[i].lateral, c.bullets[i].lateral) << "bullet " << i;
      EXPECT_NEAR(got[i].turn, c.bullets[i].turn, 1e-12) << "bullet " << i;
    }
  }
}

// Five shots in a row at level 3 on every peer: the same bullets under the same ids, of their
// kind (damage 300 or 450, kind 64), started around the muzzle in the gun's frame, the pair
// turned out by 0, pi/32, pi/16, pi/32, 0; the counter advances on every peer with each shot,
// also with a shot of a level below 0, which makes no bullet but kicks the ship.
TEST(ForkGunFire, ShotsBreatheOnEveryPeer) {
  ArmedSession s(2, false);
  setWeapon(s, FORK, 3);
  const Vector3 muzzle(0, -64, 0);
  const float angle = 0.0f;
  const double pairTurns[] = {0, P32, P16, P32, 0};
  for (int shot = 0; shot < 5; ++shot) {
    SCOPED_TRACE(shot);
    const std::set<int32_t> before = playerShotIds(s, *s.h.server);
    fireOnce(s, muzzle, angle);
    s.h.frame();
    const std::vector<Bullet*> made = newShots(s, before);
    ASSERT_EQ(made.size(), 3u);
    const float step = 512.0f * 0.01f;
    const float turns[] = {0.0f, static_cast<float>(-pairTurns[shot]), static_cast<float>(pairTurns[shot])};
    const Vector3 starts[] = {muzzle, {muzzle.x - 5, muzzle.y - 10, 0}, {muzzle.x - 5, muzzle.y + 10, 0}};
    for (size_t i = 0; i < 3; ++i) {
      for (NetRole* role : s.roles()) {
        auto* b = dynamic_cast<BulletFork*>(s.on(*role, made[i]));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->damage, 300);
        EXPECT_EQ(b->damageKind, 64);
        EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
        EXPECT_NEAR(b->angle, turns[i], 1e-6f) << i;
        EXPECT_NEAR(b->position.x, starts[i].x + step * std::cos(turns[i]), 0.05f) << i;
        EXPECT_NEAR(b->position.y, starts[i].y + step * std::sin(turns[i]), 0.05f) << i;
      }
    }
    for (NetRole* role : s.roles())
      EXPECT_EQ(dynamic_cast<WeaponFork*>(s.on(*role, s.weapon(0)))->shotCount, shot + 1);
    s.h.frames(5);
  }
  // A new weapon (a power-up) starts the fan parallel again; below level 0 a shot still counts.
  setWeapon(s, FORK, -1);
  for (NetRole* role : s.roles()) s.on(*role, s.ship(0))->recoilOffset.from = 0.0f;
  const std::set<int32_t> before = playerShotIds(s, *s.h.server);
  fireOnce(s, muzzle, angle);
  s.h.frame();
  EXPECT_TRUE(newShots(s, before).empty());
  for (NetRole* role : s.roles()) {
    auto* gun = dynamic_cast<WeaponFork*>(s.on(*role, s.weapon(0)));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->shotCount, 1);
    EXPECT_EQ(gun->type, FORK);
    EXPECT_EQ(gun->firePeriod, 0.3);
    EXPECT_EQ(gun->heatCost, 0.125f);
    EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, -16.0f);
  }
  s.h.run(2.5);
  EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
  EXPECT_EQ(s.h.divergence(), "");
}

// A fork bullet reaches 8 units: a sphere of radius 10 whose centre it passes 17.9 units off
// is hit, one 18.5 off is not. The strong kind deals 450.
TEST(ForkBulletHit, ReachesEightUnitsBeyondTheSphere) {
  const struct {
    int kind;
    float beside;
    bool hit;
  } cases[] = {{0, 17.9f, true}, {1, 17.9f, true}, {0, 18.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " beside " << c.beside);
    ArmedSession s(1, false);
    TestGameObject* target = nullptr;
    // Ten frames of flight at 512 units a second: where a frame's position falls.
    s.h.asServer([&] {
      target = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, {c.beside, 51.2f, 0}, {{0, 0, 10}});
    });
    s.h.frames(2);
    BulletFork* bullet = nullptr;
    s.h.asServer([&] {
      bullet = WeaponFork::makeBullet(c.kind);
      s.h.server->registerObject(bullet);
      BulletFork::launch(bullet, s.records()[0], {0, 0, 0}, weapontest::HALF_PI);
      OxaBase::netCallPostReplicate(bullet);
      OxaBase::netCallPostSpawn(bullet);
      OxaBase::netAddChild(s.controllerOf(*s.h.server)->playerShotLayer, bullet);
    });
    s.h.run(1.0);
    for (NetRole* role : s.roles()) {
      TestGameObject* hit = s.on(*role, target);
      ASSERT_EQ(hit->damages.size(), c.hit ? 1u : 0u);
      if (c.hit) {
        EXPECT_EQ(hit->damages[0].damage, c.kind == 1 ? 450 : 300);
        EXPECT_EQ(hit->damages[0].kind, 64);
      }
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}
