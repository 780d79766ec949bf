#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRandom.h"
#include "engine/net/Packet.h"
#include "game/effects/FlareSprite.h"
#include "game/movers/MoverSequence.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletSwarm.h"
#include "game/weapons/ShotTestSupport.h"
#include "game/weapons/WeaponSwarm.h"

using armedtest::ArmedSession;
using sessiontest::TestGameObject;
using weapontest::fireOnce;
using weapontest::HALF_PI;
using weapontest::newShots;
using weapontest::playerShotIds;
using weapontest::setWeapon;

namespace {

constexpr int32_t SWARM = 8;
// The swarm bullet's trail: as long as its frames are wide in the data set.
constexpr float TRAIL = 32.0f;
// One frame of flight at the launcher's speed.
constexpr float STEP = 1000.0f * 0.01f;

// Server code: a bullet of player 0 launched at a point along an angle with the given curve
// (points in the launch frame, every handle 75 forward), in the player-shot layer unless told.
BulletSwarm* launch(ArmedSession& s, Vector3 at, float angle, const std::vector<Vector3>& points, bool bInLayer = true,
                    BulletSwarm* bullet = nullptr) {
  s.h.asServer([&] {
    if (!bullet) bullet = new BulletSwarmLevel0();
    s.h.server->registerObject(bullet);
    BulletSwarm::launch(bullet, s.records()[0], at, angle, 1000.0f);
    OxaBase::netCallPostReplicate(bullet);
    OxaBase::netCallPostSpawn(bullet);
    for (const Vector3& p : points) BulletSwarm::addPathPoint(bullet, p, {75, 0, 0});
    if (bInLayer) OxaBase::netAddChild(s.controllerOf(*s.h.server)->playerShotLayer, bullet);
  });
  return bullet;
}

// A draw of the replicated generator as a float in [0, max), as the peers make it.
float uniformBelow(uint32_t raw, float max) {
  return static_cast<float>(std::fmod(static_cast<double>(raw) * max / 4294967295.0, static_cast<double>(max)));
}

// A straight curve of the given length along the line of fire.
std::vector<Vector3> straight(float length) {
  return {{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}};
}

// The server's travelled distance in the frame before the one that removed the bullet.
float travelledBeforeRemoval(ArmedSession& s, BulletSwarm* bullet) {
  const auto uid = static_cast<uint32_t>(bullet->objectUID);
  float last = bullet->travelled;
  for (int f = 0; f < 1000 && s.h.server->findObject(uid); ++f) {
    last = bullet->travelled;
    s.h.frame();
  }
  EXPECT_EQ(s.h.server->findObject(uid), nullptr) << "never removed";
  return last;
}

}  // namespace

