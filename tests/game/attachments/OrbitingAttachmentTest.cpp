// The attachments that circle a ship: made on the server and set up on every peer, they follow
// their ship round the circle at their speed (either way, the angle kept in [0, 2 pi)), stand in
// the player's sphere list, come back into step on a client every hundredth network step and go
// when they crash into an enemy, while the ship flies on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "game/LifeSession.h"
#include "game/session/SessionTestObjects.h"
#include "game/attachments/EnergyPull.h"
#include "game/attachments/FryingPan.h"

using lifetest::LifeSession;

namespace {

constexpr float TWO_PI = 6.2831853f;

struct OrbitSession : LifeSession {
  OrbitSession() : LifeSession(2) {
    EXPECT_TRUE(runUntil(PlayerObject::STATE_ALIVE, 2.1));
    h.run(3.1);  // the corona gone
  }
  template <class T>
  T* attach(float radius, float speed, float offset) {
    T* a = nullptr;
    h.asServer([&] {
      a = new T();
      h.server->registerObject(a);
      T::setup(a, records()[0], radius, speed, offset);
      OxaBase::netCallPostReplicate(a);
      OxaBase::netCallPostSpawn(a);
      OxaBase::netAddChild(ship()->attachments.get(), a);
    });
    h.frames(2);
    return a;
  }
  bool inPlayerList(NetRole& role, OrbitingAttachment* a) {
    OxaBase* sphere = static_cast<OxaBase*>(on(role, a)->hitSpheres.getFirstChild());
    for (ChildIterator it(&controllerOf(role)->playerSpheres); !it.bEnd; it.advance())
      if (static_cast<ObjectRefNode*>(it.current)->get() == sphere) return sphere != nullptr;
    return false;
  }
};

}  // namespace

