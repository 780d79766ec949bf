#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "BeamTestObjects.h"
#include "OutletTestSupport.h"
#include "engine/core/ChildIterator.h"
#include "game/core/HitSphere.h"
#include "game/weapons/OutletContinuous.h"
#include "game/weapons/WeaponCrazyBeam.h"
#include "game/weapons/WeaponLightning.h"
#include "game/weapons/WeaponPlasma.h"

using armedtest::ArmedSession;
using outlettest::AimFrame;
using outlettest::armOutlets;
using outlettest::fireAtSpheres;
using outlettest::TargetRow;
using sessiontest::TestGameObject;
using Row = WeaponContinuous::OutletRow;

namespace {

constexpr int32_t LIGHTNING = 4, PLASMA = 5, CRAZY = 9;
constexpr float PI_8 = 0.3926991f, PI_16 = 0.1963495f, PI_32 = 0.09817477f;

constexpr auto outletsOf = &outlettest::outletsOf<OutletContinuous>;

std::vector<Row> setOf(int32_t type, int32_t level) {
  if (type == PLASMA) return WeaponPlasma::outletSet(level);
  if (type == LIGHTNING) return WeaponLightning::outletSet(level);
  return WeaponCrazyBeam::outletSet(level);
}

void expectRows(const std::vector<Row>& got, const std::vector<Row>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_FLOAT_EQ(got[i].angleOffset, want[i].angleOffset) << i;
    EXPECT_FLOAT_EQ(got[i].width, want[i].width) << i;
    EXPECT_EQ(got[i].damage, want[i].damage) << i;
    EXPECT_FLOAT_EQ(got[i].strength, want[i].strength) << i;
  }
}

}  // namespace