// The period and the heat cost fall with the level up to 10 and stay there; every peer's
// launcher has them from the level call.
TEST(SwarmLauncherLevels, PeriodAndHeatCostByLevel) {
  const struct {
    int32_t level;
    double period;
    float cost;
  } cases[] = {{0, 0.25, 0.1f},    {5, 0.1495, 0.065f}, {10, 0.049, 0.03f},
               {19, 0.049, 0.03f}, {20, 0.049, 0.03f},  {30, 0.049, 0.03f}};
  ArmedSession s(1, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    setWeapon(s, SWARM, c.level);
    EXPECT_NEAR(WeaponSwarm::firePeriodOf(c.level), c.period, 1e-6);
    EXPECT_NEAR(WeaponSwarm::heatCostOf(c.level), c.cost, 1e-6f);
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      auto* gun = dynamic_cast<WeaponSwarm*>(s.on(*role, s.weapon(0)));
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->type, SWARM);
      EXPECT_EQ(gun->powerLevel, c.level);
      EXPECT_NEAR(gun->firePeriod, c.period, 1e-6);
      EXPECT_NEAR(gun->heatCost, c.cost, 1e-6f);
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A shot makes four bullets in order, 20 units behind the muzzle and spread from the right of
// the line of fire to its left; below level 20 of the light class, from 20 of the strong one.
// Each flies a curve of three segments 600 units forward whose swerves are the replicated
// generator's next twelve draws, bullet by bullet, and every peer builds the same curves.
TEST(SwarmLauncherFire, FourBulletsOnCurvesFromTheGenerator) {
  const float sides[] = {-20.0f, -6.6666667f, 6.6666667f, 20.0f};
  for (int32_t level : {0, 19, 20}) {
    SCOPED_TRACE(level);
    ArmedSession s(2, false);
    setWeapon(s, SWARM, level);
    const std::set<int32_t> before = playerShotIds(s, *s.h.server);
    const Vector3 muzzle(64, -32, 0);
    const float angle = 1.5f;
    NetRandom draws = s.h.server->random;
    fireOnce(s, muzzle, angle);
    s.h.frame();
    const std::vector<Bullet*> made = newShots(s, before);
    ASSERT_EQ(made.size(), 4u);
    const float c = std::cos(angle), sn = std::sin(angle);
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      const Vector3 expected = WeaponSwarm::emissionPoint(static_cast<int>(i), muzzle, angle);
      EXPECT_NEAR(expected.x, muzzle.x - 20 * c - sides[i] * sn, 1e-4f);
      EXPECT_NEAR(expected.y, muzzle.y - 20 * sn + sides[i] * c, 1e-4f);
      float swerves[3];
      for (float& r : swerves) r = uniformBelow(draws.next(), 200.0f) - 100.0f;
      auto* server = dynamic_cast<BulletSwarm*>(made[i]);
      ASSERT_NE(server, nullptr);
      for (NetRole* role : s.roles()) {
        SCOPED_TRACE(role->isServer() ? "server" : "client");
        auto* b = dynamic_cast<BulletSwarm*>(s.on(*role, made[i]));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(dynamic_cast<BulletSwarmLevel1*>(b) != nullptr, level >= 20);
        EXPECT_EQ(dynamic_cast<BulletSwarmLevel0*>(b) != nullptr, level < 20);
        EXPECT_EQ(b->damage, level >= 20 ? 150 : 100);
        EXPECT_EQ(b->damageKind, 8);
        EXPECT_FALSE(b->bDieOnImpact);
        EXPECT_TRUE(b->bFromPlayer);
        EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
        EXPECT_NEAR(b->launchPosition.x, expected.x, 0.05f);
        EXPECT_NEAR(b->launchPosition.y, expected.y, 0.05f);
        EXPECT_EQ(b->speed, 1000.0f);
        ASSERT_EQ(b->path.segmentCount(), 3);
        EXPECT_EQ(b->path.firstSegment()->p0, b->launchPosition);
        // Each later point 200 further along the line of fire, swerved to its left by a draw.
        int k = 0;
        for (auto* seg = b->path.firstSegment(); seg; seg = static_cast<BezierSegment*>(seg->next), ++k) {
          const Vector3 d = seg->p1 - b->launchPosition;
          EXPECT_NEAR(d.x * c + d.y * sn, 200.0f * static_cast<float>(k + 1), 0.01f) << k;
          EXPECT_NEAR(-d.x * sn + d.y * c, swerves[k], 0.07f) << k;
          EXPECT_NEAR(seg->d1.x, 75 * c, 1e-3f);
          EXPECT_NEAR(seg->d1.y, 75 * sn, 1e-3f);
        }
        // The same curve on every peer, to the bit.
        EXPECT_EQ(b->path.lastSegment()->p1, server->path.lastSegment()->p1);
        EXPECT_EQ(b->path.totalLength, server->path.totalLength);
      }
    }
    EXPECT_EQ(s.h.server->random, draws) << "twelve draws a shot";
    for (NetRole* role : s.roles()) {
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, -16.0f);
      EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.rate, 4.0f);
      EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsFired, 4);
    }
    s.h.run(3.0);
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A launcher whose owner has gone counts as not held: a shot makes no bullet and draws nothing
// from the generator on any peer, and holding the button does not fire it.
TEST(SwarmLauncherFire, WithoutAnOwnerNothingIsFired) {
  ArmedSession s(1);
  setWeapon(s, SWARM, 10);
  s.h.asServer([&] { Weapon::setOwnerRemote(s.weapon(0), nullptr); });
  s.h.frames(2);
  for (NetRole* role : s.roles()) ASSERT_EQ(s.on(*role, s.weapon(0))->playerOwner.get(), nullptr);
  const NetRandom before = s.h.server->random;
  fireOnce(s, {0, 0, 0}, HALF_PI);
  for (int f = 0; f < 30; ++f) s.frame({true});
  EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
  EXPECT_EQ(s.h.server->random, before);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsFired, 0);
    EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, 0.0f);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The head runs at travelled, the rear a trail's length behind; neither reaches behind the
