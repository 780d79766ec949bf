#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MotionTestSupport.h"
#include "engine/core/InterpolatedValue.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSpin.h"
#include "game/movers/MoverToPoint.h"
#include "game/movers/MoverWait.h"

using gametest::GameHarness;
using motiontest::framesFor;
using motiontest::make;
using motiontest::makePath;
using motiontest::TestPilot;

namespace {
// A pilot placed at a point with one mover queued, as server code.
TestPilot* pilotWith(GameHarness& h, Vector3 at, Mover* m) {
  TestPilot* pilot = TestPilot::spawn(h.server->root);
  MoverSequence::placeAt(pilot->sequence, at, 0.0f, nullptr);
  if (m) MoverSequence::addMover(pilot->sequence, m);
  return pilot;
}
}  // namespace

// Speed 100 towards a point 200 away, or a rate of 0.5: either way two seconds.
TEST(MoverToPointRate, SpeedOrRateGiveTheSameTime) {
  for (bool bRate : {false, true}) {
    SCOPED_TRACE(bRate);
    GameHarness h(1);
    MoverToPoint* m = nullptr;
    TestPilot* pilot = nullptr;
    h.asServer([&] {
      m = make<MoverToPoint>();
      MoverToPoint::setTarget(m, bRate ? 0.5f : 100.0f, bRate, 200, 0);
      pilot = pilotWith(h, {0, 0, 0}, m);
    });
    h.frames(2);
    EXPECT_FLOAT_EQ(m->rate, 0.5f);
    EXPECT_FLOAT_EQ(m->rotation, 0.0f);
    h.frames(framesFor(1.9));
    EXPECT_FALSE(m->bFinished);
    h.frames(framesFor(0.2));
    EXPECT_TRUE(m->bFinished);
    EXPECT_NEAR(pilot->position.x, 200.0f, 1e-3f);
    EXPECT_EQ(h.divergence(), "");
  }
}

// Easing shapes the progress, not the time.
TEST(MoverPathEasing, SlowStartSameEnd) {
  GameHarness h(0);
  MoverPath *plain = nullptr, *eased = nullptr;
  h.asServer([&] {
    for (MoverPath** m : {&plain, &eased}) {
      *m = make<MoverPath>();
      MoverProgress::setSpeed(*m, 0.5f, true);
      MoverPath::addPoint(*m, 0, 0, 0, 0);
      MoverPath::addPoint(*m, 100, 0, 0, 0);
      MoverPath::setPathStyle(*m, 1);
      pilotWith(h, {0, 0, 0}, *m);
    }
    MoverProgress::setEasing(eased, 5);
  });
  h.frames(framesFor(0.5));
  EXPECT_LT(eased->position.x, plain->position.x);
  h.frames(framesFor(1.6));
  EXPECT_TRUE(plain->bFinished);
  EXPECT_TRUE(eased->bFinished);
  EXPECT_NEAR(eased->position.x, 100.0f, 1e-3f);
}

TEST(MoverSpinTurn, QuarterTurnAfterOneAndAQuarterSeconds) {
  GameHarness h(1);
  MoverSpin* spin = nullptr;
  h.asServer([&] {
    spin = make<MoverSpin>();
    MoverSpin::setSpinSpeed(spin, TWO_PI_F);
    pilotWith(h, {0, 0, 0}, spin);
  });
  h.frames(125);  // it begins and turns in the first frame
  EXPECT_NEAR(spin->rotation, PI_F32 / 2.0f, 5e-3f);  // less the pulls' rounding
  // The clients' spin is pulled to the server's and both go on from the same number.
  EXPECT_EQ(h.on(*h.clients[0], spin)->rotation, spin->rotation);
  EXPECT_EQ(h.divergence(), "");
}

