#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "OutletTestSupport.h"
#include "engine/core/ChildIterator.h"
#include "game/core/HitSphere.h"
#include "game/weapons/OutletLaser.h"
#include "game/weapons/WeaponLaser.h"

using armedtest::ArmedSession;
using outlettest::AimFrame;
using outlettest::armOutlets;
using outlettest::fireAtSpheres;
using outlettest::TargetRow;
using sessiontest::TestGameObject;
using Place = WeaponLaser::OutletPlace;

namespace {

constexpr float PI = 3.14159265f;
constexpr float PI_64 = 0.04908739f, PI_128 = 0.02454369f;
constexpr int32_t LASER = 2;
constexpr int32_t CLASS_DAMAGE[4] = {100, 200, 300, 400};
constexpr float CLASS_WIDTH[4] = {4, 6, 8, 10};

constexpr auto outletsOf = &outlettest::outletsOf<OutletLaser>;

// The shots the peer's outlets have shown, over all of them.
int shotsShown(ArmedSession& s, NetRole& role) {
  int n = 0;
  for (OutletLaser* o : outletsOf(s.on(role, s.weapon(0)))) n += o->shotsShown;
  return n;
}

}  // namespace

// The outlets of a level in the order they are made: outer pair, side pair, centre; the set
// grows to five at 8, stops changing at 10 and turns all five to the strongest class at 20.
TEST(LaserLevels, OutletSetByLevel) {
  const Place outerMinus{0, -10, -20, -PI_64}, outerPlus{0, -10, 20, PI_64};
  const Place sideMinus{0, 5, -10, -PI_128}, sidePlus{0, 5, 10, PI_128}, centre{0, 12, 0, 0};
  const auto as = [](Place p, int outletLevel) {
    p.outletLevel = outletLevel;
    return p;
  };
  const struct {
    int32_t level;
    std::vector<Place> set;
  } cases[] = {
      {-1, {}},
      {0, {as(centre, 0)}},
      {1, {as(centre, 1)}},
      {3, {as(centre, 3)}},
      {4, {as(sideMinus, 0), as(sidePlus, 0), as(centre, 3)}},
      {6, {as(sideMinus, 2), as(sidePlus, 2), as(centre, 3)}},
      {7, {as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {8, {as(outerMinus, 0), as(outerPlus, 0), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {9, {as(outerMinus, 1), as(outerPlus, 1), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {10, {as(outerMinus, 2), as(outerPlus, 2), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {19, {as(outerMinus, 2), as(outerPlus, 2), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {20, {as(outerMinus, 3), as(outerPlus, 3), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
      {57, {as(outerMinus, 3), as(outerPlus, 3), as(sideMinus, 3), as(sidePlus, 3), as(centre, 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::vector<Place> got = WeaponLaser::outletSet(c.level);
    ASSERT_EQ(got.size(), c.set.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].outletLevel, c.set[i].outletLevel) << i;
      EXPECT_EQ(got[i].x, c.set[i].x) << i;
      EXPECT_EQ(got[i].y, c.set[i].y) << i;
      EXPECT_FLOAT_EQ(got[i].angleOffset, c.set[i].angleOffset) << i;
    }
  }
  // The fire sound's pitch: 0.75 of the frequency at level 0, 0.05 more a level, 1.25 from 10.
  for (const auto& [level, offset] :
       {std::pair{-3, -0.25f}, {0, -0.25f}, {1, -0.2f}, {5, 0.0f}, {10, 0.25f}, {30, 0.25f}})
    EXPECT_NEAR(WeaponLaser::soundPitchOffset(level), offset, 1e-6f) << level;
}

// A laser of a level on every peer: period 0.35 s, heat 0.175 a shot, and the level's outlets
// under the same ids, each of its class (damage of kind 2, ray width, look), at its offset,
// aiming along the ship's heading plus its angle offset, owned by the player.
TEST(LaserLevels, NewLaserBuildsTheLevelsOutletsOnEveryPeer) {
  ArmedSession s(2, false);
  for (int32_t level : {0, 5, 9, 20}) {
    SCOPED_TRACE(level);
    armOutlets(s, LASER, level);
    const std::vector<Place> set = WeaponLaser::outletSet(level);
    const std::vector<OutletLaser*> made = outletsOf(s.weapon(0));
    ASSERT_EQ(made.size(), set.size());
    for (NetRole* role : s.roles()) {
      auto* laser = dynamic_cast<WeaponLaser*>(s.on(*role, s.weapon(0)));
      ASSERT_NE(laser, nullptr);
      EXPECT_EQ(laser->type, LASER);
      EXPECT_EQ(laser->powerLevel, level);
      EXPECT_DOUBLE_EQ(laser->firePeriod, 0.35);
      EXPECT_FLOAT_EQ(laser->heatCost, 0.175f);
      const std::vector<OutletLaser*> here = outletsOf(laser);
      ASSERT_EQ(here.size(), set.size());
      const float shipAngle = s.on(*role, s.ship(0))->angle;
      for (size_t i = 0; i < here.size(); ++i) {
        EXPECT_EQ(here[i]->objectUID, made[i]->objectUID);
        EXPECT_EQ(here[i]->level, set[i].outletLevel);
        EXPECT_EQ(here[i]->damage, CLASS_DAMAGE[set[i].outletLevel]);
        EXPECT_EQ(here[i]->damageKind, 2);
        EXPECT_FLOAT_EQ(here[i]->width, CLASS_WIDTH[set[i].outletLevel]);
        EXPECT_FALSE(here[i]->bDieOnImpact);
        EXPECT_EQ(here[i]->position.x, set[i].x);
        EXPECT_EQ(here[i]->position.y, set[i].y);
        EXPECT_NEAR(here[i]->angleOffset, set[i].angleOffset, 1e-4f);
        EXPECT_NEAR(here[i]->angle, shipAngle + set[i].angleOffset, 1e-4f);
        EXPECT_EQ(here[i]->playerOwner.get(), s.on(*role, s.records()[0]));
      }
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// One period of each level against a wide target in front of the ship: every outlet's ray
// deals its class's damage of kind 2 once, on every peer, and counts one shot fired.
TEST(LaserDamage, EachOutletDealsItsClassDamagePerPeriod) {
  for (int32_t level : {0, 1, 2, 3, 4, 7, 8, 10, 20}) {
    SCOPED_TRACE(level);
    ArmedSession s(2, false);
    armOutlets(s, LASER, level);
    TestGameObject* wall = nullptr;
    const Vector3 ship = s.ship(0)->position;
    const float a = s.ship(0)->angle;
    s.h.asServer([&] {
      wall = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true,
                                   ship + Vector3(std::cos(a), std::sin(a), 0) * 150.0f, {{0, 0, 60}});
    });
    s.h.frames(2);
    s.h.asServer([&] { s.weapon(0)->fireFromOwner(); });
    s.h.frames(2);
    std::vector<int32_t> expected;
    for (const Place& p : WeaponLaser::outletSet(level)) expected.push_back(CLASS_DAMAGE[p.outletLevel]);
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      const auto& damages = s.on(*role, wall)->damages;
      ASSERT_EQ(damages.size(), expected.size());
      for (size_t i = 0; i < damages.size(); ++i) {
        EXPECT_EQ(damages[i].damage, expected[i]) << i;
        EXPECT_EQ(damages[i].kind, 2) << i;
      }
      EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, static_cast<int32_t>(expected.size()));
    }
    EXPECT_EQ(s.controllerOf(*s.h.server)->waveStats.shotsFired, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// Through an enemy's damage rule the class damage is divided in float by the difficulty and
// the player count and truncated; the expectation does the same float arithmetic, so a value
// that lands just under a whole number in float counts one lower than decimal arithmetic.
TEST(LaserDamage, ClassDamageThroughTheEnemyRuleTruncatesItsFloat) {
  for (int outletLevel = 0; outletLevel < 4; ++outletLevel)
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "class " << outletLevel << " difficulty " << difficulty);
      enemytest::EnemyField f(2, true);
      f.holdStill();
      for (GameController* gc : f.controllers()) gc->difficulty = difficulty;
      const int32_t hitPoints = 100000;
      enemytest::TestEnemy* e = f.spawn({0, 100, 0}, hitPoints, 20.0f);
      OutletLaser* outlet = nullptr;
      f.asServer([&] {
        outlet = WeaponLaser::makeOutlet(outletLevel);
        f.h.server->registerObject(outlet);
        OutletLaser::launch(outlet, f.players()[0], {0, 0, 0}, PI / 2);
        OxaBase::netCallPostReplicate(outlet);
        OxaBase::netCallPostSpawn(outlet);
        OxaBase::netAddChild(f.gc->playerShotLayer, outlet);
      });
      f.frames(2);
      f.asServer([&] { outlet->server_onFire(true); });
      f.frames(2);
      float value = static_cast<float>(CLASS_DAMAGE[outletLevel]);
      value /= static_cast<float>(difficulty + 1);
      value /= 1.0f + 0.3f * static_cast<float>(2 - 1);
      const auto dealt = static_cast<int32_t>(value);
      for (enemytest::TestEnemy* copy : f.copies(e)) EXPECT_EQ(copy->hitPoints, hitPoints - dealt);
      EXPECT_EQ(f.h.divergence(), "");
    }
}

namespace {

// One ray of a lone class-0 outlet at the ship against spheres placed relative to its muzzle
// (forward, lateral, radius), with a change made to them before it fires.
struct RayCase {
  const char* name;
  std::vector<Vector3> spheres;
  std::function<void(std::vector<TestGameObject*>&)> before;
  int hitIndex;        // -1 for none
  float length;        // of the ray shown; < 0 for the play field's height
  float contactAlong;  // the hit point's distance along the ray
};

}  // namespace

// The ray hits the nearest sphere it touches within the play field's height, at the contact
// distance on the ray itself; what it shows is that length (the field's height when nothing
// is hit, 0 from inside a sphere). A shot is counted either way.
TEST(LaserRay, NearestTouchedSphereWithinTheFieldsHeight) {
  const std::function<void(std::vector<TestGameObject*>&)> nothing = [](std::vector<TestGameObject*>&) {};
  const RayCase cases[] = {
      {"nothing in range", {{700, 0, 20}}, nothing, -1, -1, 0},
      {"behind the muzzle", {{-60, 0, 20}}, nothing, -1, -1, 0},
      {"straight ahead", {{120, 0, 20}}, nothing, 0, 100, 100},
      {"nearer of two", {{200, 0, 20}, {120, 0, 20}}, nothing, 1, 100, 100},
      // Off the line by 10: the ray touches at (f - r) + r (l / r)^2 = 100 + 5 on itself.
      {"off the line", {{120, 10, 20}}, nothing, 0, 105, 105},
      {"grazing within the ray's width", {{120, 23, 20}}, nothing, 0, 120, 120},
      {"beside the ray", {{120, 25, 20}}, nothing, -1, -1, 0},
      {"from inside", {{5, 0, 20}}, nothing, 0, 0, 0},
      // Two spheres at one spot: the same contact distance to the last bit.
      {"tie goes to the earlier", {{120, 6, 20}, {120, 6, 20}}, nothing, 0, 101.8f, 101.8f},
      {"intangible owner", {{120, 0, 20}},
       [](std::vector<TestGameObject*>& o) { GameObject::setIntangible(o[0], true); }, -1, -1, 0},
      {"disabled sphere", {{120, 0, 20}},
       [](std::vector<TestGameObject*>& o) {
         HitSphere::setEnabled(static_cast<HitSphere*>(o[0]->hitSpheres.getFirstChild()), false);
       },
       -1, -1, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ArmedSession s(1, false);
    armOutlets(s, LASER, 0);
    OutletLaser* outlet = outletsOf(s.weapon(0)).at(0);
    const AimFrame aim(outlet->muzzle(), outlet->angle);
    const std::vector<TestGameObject*> targets = fireAtSpheres(s, outlet, aim, c.spheres, c.before);
    const GameController* gc = s.controllerOf(*s.h.server);
    const float fieldHeight = gc->getPlayfieldBounds().top - gc->getPlayfieldBounds().bottom;
    EXPECT_EQ(gc->waveStats.shotsFired, 1);
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      for (size_t i = 0; i < targets.size(); ++i) {
        const auto& damages = s.on(*role, targets[i])->damages;
        if (static_cast<int>(i) != c.hitIndex) {
          EXPECT_TRUE(damages.empty()) << i;
          continue;
        }
        ASSERT_EQ(damages.size(), 1u);
        const Vector3 at = aim.at(c.contactAlong);
        EXPECT_NEAR(damages[0].x, at.x, 0.5f);
        EXPECT_NEAR(damages[0].y, at.y, 0.5f);
      }
      auto* here = s.on(*role, outlet);
      if (role->isServer()) {
        EXPECT_EQ(here->shotsShown, 0) << "the drawn ray is the clients'";
        continue;
      }
      EXPECT_EQ(here->shotsShown, 1);
      EXPECT_NEAR(here->lastShotLength, c.length < 0 ? fieldHeight : c.length, 0.25f);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A sphere whose owner is already marked for deletion still takes the ray (it is only gone
// once the tree's walk has removed it).
TEST(LaserRay, OwnerMarkedForDeletionIsStillHit) {
  ArmedSession s(1, false);
  armOutlets(s, LASER, 0);
  OutletLaser* outlet = outletsOf(s.weapon(0)).at(0);
  const AimFrame aim(outlet->muzzle(), outlet->angle);
  TestGameObject* target = nullptr;
  s.h.asServer([&] {
    target = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, aim.at(100.0f), {{0, 0, 20}});
  });
  s.h.frames(2);
  const auto uid = static_cast<uint32_t>(target->objectUID);
  s.h.asServer([&] {
    target->bDeleted = true;
    outlet->server_onFire(true);
    ASSERT_EQ(target->damages.size(), 1u);
    EXPECT_EQ(target->damages[0].damage, 100);
  });
  s.h.frames(3);
  EXPECT_EQ(s.h.server->findObject(uid), nullptr);
  EXPECT_EQ(s.h.divergence(), "");
}

TEST(LaserRayDeathTest, FiringOffTheServerIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ArmedSession s(1, false);
  armOutlets(s, LASER, 0);
  OutletLaser* onClient = s.on(*s.h.clients[0], outletsOf(s.weapon(0)).at(0));
  ASSERT_NE(onClient, nullptr);
  s.h.clients[0]->makeCurrent();
  EXPECT_DEATH(onClient->server_onFire(true), "THEROLE->isServer\\(\\)");
  NetRole::clearCurrent();
}

// A scripted minute of held fire with the laser at every level that changes its set, against
// targets that move across the field: the ship fires every period it can (overheating on the
// way), every peer stays in step, every client shows every ray the server cast, and every
// hit is dealt on every peer.
TEST(LaserHarness, HeldFireForAMinuteThroughEveryLevelStaysInStep) {
  ArmedSession s(2);
  const TargetRow row{AimFrame(s.ship(0)->position, s.ship(0)->angle), 100.0f, 60.0f};
  const std::vector<TestGameObject*> targets = row.spawn(s, 4, 15);
  const std::vector<int32_t> levels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
  const int framesPerLevel = static_cast<int>(60.0 / double(levels.size()) / gametest::GameHarness::FRAME);
  int served = 0;
  for (int32_t level : levels) {
    armOutlets(s, LASER, level);
    int shotsAtLevel = 0;
    for (int f = 0; f < framesPerLevel; ++f) {
      if (f % 20 == 0)
        row.sway(s, targets, [f](size_t i) { return 40.0f * std::sin(0.05f * float(f) + float(i)); });
      const double lastShot = s.weapon(0)->lastShotTime;
      s.frame({true});
      if (s.weapon(0)->lastShotTime != lastShot) shotsAtLevel += 1;
    }
    s.h.frames(2);
    EXPECT_GT(shotsAtLevel, 3) << level;
    const int rays = shotsAtLevel * static_cast<int>(WeaponLaser::outletSet(level).size());
    for (auto& c : s.h.clients) EXPECT_EQ(shotsShown(s, *c), rays) << level;
    served += rays;
  }
  s.h.run(4.0);  // released: the last rays fade, the ship cools down from an overheat
  EXPECT_EQ(s.controllerOf(*s.h.server)->waveStats.shotsFired, served);
  for (TestGameObject* t : targets) {
    EXPECT_FALSE(t->damages.empty());
    for (auto& c : s.h.clients) EXPECT_EQ(s.on(*c, t)->damages.size(), t->damages.size());
  }
  EXPECT_EQ(s.h.divergence(), "");
}