// launch point, and after a stop the head waits there while the rear runs into it. The hit
// chord is the front half of the trail.
TEST(BulletSwarmTrail, HeadRearAndHitStartAlongThePath) {
  ArmedSession s(1, false);
  BulletSwarm* b = nullptr;
  s.h.asServer([&] { b = new BulletSwarmLevel0(); });
  const struct {
    float travelled, stop, head, tail, hitStart;
  } cases[] = {
      {0, BulletSwarm::NO_STOP, 0, 0, 0},
      {10, BulletSwarm::NO_STOP, 10, 0, 0},
      {TRAIL, BulletSwarm::NO_STOP, TRAIL, 0, TRAIL / 2},
      {100, BulletSwarm::NO_STOP, 100, 100 - TRAIL, 100 - TRAIL / 2},
      {100, 90, 90, 100 - TRAIL, 100 - TRAIL / 2},
      {150, 90, 90, 90, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.travelled << " stop " << c.stop);
    b->travelled = c.travelled;
    b->stopDistance = c.stop;
    EXPECT_FLOAT_EQ(b->headDistance(), c.head);
    EXPECT_FLOAT_EQ(b->tailDistance(), c.tail);
    EXPECT_FLOAT_EQ(b->hitStartDistance(), c.hitStart);
  }
  EXPECT_EQ(b->trailLength(), TRAIL);
  delete b;
}

// On clients the glow rides 10 behind the head (never behind the rear), flickering between
// 0.75 and 1 of its size; the server draws nothing and leaves it alone. Every peer stands the
// bullet at its trail's rear.
TEST(BulletSwarmTrail, GlowBehindTheHeadOnClients) {
  ArmedSession s(1, false);
  BulletSwarm* bullet = launch(s, {0, 0, 0}, 0.0f, straight(600));
  const auto uid = static_cast<uint32_t>(bullet->objectUID);
  s.h.frames(1);
  std::set<float> sizes;
  for (int f = 0; f < 8; ++f) {
    s.h.frame();
    auto* copy = dynamic_cast<BulletSwarm*>(s.h.clients[0]->findObject(uid));
    ASSERT_NE(copy, nullptr);
    const float head = copy->travelled;
    const Vector3 glowAt = copy->pathAt(std::max(head - 10.0f, std::max(head - TRAIL, 0.0f)));
    EXPECT_NEAR(copy->glow.position.x, glowAt.x, 1e-4f) << f;
    EXPECT_NEAR(copy->glow.position.y, 0.0f, 1e-4f);
    EXPECT_LT(copy->glow.position.x, copy->pathAt(head).x);
    EXPECT_GE(copy->glow.scale.x, 0.75f);
    EXPECT_LT(copy->glow.scale.x, 1.0f);
    sizes.insert(copy->glow.scale.x);
    for (BulletSwarm* b : {bullet, copy})
      EXPECT_EQ(b->position, b->pathAt(std::max(b->travelled - TRAIL, 0.0f))) << f;
    EXPECT_EQ(copy->position, bullet->position);
    EXPECT_EQ(bullet->glow.position, Vector3(0, 0, 0));
  }
  EXPECT_GT(sizes.size(), 1u) << "the glow flickers";
  s.h.asServer([&] { bullet->destroy(); });
  s.h.frames(2);
  EXPECT_EQ(s.h.divergence(), "");
}

