#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletIon.h"
#include "game/weapons/ShotTestSupport.h"
#include "game/weapons/WeaponIon.h"

using armedtest::ArmedSession;
using gametest::GameHarness;
using sessiontest::TestGameObject;
using Place = WeaponIon::BulletPlace;
using weapontest::expectPlaces;
using weapontest::fireOnce;
using weapontest::launchAlone;
using weapontest::newShots;
using weapontest::playerShotIds;
using weapontest::setWeapon;
using weapontest::startOf;

namespace {

constexpr int32_t ION = 0;
constexpr double D = 0.0981747732, D2 = 0.196349546, D3 = 0.294524319;

// The five-bullet fan with the kinds of its centre, inner pair and outer pair.
std::vector<Place> fan(int centre, int inner, int outer) {
  return {{centre, 0, 0, 0}, {inner, -5, -10, -D}, {inner, -5, 10, D}, {outer, -10, -20, -D2}, {outer, -10, 20, D2}};
}

std::vector<Place> wideFan() {
  std::vector<Place> shot = fan(1, 1, 1);
  shot.push_back({1, -10, -20, -D3});
  shot.push_back({1, -10, 20, D3});
  return shot;
}

// Travel and speed of an ion bullet after n frames of dt: the speed grows before each move.
struct Flight {
  double distance, speed;
};

}  // namespace