// The plasma gun and the crazy beam keep one outlet at the nose; damage and strength grow to
// level 10, hold to 19 and step once more at 20. Below 0 there is no outlet.
TEST(BeamLevels, SingleOutletSetsByLevel) {
  const struct {
    int32_t level;
    int32_t plasmaDamage;
    float plasmaStrength;
    int32_t crazyDamage;
    float crazyStrength;
  } cases[] = {{0, 200, 0.3f, 200, 0.3f},   {1, 400, 0.4f, 240, 0.4f},    {5, 900, 0.75f, 400, 0.75f},
               {9, 1300, 0.95f, 560, 0.95f}, {10, 1400, 1.0f, 600, 1.0f},  {19, 1400, 1.0f, 600, 1.0f},
               {20, 1600, 1.25f, 650, 1.1f}, {77, 1600, 1.25f, 650, 1.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    expectRows(WeaponPlasma::outletSet(c.level), {{20, 0, 0, PI_8, c.plasmaDamage, c.plasmaStrength}});
    expectRows(WeaponCrazyBeam::outletSet(c.level), {{20, 0, 0, PI_8, c.crazyDamage, c.crazyStrength}});
  }
  EXPECT_TRUE(WeaponPlasma::outletSet(-1).empty());
  EXPECT_TRUE(WeaponCrazyBeam::outletSet(-2).empty());
}

// The lightning gun: one outlet to level 5, a splayed pair from 6 to 19, three from 20.
TEST(BeamLevels, LightningOutletsByLevel) {
  const auto nose = [](int32_t d, float s) { return Row{20, 0, 0, PI_16, d, s}; };
  const auto pair = [](int32_t d, float s) {
    return std::vector<Row>{{10, -10, -PI_32, PI_16, d, s}, {10, 10, PI_32, PI_16, d, s}};
  };
  const struct {
    int32_t level;
    std::vector<Row> set;
  } cases[] = {
      {-1, {}},
      {0, {nose(40, 0.5f)}},
      {3, {nose(220, 0.8f)}},
      {5, {nose(390, 1.0f)}},
      {6, pair(245, 0.6f)},
      {9, pair(425, 0.9f)},
      {10, pair(495, 1.0f)},
      {19, pair(495, 1.0f)},
      {20, {nose(500, 1.0f), {-15, -18, -PI_32, PI_16, 500, 1.0f}, {-15, 18, PI_32, PI_16, 500, 1.0f}}},
      {31, {nose(500, 1.0f), {-15, -18, -PI_32, PI_16, 500, 1.0f}, {-15, 18, PI_32, PI_16, 500, 1.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    expectRows(WeaponLightning::outletSet(c.level), c.set);
  }
}

// Each beam weapon on every peer: its type, period and heat cost, and its level's outlets of
// its outlet kind (damage kind, flares' size, thickness rule) under the same ids, launched with
// the row's values and switched off.
TEST(BeamWeapons, NewWeaponBuildsItsOutletsOnEveryPeer) {
  const struct {
    int32_t type;
    double period;
    float heat;
    int32_t kind;
    float flareSize, strengthThickness;
  } kinds[] = {{PLASMA, 0.2, 0.13f, 8, 1, 1}, {LIGHTNING, 0.17, 0.085f, 4, 1, 1}, {CRAZY, 0.1, 0.055f, 16, 2, 0}};
  ArmedSession s(2, false);
  for (const auto& k : kinds)
    for (int32_t level : {0, 7, 20}) {
      SCOPED_TRACE(testing::Message() << "type " << k.type << " level " << level);
      armOutlets(s, k.type, level);
      const std::vector<Row> rows = setOf(k.type, level);
      const std::vector<OutletContinuous*> made = outletsOf(s.weapon(0));
      ASSERT_EQ(made.size(), rows.size());
      for (NetRole* role : s.roles()) {
        Weapon* w = s.on(*role, s.weapon(0));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->type, k.type);
        EXPECT_DOUBLE_EQ(w->firePeriod, k.period);
        EXPECT_FLOAT_EQ(w->heatCost, k.heat);
        const std::vector<OutletContinuous*> here = outletsOf(w);
        ASSERT_EQ(here.size(), rows.size());
        for (size_t i = 0; i < here.size(); ++i) {
          EXPECT_EQ(here[i]->objectUID, made[i]->objectUID);
          EXPECT_EQ(here[i]->damageKind, k.kind);
          EXPECT_EQ(here[i]->damage, rows[i].damage);
          EXPECT_EQ(here[i]->flareSize, k.flareSize);
          EXPECT_EQ(here[i]->strengthThickness, k.strengthThickness);
          EXPECT_NEAR(here[i]->strength, rows[i].strength, 1e-3f);
          EXPECT_NEAR(here[i]->width, rows[i].width, 1e-3f);
          EXPECT_NEAR(here[i]->angleOffset, rows[i].angleOffset, 1e-3f);
          EXPECT_EQ(here[i]->position.x, rows[i].x);
          EXPECT_EQ(here[i]->position.y, rows[i].y);
          EXPECT_FALSE(here[i]->bOn);
          EXPECT_EQ(here[i]->playerOwner.get(), s.on(*role, s.records()[0]));
        }
      }
    }
  EXPECT_EQ(s.h.divergence(), "");
}

// The sway's next target by the outlet's side of the centre line.
TEST(BeamOutlet, SwayLeansAwayFromTheOutletsSide) {
  const struct {
    float lateral, u, target;
  } cases[] = {{10, 0, -1}, {10, 0.75f, -0.25f}, {-10, 0, 0}, {-10, 0.75f, 0.75f}, {0, 0, -1}, {0, 0.75f, 0.5f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(OutletContinuous::swayTargetFor(c.lateral, c.u), c.target) << c.lateral << " " << c.u;
}

namespace {

struct ConeCase {
  const char* name;
  std::vector<Vector3> spheres;  // forward, lateral, radius from the muzzle
  std::function<void(std::vector<TestGameObject*>&)> before;
  int hitIndex;  // -1 for none
};

}  // namespace

// One firing period of the plasma outlet: the nearest sphere by surface distance inside the
// cone is damaged at the surface point toward its centre, becomes the target on every peer
// (switching the beam on), and one shot is counted; what is behind, outside the cone, outside
// the visible field, intangible or already going is passed over.
TEST(BeamOutlet, NearestSphereInTheConeIsDamagedAndTargeted) {
  const std::function<void(std::vector<TestGameObject*>&)> nothing = [](std::vector<TestGameObject*>&) {};
  const ConeCase cases[] = {
      {"straight ahead", {{150, 0, 20}}, nothing, 0},
      {"nearer surface of two", {{220, 0, 20}, {150, 0, 40}}, nothing, 1},
      // The cone widens by sin(pi / 16) = 0.195 a unit: 29 either side at 150, plus the radius.
      {"inside the cone's edge", {{150, 45, 20}}, nothing, 0},
      {"outside the cone", {{150, 100, 20}}, nothing, -1},
      {"behind the muzzle", {{-30, 0, 40}}, nothing, -1},
      {"contact beyond the field", {{900, 0, 20}}, nothing, -1},
      {"tie goes to the earlier", {{150, 0, 20}, {150, 0, 20}}, nothing, 0},
      {"intangible owner", {{150, 0, 20}}, [](std::vector<TestGameObject*>& o) { GameObject::setIntangible(o[0], true); },
       -1},
  };
  for (const ConeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ArmedSession s(1, false);
    // Without the hit's glint: a client's own effect, it would outlast the comparison.
    s.h.media->withdraw("glint:0");
    armOutlets(s, PLASMA, 0);
    OutletContinuous* outlet = outletsOf(s.weapon(0)).at(0);
    const AimFrame aim(outlet->muzzle(), outlet->aimAngle());
    const Vector3 muzzle = aim.origin;
    const std::vector<TestGameObject*> targets = fireAtSpheres(s, outlet, aim, c.spheres, c.before);
    EXPECT_EQ(s.controllerOf(*s.h.server)->waveStats.shotsFired, 1);
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      auto* here = s.on(*role, outlet);
      for (size_t i = 0; i < targets.size(); ++i) {
        const auto& damages = s.on(*role, targets[i])->damages;
        if (static_cast<int>(i) != c.hitIndex) {
          EXPECT_TRUE(damages.empty()) << i;
          continue;
        }
        ASSERT_EQ(damages.size(), 1u);
        EXPECT_EQ(damages[0].damage, 200);
        EXPECT_EQ(damages[0].kind, 8);
        // On the surface, toward the centre.
        const Vector3 centre = aim.at(c.spheres[i].x, c.spheres[i].y);
        const Vector3 d = centre - muzzle;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        const Vector3 at = muzzle + d * ((dist - c.spheres[i].z) / dist);
        EXPECT_NEAR(damages[0].x, at.x, 0.5f);
        EXPECT_NEAR(damages[0].y, at.y, 0.5f);
      }
      HitSphere* want = c.hitIndex < 0 ? nullptr
                                       : static_cast<HitSphere*>(s.on(*role, targets[size_t(c.hitIndex)])
                                                                      ->hitSpheres.getFirstChild());
      EXPECT_EQ(here->targetSphere(), want);
      EXPECT_EQ(here->bOn, c.hitIndex >= 0) << "a new target switches the beam on";
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A hit that kills moves the beam on to the sphere behind within the same period: that one
// becomes the target on every peer but takes no damage, and the period counts one shot.
TEST(BeamOutlet, KillRetargetsWithoutASecondHitOrShot) {
  ArmedSession s(2, false);
  // Without the hits' glints: a client's own effects, they would outlast the comparison.
  s.h.media->withdraw("glint:0");
  armOutlets(s, LIGHTNING, 0);
  OutletContinuous* outlet = outletsOf(s.weapon(0)).at(0);
  const AimFrame aim(outlet->muzzle(), outlet->aimAngle());
  beamtest::DyingTarget* front = nullptr;
  TestGameObject* behind = nullptr;
  s.h.asServer([&] {
    OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
    front = beamtest::DyingTarget::spawn(layer, aim.at(120.0f), 20);
    behind = TestGameObject::spawn(layer, true, aim.at(220.0f), {{0, 0, 20}});
  });
  s.h.frames(2);
  const auto frontId = static_cast<uint32_t>(front->objectUID);
  s.h.asServer([&] { outlet->server_onFire(true); });
  s.h.frames(3);
  EXPECT_EQ(s.h.server->findObject(frontId), nullptr);
  EXPECT_EQ(s.controllerOf(*s.h.server)->waveStats.shotsFired, 1);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    EXPECT_TRUE(s.on(*role, behind)->damages.empty());
    EXPECT_EQ(s.on(*role, outlet)->targetSphere(), s.on(*role, behind)->hitSpheres.getFirstChild());
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, 1);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A scripted minute for each beam weapon, held fire through every level that changes its set,
// with targets swaying across the beams: the beams are on while held on every peer, every
// peer deals the same hits and stays in step; the release switches every outlet off.
TEST(BeamHarness, HeldFireForAMinuteThroughEveryLevelStaysInStep) {
  for (int32_t type : {PLASMA, LIGHTNING, CRAZY}) {
    SCOPED_TRACE(type);
    ArmedSession s(2);
    const TargetRow row{AimFrame(s.ship(0)->position, s.ship(0)->angle), 120.0f, 80.0f};
    const std::vector<TestGameObject*> targets = row.spawn(s, 3, 15);
    const std::vector<int32_t> levels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
    const int framesPerLevel = static_cast<int>(60.0 / double(levels.size()) / gametest::GameHarness::FRAME);
    for (int32_t level : levels) {
      armOutlets(s, type, level);
      for (int f = 0; f < framesPerLevel; ++f) {
        if (f % 25 == 0)
          row.sway(s, targets, [f](size_t i) { return 60.0f * std::sin(0.04f * float(f) + 2.0f * float(i)); });
        s.frame({true});
      }
      s.h.frames(2);
      const bool bHeld = s.weapon(0)->bFiring;
      for (NetRole* role : s.roles())
        for (OutletContinuous* o : outletsOf(s.on(*role, s.weapon(0)))) EXPECT_EQ(o->bOn, bHeld) << level;
    }
    s.h.frames(20);
    for (NetRole* role : s.roles())
      for (OutletContinuous* o : outletsOf(s.on(*role, s.weapon(0)))) {
        EXPECT_FALSE(o->bOn);
        EXPECT_EQ(o->targetSphere(), nullptr);
      }
    size_t hits = 0;
    for (TestGameObject* t : targets) {
      hits += t->damages.size();
      for (auto& c : s.h.clients) EXPECT_EQ(s.on(*c, t)->damages.size(), t->damages.size());
    }
    EXPECT_GT(hits, 50u);
    s.h.run(4.0);  // the ship cools down from its overheats
    EXPECT_EQ(s.h.divergence(), "");
  }
}