// The stop carries the contact's share of the chord over to path distance; a chord without
// length (a frame without time) stops at its start.
TEST(BulletSwarmStop, ContactOnTheChordToPathDistance) {
  const struct {
    float hitStart, head, chord, contact, stop;
  } cases[] = {
      {100, 116, 16, 8, 108}, {100, 116, 8, 4, 108}, {100, 116, 16, 0, 100}, {0, 0, 0, 0, 0}, {50, 50, 0, 0, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hitStart << " " << c.head << " " << c.chord);
    EXPECT_EQ(BulletSwarm::stopOnChord(c.hitStart, c.head, c.chord, c.contact), c.stop);
  }
}

// A fresh bullet's first frame with no time: nothing travelled, the chord has no length, and a
// sphere over the launch point takes the hit there, on every peer.
TEST(BulletSwarmStop, ZeroTimeFrameStopsAtTheLaunchPoint) {
  ArmedSession s(2, false);
  TestGameObject* target = nullptr;
  s.h.asServer([&] {
    target = TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, {0, 100, 0}, {{0, 0, 10}});
  });
  s.h.frames(2);
  BulletSwarm* bullet = launch(s, {0, 96, 0}, HALF_PI, straight(600), false);
  const auto uid = static_cast<uint32_t>(bullet->objectUID);
  s.h.frames(1);
  s.h.asServer([&] { bullet->tick(0.0, 0.0); });
  s.h.frames(2);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    auto* copy = dynamic_cast<BulletSwarm*>(role->findObject(uid));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->bHasHit);
    EXPECT_EQ(copy->stopDistance, 0.0f);
    EXPECT_TRUE(copy->glow.bDontRender);
    TestGameObject* hit = s.on(*role, target);
    ASSERT_EQ(hit->damages.size(), 1u);
    EXPECT_EQ(hit->damages[0].damage, 100);
    EXPECT_EQ(hit->damages[0].kind, 8);
    EXPECT_NEAR(hit->damages[0].x, 0.0f, 0.05f);
    EXPECT_NEAR(hit->damages[0].y, 96.0f, 0.05f);
    // Clients flare the glow's sprite at the hit point for a quarter of a second.
    int flares = 0;
    for (ChildIterator it(s.controllerOf(*role)->topEffectLayer); !it.bEnd; it.advance())
      if (auto* flare = dynamic_cast<FlareSprite*>(static_cast<OxaBase*>(it.current))) {
        ++flares;
        EXPECT_EQ(flare->pSkin, copy->glow.pSkin);
        EXPECT_EQ(flare->rate, 4.0);
        EXPECT_NEAR(flare->position.y, 96.0f, 0.05f);
      }
    EXPECT_EQ(flares, role->isServer() ? 0 : 1);
  }
  s.h.asServer([&] { bullet->destroy(); });
  s.h.run(0.5);  // the impact flare fades
  EXPECT_EQ(s.h.divergence(), "");
}