TEST(OrbitingAttachment, CirclesItsShipOnEveryPeerEitherWay) {
  OrbitSession s;
  auto* pull = s.attach<EnergyPull>(150.0f, 2.0f, 0.5f);
  auto* pan = s.attach<FryingPan>(60.0f, -3.0f, 0.0f);
  s.h.run(2.0);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role == s.h.server.get() ? "server" : "client");
    const Vector3 ship = s.on(*role, s.ship())->position;
    for (OrbitingAttachment* a : {static_cast<OrbitingAttachment*>(pull), static_cast<OrbitingAttachment*>(pan)}) {
      OrbitingAttachment* copy = s.on(*role, a);
      ASSERT_NE(copy, nullptr);
      EXPECT_GE(copy->orbitAngle, 0.0f);
      EXPECT_LT(copy->orbitAngle, TWO_PI);
      const float at = copy->orbitAngle + copy->orbitOffset;
      EXPECT_NEAR(copy->position.x, ship.x + copy->orbitRadius * std::cos(at), 0.5f);
      EXPECT_NEAR(copy->position.y, ship.y + copy->orbitRadius * std::sin(at), 0.5f);
      EXPECT_EQ(copy->playerOwner.get(), s.on(*role, s.records()[0]));
      EXPECT_TRUE(s.inPlayerList(*role, a)) << "enemy shots spend themselves on it";
    }
    // Two seconds at 2 rad/s and at -3 rad/s, each wrapped into one turn.
    EXPECT_NEAR(s.on(*role, pull)->orbitAngle, 2.0f * 2.0f, 0.2f);
    EXPECT_NEAR(s.on(*role, pan)->orbitAngle, -3.0f * 2.0f + TWO_PI, 0.2f);
    EXPECT_NEAR(s.on(*role, pull)->rotation.z, s.on(*role, pull)->orbitAngle + 0.5f + 1.5707964f, 1e-4f);
    EXPECT_NEAR(s.on(*role, pan)->rotation.z, s.on(*role, pan)->orbitAngle - 1.5707964f, 1e-4f);
  }
  ASSERT_NE(pull->hitSpheres.getFirstChild(), nullptr);
  ASSERT_NE(pan->hitSpheres.getFirstChild(), nullptr);
  EXPECT_FLOAT_EQ(static_cast<HitSphere*>(pull->hitSpheres.getFirstChild())->localRadius, EnergyPull::SPHERE_RADIUS);
  EXPECT_FLOAT_EQ(static_cast<HitSphere*>(pan->hitSpheres.getFirstChild())->localRadius, FryingPan::SPHERE_RADIUS);
  EXPECT_FLOAT_EQ(static_cast<HitSphere*>(pan->hitSpheres.getFirstChild())->localOffset.x, FryingPan::SPHERE_OFFSET_X);
  EXPECT_TRUE(pull->bDontRender) << "the server's copy is never drawn";

  // A client knocked out of step is brought back by the server's angle within 100 steps.
  FryingPan* drifted = s.on(*s.h.clients[0], pan);
  drifted->orbitAngle = std::fmod(drifted->orbitAngle + 1.0f, TWO_PI);
  const double stepsOf100 = 100.0 * s.h.server->stepPeriod;
  s.h.run(stepsOf100 + 0.5);
  const float apart = std::fabs(drifted->orbitAngle - pan->orbitAngle);
  EXPECT_LT(std::min(apart, TWO_PI - apart), 0.05f);

  // An enemy in its way: the attachment goes, on every peer; the ship flies on. (Between two
  // resyncs a client's circle trails the server's by the message's way, so the peers are
  // compared once both attachments are gone.)
  const uint32_t panId = static_cast<uint32_t>(pan->objectUID);
  const uint32_t pullId = static_cast<uint32_t>(pull->objectUID);
  s.h.asServer([&] { sessiontest::TestGameObject::spawn(s.gc()->enemyLayer, true, pan->position, {{0, 0, 30}}); });
  s.h.frames(4);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(panId), nullptr);
    EXPECT_NE(role->findObject(pullId), nullptr);
    EXPECT_EQ(s.on(*role, s.ship())->state, PlayerObject::STATE_ALIVE);
  }
  s.h.asServer([&] { sessiontest::TestGameObject::spawn(s.gc()->enemyLayer, true, pull->position, {{0, 0, 30}}); });
  s.h.frames(4);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(pullId), nullptr);
    EXPECT_EQ(s.on(*role, s.ship())->state, PlayerObject::STATE_ALIVE);
  }
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Forth through every frame in the first half second, back in the second.
TEST(OrbitingAttachment, FryingPanFramesPingPong) {
  const struct {
    float phase;
    int frames, frame;
  } cases[] = {{0.0f, 8, 0}, {0.25f, 8, 3}, {0.49f, 8, 6}, {0.5f, 8, 7}, {0.75f, 8, 3}, {0.99f, 8, 0}, {0.3f, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FryingPan::pingPongFrame(c.phase, c.frames), c.frame) << c.phase << " of " << c.frames;
}

// A set-up or an angle that is no number is dropped where the call runs, with a warning.
TEST(OrbitingAttachment, OrbitThatIsNoNumberIsDropped) {
  OrbitSession s;
  auto* pull = s.attach<EnergyPull>(80.0f, 2.0f, 0.0f);
  EnergyPull* copy = s.on(*s.h.clients[0], pull);
  const float angle = copy->orbitAngle;
  const int warnings = s.h.env.countInLog("WARNING: ");
  copy->local_setupOrbit(nullptr, std::nanf(""), 1.0f, 0.0f);
  copy->local_setupOrbit(nullptr, 80.0f, 1.0f, INFINITY);
  copy->local_syncAngle(std::nanf(""));
  EXPECT_FLOAT_EQ(copy->orbitRadius, 80.0f);
  EXPECT_FLOAT_EQ(copy->orbitSpeed, 2.0f);
  EXPECT_FLOAT_EQ(copy->orbitAngle, angle);
  EXPECT_EQ(s.h.env.countInLog("WARNING: ") - warnings, 3);
}