// The figure's lifetime follows the shrink rate; without one it circles for ever.
TEST(MoverLissajousLifetime, ShrinkRateSetsTheLifetime) {
  struct Case {
    float shrink;
    double lifetime;
    float scaleAfterOneSecond;
  } cases[] = {{0.5f, 2.0, 0.5f}, {0.25f, 4.0, 0.75f}, {0.0f, -1.0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shrink);
    GameHarness h(1);
    MoverLissajous* m = nullptr;
    h.asServer([&] {
      m = make<MoverLissajous>();
      MoverLissajous::setParams(m, 50.0f, 0.25f, c.shrink, 0.0f);
      pilotWith(h, {10, 20, 0}, m);
    });
    EXPECT_EQ(m->lifetime, c.lifetime);
    h.frames(framesFor(1.0));
    EXPECT_NEAR(m->scale.value, c.scaleAfterOneSecond, 0.02f);
    h.frames(framesFor(3.0));
    if (c.shrink == 0.0f) {  // one whole figure in 4 s brings it back to the centre
      EXPECT_NEAR(m->position.x, 10.0f, 0.5f);
      EXPECT_NEAR(m->position.y, 20.0f, 0.5f);
    }
    h.frames(framesFor(0.1));
    EXPECT_EQ(m->bFinished, c.lifetime > 0.0);
    EXPECT_EQ(h.divergence(), "");
  }
}

// Removal once outside and out of view, unless heading back in.
TEST(MoverLinearRemoval, OnlyWhenOutOfViewAndNotReturning) {
  struct Case {
    Vector3 start;
    float vx, vy;
    bool bRemove;
    double after;
    bool bRemoved;
  } cases[] = {
      {{0, -250, 0}, 0, -100, true, 0.6, false},   // past the edge by 10 but still overlapping it
      {{0, -250, 0}, 0, -100, true, 0.8, true},    // fully out of view below
      {{0, -350, 0}, 0, 0, true, 0.1, true},       // outside and standing still counts as leaving
      {{0, -350, 0}, 0, 100, true, 0.3, false},    // outside but heading back in
      {{0, -250, 0}, 0, -100, false, 2.0, false},  // removal off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.y << " " << c.vy << " after " << c.after);
    GameHarness h(1);
    TestPilot* pilot = nullptr;
    h.asServer([&] {
      auto* m = make<MoverLinear>();
      MoverLinear::setVelocity(m, c.vx, c.vy, c.bRemove);
      pilot = pilotWith(h, c.start, m);
    });
    const int32_t id = pilot->objectUID;
    h.frames(framesFor(c.after) + 2);
    EXPECT_EQ(h.server->findObject(static_cast<uint32_t>(id)) == nullptr, c.bRemoved);
    EXPECT_EQ(h.clients[0]->findObject(static_cast<uint32_t>(id)) == nullptr, c.bRemoved);
    EXPECT_EQ(h.divergence(), "");
  }
}

// The removal step: the owner goes on every peer once the step becomes current, and not before;
// until its removal reaches a client it stands where the step began.
TEST(MoverIdleRemoval, TakesTheOwnerOutOnEveryPeerOnceCurrent) {
  GameHarness h(2);
  int32_t id = 0;
  h.asServer([&] {
    auto* wait = make<MoverWait>();
    MoverWait::setDuration(wait, 0.5);
    TestPilot* pilot = pilotWith(h, {10, 20, 0}, wait);
    MoverSequence::addMover(pilot->sequence, make<MoverIdle>());
    id = pilot->objectUID;
  });
  h.frames(framesFor(0.4));
  for (NetRole* role : {static_cast<NetRole*>(h.server.get()), static_cast<NetRole*>(h.clients[0].get()),
                        static_cast<NetRole*>(h.clients[1].get())})
    EXPECT_NE(role->findObject(static_cast<uint32_t>(id)), nullptr) << "not while the wait runs";
  h.frames(framesFor(0.2));
  EXPECT_EQ(h.server->findObject(static_cast<uint32_t>(id)), nullptr);
  for (auto& c : h.clients) EXPECT_EQ(c->findObject(static_cast<uint32_t>(id)), nullptr);
  EXPECT_EQ(h.divergence(), "");
}

TEST(MoverIdleRemoval, HoldsThePoseItBeganAt) {
  MoverIdle idle;
  idle.local_begin({10, 20, 5}, 0.5f, nullptr);
  EXPECT_EQ(idle.position, Vector3(10, 20, 5));
  EXPECT_FLOAT_EQ(idle.rotation, 0.5f);
}