// Two spheres the chord meets at the same distance: the one earlier in the enemies' list takes
// the hit, the other none; the bullet is gone once its rear has passed the hit point.
TEST(BulletSwarmHit, TieGoesToTheEarlierSphere) {
  for (bool bLeftFirst : {true, false}) {
    SCOPED_TRACE(bLeftFirst ? "left first" : "right first");
    ArmedSession s(1, false);
    TestGameObject* first = nullptr;
    TestGameObject* second = nullptr;
    // Along the x axis the two spheres lie exactly mirrored about the line of flight.
    const float firstY = bLeftFirst ? 4.0f : -4.0f;
    s.h.asServer([&] {
      OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
      first = TestGameObject::spawn(layer, true, {150, firstY, 0}, {{0, 0, 10}});
      second = TestGameObject::spawn(layer, true, {150, -firstY, 0}, {{0, 0, 10}});
    });
    s.h.frames(2);
    BulletSwarm* bullet = launch(s, {0, 0, 0}, 0.0f, straight(600));
    const float removedAfter = travelledBeforeRemoval(s, bullet);
    s.h.run(0.5);  // the impact flares fade
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      ASSERT_EQ(s.on(*role, first)->damages.size(), 1u);
      EXPECT_EQ(s.on(*role, first)->damages[0].damage, 100);
      // First contact 10 - 10 x 0.4^2 units before the centre's depth along the line.
      EXPECT_NEAR(s.on(*role, first)->damages[0].x, 141.6f, 0.15f);  // in half floats
      EXPECT_NEAR(s.on(*role, first)->damages[0].y, 0.0f, 0.05f);
      EXPECT_TRUE(s.on(*role, second)->damages.empty());
      EXPECT_EQ(s.controllerOf(*role)->waveStats.shotsImpacted, 1);
    }
    // Removed in the first frame past the stop and a trail's length.
    EXPECT_LE(removedAfter, 141.6f + TRAIL);
    EXPECT_GT(removedAfter + STEP, 141.6f + TRAIL);
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// What the bullet never hits: a sphere of an intangible owner, a disabled sphere, a sphere
// out of the field's bounds (the bullet flies out there on its curve) and a sphere of the
// players' side. Where the blocker stands in the field the bullet flies through it to the
// plain enemy behind; a plain sphere in front is hit instead of the one behind.
TEST(BulletSwarmHit, SpheresThatAreNeverHit) {
  enum Blocker { PLAIN, INTANGIBLE, DISABLED, OUT_OF_BOUNDS, PLAYERS_SIDE };
  const struct {
    const char* name;
    Blocker blocker;
  } cases[] = {{"plain", PLAIN},
               {"intangible owner", INTANGIBLE},
               {"disabled sphere", DISABLED},
               {"out of bounds", OUT_OF_BOUNDS},
               {"players' side", PLAYERS_SIDE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArmedSession s(1, false);
    const float top = s.controllerOf(*s.h.server)->playfieldBounds.top;
    const bool bOut = c.blocker == OUT_OF_BOUNDS;
    const float start = bOut ? top - 60.0f : 0.0f;
    TestGameObject* blocker = nullptr;
    TestGameObject* behind = nullptr;
    s.h.asServer([&] {
      OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
      // Wholly beyond the top edge: the bullet's curve still runs through it.
      blocker = TestGameObject::spawn(layer, c.blocker != PLAYERS_SIDE, {0, bOut ? top + 40.0f : 150.0f, 0},
                                      {{0, 0, 12}});
      behind = TestGameObject::spawn(layer, true, {0, bOut ? top + 200.0f : 250.0f, 0}, {{0, 0, 10}});
      if (c.blocker == INTANGIBLE) GameObject::setIntangible(blocker, true);
      if (c.blocker == DISABLED)
        HitSphere::setEnabled(static_cast<HitSphere*>(blocker->hitSpheres.getFirstChild()), false);
    });
    s.h.frames(2);
    ASSERT_EQ(static_cast<HitSphere*>(blocker->hitSpheres.getFirstChild())->bInBounds, !bOut);
    BulletSwarm* bullet = launch(s, {0, start, 0}, HALF_PI, straight(600));
    travelledBeforeRemoval(s, bullet);
    s.h.run(0.5);  // the impact flares fade
    for (NetRole* role : s.roles()) {
      SCOPED_TRACE(role->isServer() ? "server" : "client");
      EXPECT_EQ(s.on(*role, blocker)->damages.size(), c.blocker == PLAIN ? 1u : 0u);
      EXPECT_EQ(s.on(*role, behind)->damages.size(), c.blocker == PLAIN || bOut ? 0u : 1u);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A bullet that hits nothing is removed only once it is past the end of its curve and its rear
// is outside the field: leaving the field while still on the curve keeps it, and past the
// curve inside the field it flies on straight ahead until the rear crosses the edge.
TEST(BulletSwarmFlight, WithoutAHitRemovedPastTheCurveAndOutside) {
  ArmedSession s(1, false);
  const EdgeRect field = s.controllerOf(*s.h.server)->playfieldBounds;
  ASSERT_GT(field.right, field.left);
  const float curve = 595.0f;
  const struct {
    const char* name;
    Vector3 at;
    float angle;
    float removalAt;  // the first travelled distance at which it goes
  } cases[] = {
      {"leaves the field on its curve", {0, field.top - 50.0f, 0}, HALF_PI, curve},
      {"ends its curve inside the field", {field.left + 50.0f, 0, 0}, 0.0f, field.right - field.left - 50.0f + TRAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.removalAt, curve - 1.0f);
    BulletSwarm* bullet = launch(s, c.at, c.angle, straight(curve));
    const uint32_t uid = static_cast<uint32_t>(bullet->objectUID);
    s.h.frames(2);
    // Past the curve it goes straight on along the line of fire.
    if (c.angle == 0.0f) {
      while (bullet->travelled < curve + 60.0f) s.h.frame();
      EXPECT_NEAR(bullet->position.x, c.at.x + bullet->travelled - TRAIL, 0.5f);
      EXPECT_NEAR(bullet->position.y, c.at.y, 0.5f);
      auto* copy = dynamic_cast<BulletSwarm*>(s.h.clients[0]->findObject(uid));
      ASSERT_NE(copy, nullptr);
      EXPECT_NEAR(copy->position.x, bullet->position.x, 0.5f);
    }
    const float last = travelledBeforeRemoval(s, bullet);
    EXPECT_LT(last, c.removalAt + 0.01f);
    EXPECT_GE(last + STEP, c.removalAt - 0.01f);
    s.h.frames(2);
    EXPECT_EQ(s.h.clients[0]->findObject(uid), nullptr);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A state copy carries the curve and the flight; read into a bullet that has its curve already
// (a copy for a peer that holds the bullet) it replaces the curve rather than adding to it.
TEST(BulletSwarmState, CopyReplacesTheCurve) {
  ArmedSession s(1, false);
  BulletSwarm* bullet = launch(s, {-100, -50, 0}, 0.5f, {{0, 0, 0}, {200, 30, 0}, {400, -60, 0}, {600, 10, 0}});
  const auto uid = static_cast<uint32_t>(bullet->objectUID);
  s.h.frames(12);
  auto* copy = dynamic_cast<BulletSwarm*>(s.h.clients[0]->findObject(uid));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->path.segmentCount(), 3);
  Packet p;
  s.h.asServer([&] { bullet->serializeState(&p); });
  p.rewindToRead();
  s.h.clients[0]->makeCurrent();
  copy->serializeState(&p);
  NetRole::clearCurrent();
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(copy->path.segmentCount(), 3);
  EXPECT_NEAR(copy->path.totalLength, bullet->path.totalLength, 0.5f);
  EXPECT_NEAR(copy->path.lastSegment()->p1.x, bullet->path.lastSegment()->p1.x, 0.5f);
  EXPECT_NEAR(copy->path.lastSegment()->p1.y, bullet->path.lastSegment()->p1.y, 0.5f);
  EXPECT_NEAR(copy->travelled, bullet->travelled, 0.25f);
  EXPECT_NEAR(copy->launchPosition.x, -100.0f, 0.05f);
  EXPECT_EQ(copy->speed, 1000.0f);
  EXPECT_FALSE(copy->bHasHit);
  s.h.asServer([&] { bullet->destroy(); });
  s.h.frames(2);
  EXPECT_EQ(s.h.divergence(), "");
}

// A client's bullet whose curve never came (a state copy without its points, as a damaged
// recording or a forged stream has it) stands at its launch point and lays no trail, and play
// goes on: reading a curve it lacks ended the program.
TEST(BulletSwarmState, ACopyWithoutItsCurveStaysAtItsLaunchPoint) {
  ArmedSession s(1, false);
  BulletSwarm* bullet = launch(s, {-100, -50, 0}, 0.5f, straight(600));
  const auto uid = static_cast<uint32_t>(bullet->objectUID);
  s.h.frames(2);
  auto* copy = dynamic_cast<BulletSwarm*>(s.h.clients[0]->findObject(uid));
  ASSERT_NE(copy, nullptr);
  Packet p;
  s.h.asServer([&] {
    BulletSwarmLevel0 bare;
    bare.launchPosition = {40, 20, 0};
    bare.speed = 1000.0f;
    bare.serializeState(&p);
  });
  p.rewindToRead();
  s.h.clients[0]->makeCurrent();
  copy->serializeState(&p);
  NetRole::clearCurrent();
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(copy->path.segmentCount(), 0);
  s.h.frames(3);
  ASSERT_EQ(s.h.clients[0]->findObject(uid), copy);
  EXPECT_GT(copy->travelled, 0.0f);
  EXPECT_EQ(copy->position, Vector3(40, 20, 0));
  EXPECT_EQ(copy->glow.position, Vector3(40, 20, 0));
  s.h.asServer([&] { bullet->destroy(); });
  s.h.frames(2);
  EXPECT_EQ(s.h.clients[0]->findObject(uid), nullptr);
  EXPECT_EQ(s.h.divergence(), "");
}

// A minute of play: two pilots firing the swarm launcher at levels 0, 10 and 20 into a row
// of enemies. Every peer keeps the same objects, states and generator.
TEST(SwarmLauncherPeers, AMinuteOfFireAtEnemies) {
  ArmedSession s(2);
  std::vector<enemytest::TestEnemy*> enemies;
  s.h.asServer([&] {
    for (int i = 0; i < 5; ++i) {
      auto* enemy = new enemytest::TestEnemy();
      s.h.server->registerObject(enemy);
      Enemy::construct(enemy);
      Enemy::setHitPoints(enemy, 1000000, -1);
      MoverSequence::placeAt(enemy->getMoverSequence(), {-200.0f + 100.0f * i, 150.0f, 0}, 0.0f, nullptr);
      HitSphere::create(enemy, 0, 0, 30);
      OxaBase::netCallPostReplicate(enemy);
      OxaBase::netCallPostSpawn(enemy);
      OxaBase::netAddChild(s.controllerOf(*s.h.server)->enemyLayer, enemy);
      enemies.push_back(enemy);
    }
  });
  s.h.frames(2);
  int32_t hitPoints = 5 * 1000000;
  for (int32_t level : {0, 10, 20}) {
    SCOPED_TRACE(level);
    setWeapon(s, SWARM, level, 0);
    setWeapon(s, SWARM, level, 1);
    // Bursts of a second with a second's rest in between (the two pilots out of phase), so
    // the ships run hot but never overheat.
    for (int f = 0; f < 1800; ++f) s.frame({f % 200 < 100, (f + 50) % 200 < 100});
    // The last swarms land or leave while the buttons are up; then every peer agrees.
    s.h.run(2.0);
    int32_t now = 0;
    for (auto* e : enemies) now += e->hitPoints;
    EXPECT_LT(now, hitPoints) << "the swarm reached the enemies";
    hitPoints = now;
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    for (size_t p = 0; p < 2; ++p) EXPECT_FALSE(s.ship(p)->isOverheated());
    EXPECT_EQ(s.h.divergence(), "");
  }
  for (NetRole* role : s.roles())
    for (auto* e : enemies) EXPECT_EQ(s.on(*role, e)->hitPoints, e->hitPoints);
  EXPECT_EQ(s.h.divergence(), "");
}
