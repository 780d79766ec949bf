#include <gtest/gtest.h>

#include <vector>

#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "BeamTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "game/core/HitSphere.h"
#include "game/weapons/Outlet.h"

using armedtest::ArmedSession;
using beamtest::CountingBeamWeapon;
using beamtest::MakerSwap;
using beamtest::RecordingOutlet;
using sessiontest::TestGameObject;

namespace {

constexpr int32_t SWAPPED_TYPE = 4;

std::vector<RecordingOutlet*> outletsOf(OxaBase* weapon) {
  std::vector<RecordingOutlet*> all;
  for (ChildIterator it(weapon); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<RecordingOutlet*>(static_cast<OxaBase*>(it.current))) all.push_back(o);
  return all;
}

struct FireRun {
  int shots = 0;  // firing periods of the server's weapon
  int kicks = 0;  // recoils the server's ship took
};

// Holds the fire button for `held` frames, then lets go for `after` frames.
FireRun holdFire(ArmedSession& s, int held, int after) {
  FireRun run;
  for (int f = 0; f < held + after; ++f) {
    Weapon* w = s.weapon(0);
    const double lastShot = w->lastShotTime;
    const float progress = s.ship(0)->recoilOffset.progress;
    s.frame({f < held});
    if (w->lastShotTime != lastShot) run.shots += 1;
    if (s.ship(0)->recoilOffset.progress < progress) run.kicks += 1;
  }
  return run;
}

}  // namespace

// A press switches every outlet on on every peer, each firing period fires each outlet once on
// the server and kicks the ship, the release switches them off; the weapon's own fire call is
// never sent. Without outlets the ship is still kicked at every period.
TEST(ContinuousWeapon, PressFiresEveryOutletEachPeriodAndReleaseSwitchesThemOff) {
  MakerSwap swap(SWAPPED_TYPE);
  for (int32_t outlets : {0, 1, 3}) {
    SCOPED_TRACE(outlets);
    ArmedSession s(2);
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), SWAPPED_TYPE, outlets); });
    s.h.frames(3);
    ASSERT_NE(dynamic_cast<CountingBeamWeapon*>(s.weapon(0)), nullptr);
    const FireRun run = holdFire(s, 55, 10);
    EXPECT_GE(run.shots, 5);
    EXPECT_EQ(run.kicks, run.shots);
    for (RecordingOutlet* o : outletsOf(s.weapon(0))) EXPECT_EQ(o->fires, std::vector<bool>(run.shots, true));
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      auto* w = dynamic_cast<CountingBeamWeapon*>(s.on(*role, s.weapon(0)));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->fireCalls, 0);
      const std::vector<RecordingOutlet*> here = outletsOf(w);
      ASSERT_EQ(here.size(), static_cast<size_t>(outlets));
      for (RecordingOutlet* o : here) {
        EXPECT_EQ(o->switches, (std::vector<bool>{true, false}));
        if (!role->isServer()) {
          EXPECT_TRUE(o->fires.empty());
        }
      }
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, -8.0f);
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.rate, 4.0f);
    }
    s.h.run(1.0);  // the ship settles and cools
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// An outlet keeps its owner's name on its hits but is no shot by itself: setting its shooter
// counts nothing, and a hit it scores leaves it in play and counts once.
TEST(ContinuousWeapon, OutletSurvivesItsHitAndCountsNoShotOfItsOwn) {
  ArmedSession s(1, false);
  TestGameObject* target = nullptr;
  Outlet* outlet = nullptr;
  s.h.asServer([&] {
    GameController* gc = s.controllerOf(*s.h.server);
    target = TestGameObject::spawn(gc->enemyLayer, true, {0, 100, 0}, {{0, 0, 20}});
    outlet = new Outlet();
    s.h.server->registerObject(outlet);
    OxaBase::netCallPostReplicate(outlet);
    OxaBase::netCallPostSpawn(outlet);
    OxaBase::netAddChild(gc->playerShotLayer, outlet);
  });
  s.h.frames(2);
  s.h.asServer([&] { outlet->setShooter(s.records()[0]); });
  s.h.frames(2);
  s.h.asServer([&] {
    auto* sphere = static_cast<HitSphere*>(target->hitSpheres.getFirstChild());
    Bullet::impact(outlet, sphere, {0, 80, 0});
  });
  s.h.frames(3);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    Outlet* here = s.on(*role, outlet);
    ASSERT_NE(here, nullptr);
    EXPECT_FALSE(here->bDeleted);
    EXPECT_EQ(here->damage, 1);
    EXPECT_EQ(here->damageKind, 0);
    ASSERT_EQ(s.on(*role, target)->damages.size(), 1u);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsFired, 0);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, 1);
  }
  EXPECT_EQ(s.h.divergence(), "");
}