// With lifetime 0 the attack is made once, on every peer, and the sequence moves on.
TEST(MoverAttackOnce, AttackAtBeginThenMoveOn) {
  GameHarness h(2);
  TestPilot* pilot = nullptr;
  MoverLinear* after = nullptr;
  h.asServer([&] {
    auto* attack = make<MoverAttack>();
    MoverAttack::setAttackKind(attack, 3);
    Mover::setLifetime(attack, 0.0);
    pilot = pilotWith(h, {0, 0, 0}, attack);
    after = make<MoverLinear>();
    MoverLinear::setVelocity(after, 10, 0, false);
    MoverSequence::addMover(pilot->sequence, after);
  });
  h.frames(20);
  for (NetRole* role : {static_cast<NetRole*>(h.server.get()), static_cast<NetRole*>(h.clients[0].get()),
                        static_cast<NetRole*>(h.clients[1].get())}) {
    TestPilot* mine = h.on(*role, pilot);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->attacks, 1);
    EXPECT_EQ(mine->lastAttackKind, 3);
  }
  EXPECT_EQ(pilot->sequence->getCurrent(), after);
  EXPECT_EQ(h.divergence(), "");
}

// Five pilots in one row: consecutive slots; a pilot gone before the others begin closes up.
TEST(MoverNetPathSlotSpacing, SlotsFollowThePlaceInTheRow) {
  for (bool bSecondGone : {false, true}) {
    SCOPED_TRACE(bSecondGone);
    GameHarness h(1);
    NetBezierPath* path = nullptr;
    MoverNetPathSlot* slots[5] = {};
    TestPilot* pilots[5] = {};
    h.asServer([&] {
      path = makePath(1, 0.0f, 0.0f);
      OxaBase::netAddChild(h.server->root, path);
      NetBezierPath::addPoint(path, 0, 0, 0, 0);
      NetBezierPath::addPoint(path, 100, 0, 0, 0);
      auto* row = make<TestPilot>();  // a plain container for the row
      OxaBase::netAddChild(h.server->root, row);
      for (int i = 0; i < 5; ++i) pilots[i] = TestPilot::spawn(row);
    });
    h.frames(1);
    if (bSecondGone) {
      h.asServer([&] { pilots[1]->destroy(); });
      h.frames(1);
    }
    h.asServer([&] {
      for (int i = 0; i < 5; ++i) {
        if (bSecondGone && i == 1) continue;
        slots[i] = make<MoverNetPathSlot>();
        MoverNetPathSlot::setup(slots[i], path, 0.1f, 0.15f);
        MoverSequence::addMover(pilots[i]->sequence, slots[i]);
      }
    });
    h.frames(3);
    const float expected[2][5] = {{0.1f, 0.25f, 0.4f, 0.55f, 0.7f}, {0.1f, -1.0f, 0.25f, 0.4f, 0.55f}};
    for (int i = 0; i < 5; ++i) {
      if (!slots[i]) continue;
      EXPECT_NEAR(slots[i]->t, expected[bSecondGone][i], 1e-3f) << i;
      EXPECT_NEAR(pilots[i]->position.x, 100.0f * expected[bSecondGone][i], 0.05f) << i;
    }
    EXPECT_EQ(h.divergence(), "");
  }
}

// From 0 to 1 at rate 0.25: the end after four seconds; reversed it faces its way of travel.
TEST(MoverAlongNetPathTravel, ReachesTheEndAndFacesItsWay) {
  for (bool bReverse : {false, true}) {
    SCOPED_TRACE(bReverse);
    GameHarness h(1);
    MoverAlongNetPath* m = nullptr;
    TestPilot* pilot = nullptr;
    h.asServer([&] {
      NetBezierPath* path = makePath(1, 0.0f, 0.0f);
      OxaBase::netAddChild(h.server->root, path);
      NetBezierPath::addPoint(path, 0, 0, 0, 0);
      NetBezierPath::addPoint(path, 100, 0, 0, 0);
      m = make<MoverAlongNetPath>();
      MoverAlongNetPath::setParams(m, path, bReverse ? 1.0f : 0.0f, bReverse ? 0.0f : 1.0f, 0, 0.25f);
      MoverAlongNetPath::setReversed(m, bReverse);
      pilot = pilotWith(h, {0, 0, 0}, m);
    });
    h.frames(framesFor(3.9));
    EXPECT_FALSE(m->bFinished);
    h.frames(framesFor(0.2));
    EXPECT_TRUE(m->bFinished);
    EXPECT_NEAR(pilot->position.x, bReverse ? 0.0f : 100.0f, 1e-3f);
    EXPECT_NEAR(wrapAngle(pilot->sequence->heading), bReverse ? PI_F32 : 0.0f, 1e-3f);
    EXPECT_EQ(h.divergence(), "");
  }
}