// The bullets of a shot in the order they are made: kind, forward and lateral offset, and the
// turn of the heading. The fan stops growing at level 10 and takes its last step at 20.
TEST(IonBlasterLevels, BulletsOfAShotByLevel) {
  const struct {
    int32_t level;
    std::vector<Place> bullets;
  } cases[] = {
      {-1, {}},
      {0, {{0, 0, 0, 0}}},
      {1, {{0, 0, -7, 0}, {0, 0, 7, 0}}},
      {2, {{0, 0, 0, 0}, {0, -5, -10, 0}, {0, -5, 10, 0}}},
      {3, {{0, 0, 0, 0}, {0, -5, -10, -D}, {0, -5, 10, D}}},
      {4, {{1, 0, 0, 0}, {0, -5, -10, -D}, {0, -5, 10, D}}},
      {5, fan(0, 0, 0)},
      {6, fan(1, 0, 0)},
      {7, fan(0, 1, 0)},
      {8, fan(1, 1, 0)},
      {9, fan(0, 1, 1)},
      {10, fan(1, 1, 1)},
      {19, fan(1, 1, 1)},
      {20, wideFan()},
      {33, wideFan()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_NO_FATAL_FAILURE(expectPlaces(WeaponIon::shotPattern(c.level), c.bullets));
  }
}

// One shot on every peer: the level's bullets in order under the same ids, each of its kind
// (damage, kind 2, hit radius), owned by the player, started around the muzzle in the gun's
// frame and heading along the line of fire turned by its place's turn, one frame of
// accelerating flight later. The ship is kicked back; period and heat cost are the type's at
// every level. Below level 0 a shot has no bullet, but the kick still comes.
TEST(IonBlasterFire, ShotMakesTheLevelsBulletsOnEveryPeer) {
  for (int32_t level : {0, 1, 4, 9, 20, -1}) {
    SCOPED_TRACE(level);
    ArmedSession s(2, false);
    setWeapon(s, ION, level);
    // Exact in half floats, so every peer fires from this muzzle along this angle.
    const Vector3 muzzle(64, -32, 0);
    const float angle = 1.5f;
    const std::vector<Bullet*> made = weapontest::bulletsOfOneShot(s, muzzle, angle);
    const std::vector<Place> pattern = WeaponIon::shotPattern(level);
    ASSERT_EQ(made.size(), pattern.size());
    const float firstStep = (BulletIon::LAUNCH_SPEED + BulletIon::ACCELERATION * 0.01f) * 0.01f;
    for (size_t i = 0; i < made.size(); ++i) {
      const bool bLarge = pattern[i].bulletLevel == 1;
      const float heading = static_cast<float>(angle + pattern[i].turn);
      const Vector3 start = startOf(muzzle, angle, pattern[i]);
      for (NetRole* role : s.roles()) {
        SCOPED_TRACE(role->isServer() ? "server" : "client");
        auto* b = dynamic_cast<BulletIon*>(s.on(*role, made[i]));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(dynamic_cast<BulletIonLevel1*>(b) != nullptr, bLarge) << i;
        EXPECT_EQ(b->damage, bLarge ? 200 : 100) << i;
        EXPECT_EQ(b->damageKind, 2) << i;
        EXPECT_EQ(b->hitRadius, bLarge ? 10.0f : 6.0f) << i;
        EXPECT_TRUE(b->bDieOnImpact);
        EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
        EXPECT_NEAR(b->angle, heading, 1e-3f) << i;
        EXPECT_NEAR(b->rotation.z, heading, 1e-3f) << i;
        EXPECT_NEAR(b->position.x, start.x + firstStep * std::cos(heading), 0.05f) << i;
        EXPECT_NEAR(b->position.y, start.y + firstStep * std::sin(heading), 0.05f) << i;
      }
    }
    ASSERT_NO_FATAL_FAILURE(weapontest::expectGunOnEveryPeer<WeaponIon>(s, ION, 0.25, 0.125f, -16.0f));
    for (NetRole* role : s.roles()) {
      EXPECT_EQ(s.on(*role, s.weapon(0))->powerLevel, level);
      EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsFired, static_cast<int32_t>(pattern.size()));
    }
    s.h.run(3.0);  // the bullets leave the field
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// An ion bullet leaves at 128 units a second and gains 384 every second; each frame's move
// uses the speed already raised in that frame. After 60 frames of dt it has flown
// 128 x 60 dt + 384 dt^2 x 60 x 61 / 2. Both kinds fly alike.
TEST(IonBulletFlight, TravelAfterSixtyFrames) {
  const struct {
    double dt;
    Flight after;
  } cases[] = {
      {0.01, {147.072, 358.4}},
      {1.0 / 60.0, {323.2, 512.0}},
      {0.02, {434.688, 588.8}},
      {1.0 / 30.0, {1036.8, 896.0}},
  };
  ArmedSession s(1, false);
  for (const auto& c : cases) {
    for (int kind : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "dt " << c.dt << " kind " << kind);
      // On a client nothing of the server's part runs, so the bullet flies whatever the view.
      s.h.clients[0]->makeCurrent();
      BulletIon* b = WeaponIon::makeBullet(kind);
      // Placed as a launch places it; a client may not send the owner's call itself.
      b->position = Vector3(0, 0, 0);
      b->setAngle(0.0f);
      for (int f = 0; f < 60; ++f) b->tick(f * c.dt, c.dt);
      EXPECT_NEAR(b->position.x, c.after.distance, 1e-3 * c.after.distance);
      EXPECT_NEAR(b->position.y, 0.0f, 1e-4f);
      EXPECT_NEAR(b->speed, c.after.speed, 1e-3);
      delete b;
      NetRole::clearCurrent();
    }
  }
  // In play: the level-10 fan, every bullet along its own heading, on every peer; a client's
  // copy keeps the server's speed through the state copies.
  setWeapon(s, ION, 10);
  const std::set<int32_t> before = playerShotIds(s, *s.h.server);
  fireOnce(s, {0, -200, 0}, 1.5f);
  s.h.frames(60);
  const std::vector<Bullet*> made = newShots(s, before);
  const std::vector<Place> pattern = WeaponIon::shotPattern(10);
  ASSERT_EQ(made.size(), pattern.size());
  for (size_t i = 0; i < made.size(); ++i) {
    const Vector3 start = startOf({0, -200, 0}, 1.5f, pattern[i]);
    for (NetRole* role : s.roles()) {
      auto* b = dynamic_cast<BulletIon*>(s.on(*role, made[i]));
      ASSERT_NE(b, nullptr);
      const float tolerance = role->isServer() ? 0.01f : 0.25f;
      EXPECT_NEAR(std::hypot(b->position.x - start.x, b->position.y - start.y), 147.072f, tolerance) << i;
      EXPECT_NEAR(b->speed, 358.4f, 0.01f) << i;
    }
  }
  s.h.run(3.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A bullet hits the first enemy sphere it overlaps, once, on every peer: its kind's damage
// and kind, the shot and the hit counted, the damage on the player's counter, and the bullet
// gone. Whether it overlaps depends on its kind's radius: a sphere of radius 10 beside the
// line of flight is hit by the small kind within 16 units and by the large one within 20.
TEST(IonBulletHit, FirstOverlappingSphereTakesTheHit) {
  const struct {
    int kind;
    float beside;
    bool hit;
  } cases[] = {{0, 15.0f, true}, {0, 17.0f, false}, {1, 19.0f, true}, {1, 21.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " beside " << c.beside);
    ArmedSession s(2, false);
    TestGameObject* target = nullptr;
    TestGameObject* behind = nullptr;
    s.h.asServer([&] {
      OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
      target = TestGameObject::spawn(layer, true, {c.beside, 100, 0}, {{0, 0, 10}});
      behind = TestGameObject::spawn(layer, true, {c.beside, 160, 0}, {{0, 0, 10}});
    });
    s.h.frames(2);
    BulletIon* bullet = launchAlone(s, WeaponIon::makeBullet, c.kind, {0, 0, 0}, weapontest::HALF_PI);
    const auto uid = static_cast<uint32_t>(bullet->objectUID);
    s.h.run(1.5);
    const int32_t damage = c.kind == 1 ? 200 : 100;
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      TestGameObject* hit = s.on(*role, target);
      ASSERT_EQ(hit->damages.size(), c.hit ? 1u : 0u);
      if (c.hit) {
        EXPECT_EQ(hit->damages[0].damage, damage);
        EXPECT_EQ(hit->damages[0].kind, 2);
        EXPECT_EQ(hit->damages[0].attackerUID, static_cast<int32_t>(uid));
      }
      // The hit removed it, so the sphere behind is never reached; a miss passes that one too.
      EXPECT_EQ(s.on(*role, behind)->damages.size(), 0u);
      EXPECT_EQ(role->findObject(uid), nullptr) << "gone by a hit or out of view";
      GameController* gc = s.controllerOf(*role);
      EXPECT_EQ(gc->waveStats.shotsFired, 1);
      EXPECT_EQ(gc->waveStats.shotsImpacted, c.hit ? 1 : 0);
      EXPECT_EQ(s.on(*role, s.records()[0])->pendingDamage, c.hit ? damage : 0);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// What a shot deals goes through the enemy's rule in float arithmetic, each bullet truncated on
// its own: with four players and a sphere factor of 1.1875, a large bullet's 200 x 1.1875 / 1.9
// is 125 in decimals but 124.99999 in floats, so it deals 124; a small one deals 62 (62.5).
TEST(IonBlasterDamage, EachBulletTruncatesInFloat) {
  const struct {
    int32_t level, dealt;
  } cases[] = {{0, 62}, {1, 124}, {4, 248}, {9, 558}, {10, 620}, {20, 868}};
  ArmedSession s(4, false);
  enemytest::TestEnemy* enemy = weapontest::sturdyEnemy(s, {0, 80, 0}, 70, 1.1875f);
  s.h.frames(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::vector<int32_t> dealt = weapontest::dealtByOneShot(s, enemy, ION, c.level, {0, -10, 0}, 0.6);
    for (size_t r = 0; r < dealt.size(); ++r) EXPECT_EQ(dealt[r], c.dealt) << r;
  }
  EXPECT_EQ(s.h.divergence(), "");
}