// The path's keeper destroys it while movers still ride on it: they hold their last pose.
TEST(MoverNetPathLifetime, PathGoneHoldsTheLastPose) {
  GameHarness h(1);
  NetBezierPath* path = nullptr;
  TestPilot *rider = nullptr, *traveller = nullptr;
  h.asServer([&] {
    path = makePath(1, 0.05f, 0.0f);
    OxaBase::netAddChild(h.server->root, path);
    NetBezierPath::addPoint(path, 0, 0, 0, 0);
    NetBezierPath::addPoint(path, 100, 0, 0, 0);
    NetBezierPath::setLooping(path, true);
    auto* point = make<MoverNetPathPoint>();
    MoverNetPathPoint::setParams(point, path, 0.5f);
    rider = pilotWith(h, {0, 0, 0}, point);
    auto* along = make<MoverAlongNetPath>();
    MoverAlongNetPath::setParams(along, path, 0.0f, 0.5f, 0, 0.1f);
    traveller = pilotWith(h, {0, 0, 0}, along);
  });
  h.frames(framesFor(1.0));
  const Vector3 riderAt = rider->position, travellerAt = traveller->position;
  EXPECT_NEAR(riderAt.x, 55.0f, 0.5f);  // 0.5 plus a second's scroll
  h.asServer([&] { path->destroy(); });
  h.frames(framesFor(1.0));
  EXPECT_EQ(rider->position.x, riderAt.x);
  EXPECT_EQ(traveller->position.x, travellerAt.x);
  EXPECT_EQ(h.divergence(), "");
}

// Each round draws a new target inside the rectangle: fractions of the half field, or world
// units once a bound is above 10.
TEST(MoverRandomCurveTargets, InsideTheRectangleEveryRound) {
  struct Case {
    float x1, y1, x2, y2;
    bool bAbsolute;
    float left, right, bottom, top;  // where targets land (the pilot's field is 800 x 600)
  } cases[] = {
      {-0.8f, 0.9f, 0.8f, 0.2f, false, -320.0f, 320.0f, 60.0f, 270.0f},
      {-300.0f, 200.0f, 300.0f, 100.0f, true, -300.0f, 300.0f, 100.0f, 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bAbsolute);
    GameHarness h(1);
    MoverRandomCurve* curve = nullptr;
    h.asServer([&] {
      curve = make<MoverRandomCurve>();
      MoverRandomCurve::setup(curve, 4.0f, true, c.x1, c.y1, c.x2, c.y2, 50.0f);
      TestPilot* pilot = pilotWith(h, {0, -200, 0}, curve);
      MoverSequence::setLoopMode(pilot->sequence, 2);  // the start pose once, then the curve alone
    });
    EXPECT_EQ(curve->bAbsolute, c.bAbsolute);
    std::vector<float> xs;
    for (int round = 0; round < 12; ++round) {
      h.frames(framesFor(0.25));
      ASSERT_EQ(curve->path.segmentCount(), 1);
      const Vector3 target = curve->path.lastSegment()->p1;
      EXPECT_GE(target.x, c.left);
      EXPECT_LE(target.x, c.right);
      EXPECT_GE(target.y, c.bottom);
      EXPECT_LE(target.y, c.top);
      xs.push_back(target.x);
    }
    EXPECT_NE(xs.front(), xs.back());  // a new target every round
    EXPECT_EQ(h.divergence(), "");
  }
}

// The weave's offset runs across the path; with amplitude 0 only the heading still leans.
TEST(MoverPathWeaveOffset, SidewaysAndLeaning) {
  struct Case {
    float amplitude, weight;
    float y, heading;  // after the first step, on a path along +x, phase 0 -> 0.5 rad
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 1.0f, 0.0f, std::cos(0.5f) * PI_F32 / 2.0f},
      {10.0f, 0.0f, 10.0f * std::cos(0.5f), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amplitude << " " << c.weight);
    MoverPathWeave weave;
    weave.local_addPoint(0, 0, 0, 0);
    weave.local_addPoint(100, 0, 0, 0);
    weave.local_setPathStyle(1);
    weave.local_setup(0.5f, true, c.amplitude, 5.0, 0.0f, c.weight);
    weave.local_begin({0, 0, 0}, 0.0f, nullptr);
    weave.update(0.0, 0.1);
    EXPECT_NEAR(weave.position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(weave.position.y, c.y, 1e-4f);
    EXPECT_NEAR(weave.rotation, c.heading, 1e-4f);
  }
}
