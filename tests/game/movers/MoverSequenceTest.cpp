#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotionTestSupport.h"
#include "engine/core/Easing.h"
#include "engine/core/InterpolatedValue.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverToPoint.h"
#include "game/movers/MoverWait.h"

using gametest::GameHarness;
using motiontest::framesFor;
using motiontest::make;
using motiontest::TestPilot;

namespace {

MoverToPoint* flyTo(float x, float y, float rate) {
  auto* m = make<MoverToPoint>();
  MoverToPoint::setTarget(m, rate, true, x, y);
  return m;
}

bool alive(NetRole& role, OxaBase* o, int32_t id) { return o && role.findObject(static_cast<uint32_t>(id)) == o; }

}  // namespace

// What a sequence keeps after its movers have finished, by loop mode: with placeAt, A (to
// (100, 0) in 1 s) and B (back to (0, 0) in 1 s), ten seconds later.
TEST(MoverSequenceLoopModes, RetireOrQueueAgain) {
  struct Case {
    int loopMode;
    bool startAlive, aAlive, bAlive;
    int loopModeAfter;
    bool bAtPlacedPoint;
  } cases[] = {
      {0, false, false, true, 0, false},  // every mover plays once; B stays previous
      {1, true, true, true, 1, true},     // the start mover comes round again and holds forever
      {2, false, true, true, 1, false},   // the start mover is dropped, A and B alternate
      {3, false, false, true, 1, false},  // start and A dropped, B loops alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopMode);
    GameHarness h(1);
    TestPilot* pilot = nullptr;
    Mover *start = nullptr, *a = nullptr, *b = nullptr;
    int32_t startId = 0;
    h.asServer([&] {
      pilot = TestPilot::spawn(h.server->root);
      MoverSequence* s = pilot->sequence;
      MoverSequence::placeAt(s, {-200, 50, 0}, 0.0f, nullptr);
      start = s->getPrevious();
      startId = start->objectUID;
      MoverSequence::setLoopMode(s, c.loopMode);
      a = flyTo(100, 0, 1.0f);
      b = flyTo(0, 0, 1.0f);
      MoverSequence::addMover(s, a);
      MoverSequence::addMover(s, b);
    });
    const int32_t aId = a->objectUID, bId = b->objectUID;
    h.frames(1000);
    MoverSequence* s = pilot->sequence;
    EXPECT_EQ(alive(*h.server, start, startId), c.startAlive);
    EXPECT_EQ(h.server->findObject(static_cast<uint32_t>(aId)) != nullptr, c.aAlive);
    EXPECT_EQ(h.server->findObject(static_cast<uint32_t>(bId)) != nullptr, c.bAlive);
    EXPECT_EQ(s->loopMode, c.loopModeAfter);
    if (c.bAtPlacedPoint) {
      EXPECT_EQ(s->getCurrent(), start);
      EXPECT_FLOAT_EQ(pilot->position.x, -200.0f);
      EXPECT_FLOAT_EQ(pilot->position.y, 50.0f);
    }
    if (c.loopMode == 0) {
      EXPECT_EQ(s->getCurrent(), nullptr);
      EXPECT_EQ(s->getFirstChild(), nullptr);
      EXPECT_EQ(s->getPrevious(), b);
      EXPECT_NEAR(pilot->position.x, 0.0f, 1e-3f);
    }
    EXPECT_EQ(h.divergence(), "");
  }
}

// One mover that loops with no placeAt: it is retired and queued again in the tick it
// finishes and starts each round from the sequence's own pose, so a fly-to keeps its target.
TEST(MoverSequenceLoopModes, SingleMoverLoopsFromTheSequencePose) {
  GameHarness h(1);
  TestPilot* pilot = nullptr;
  MoverToPoint* a = nullptr;
  h.asServer([&] {
    pilot = TestPilot::spawn(h.server->root);
    MoverSequence::setLoopMode(pilot->sequence, 1);
    a = flyTo(100, 0, 2.0f);
    MoverSequence::addMover(pilot->sequence, a);
  });
  h.frames(framesFor(2.0));
  EXPECT_EQ(pilot->sequence->getCurrent(), a);
  EXPECT_EQ(pilot->sequence->getPrevious(), nullptr);
  EXPECT_EQ(a->getParent(), pilot->sequence);
  EXPECT_NEAR(a->from.x, 100.0f, 1e-3f);  // began again where it ended
  EXPECT_EQ(h.divergence(), "");
}

// A mover begins exactly where its predecessor stands, in the predecessor's parent frame.
TEST(MoverSequencePlacement, BeginsAtThePredecessorsPose) {
  GameHarness h(1);
  TestPilot* pilot = nullptr;
  MoverToPoint* a = nullptr;
  MoverLinear* b = nullptr;
  h.asServer([&] {
    pilot = TestPilot::spawn(h.server->root);
    MoverSequence::placeAt(pilot->sequence, {50, 60, 0}, 1.0f, nullptr);
  });
  h.frames(10);
  // Until a mover is added the sequence sits at the placed point.
  EXPECT_FLOAT_EQ(pilot->position.x, 50.0f);
  EXPECT_FLOAT_EQ(pilot->sequence->heading, 1.0f);
  h.asServer([&] {
    a = flyTo(150, 60, 2.0f);
    b = make<MoverLinear>();
    MoverLinear::setVelocity(b, 0, 100, false);
    MoverSequence::addMover(pilot->sequence, a);
    MoverSequence::addMover(pilot->sequence, b);
  });
  h.frames(2);
  EXPECT_FLOAT_EQ(a->from.x, 50.0f);
  EXPECT_FLOAT_EQ(a->from.y, 60.0f);
  h.frames(framesFor(0.5) + 5);
  EXPECT_EQ(pilot->sequence->getCurrent(), b);
  EXPECT_NEAR(pilot->position.x, 150.0f, 1.0f);  // flies up from where A ended
  EXPECT_GT(pilot->position.y, 60.0f);
  EXPECT_EQ(h.divergence(), "");
}

// Style 6 at rate 0.5 after a moving predecessor: no jump at the start, the blend is done
// after two seconds, and the heading turns the short way (from 0 to -pi/2 through 7/4 pi).
TEST(MoverSequenceBlending, StyleSixEasesFromAMovingPredecessor) {
  GameHarness h(1);
  TestPilot* pilot = nullptr;
  MoverLinear* a = nullptr;
  MoverFixed* b = nullptr;
  h.asServer([&] {
    pilot = TestPilot::spawn(h.server->root);
    a = make<MoverLinear>();
    MoverLinear::setVelocity(a, 100, 0, false);
    Mover::setLifetime(a, 1.0);
    b = make<MoverFixed>();
    MoverFixed::setPosition(b, 0, -100, -PI_F32 / 2.0f);
    Mover::setBlendIn(b, 6, 0.5f);
    MoverSequence::addMover(pilot->sequence, a);
    MoverSequence::addMover(pilot->sequence, b);
  });
  h.frames(framesFor(1.0) + 2);
  ASSERT_EQ(pilot->sequence->getCurrent(), b);
  const Vector3 early = pilot->position;
  EXPECT_NEAR(early.x, a->position.x, 2.0f);  // still on the predecessor, which flies on
  EXPECT_NEAR(early.y, 0.0f, 2.0f);
  const float earlyHeading = pilot->sequence->heading;
  EXPECT_TRUE(earlyHeading < 0.2f || earlyHeading > TWO_PI_F - 0.2f) << earlyHeading;
  h.frames(framesFor(1.0));
  const float mid = pilot->sequence->heading;
  EXPECT_GT(mid, PI_F32 * 1.5f);  // the short way, not through pi
  EXPECT_LT(mid, TWO_PI_F);
  h.frames(framesFor(1.0) + 2);
  EXPECT_FLOAT_EQ(b->blendWeight, 1.0f);
  EXPECT_NEAR(pilot->position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(pilot->position.y, -100.0f, 1e-3f);
  EXPECT_NEAR(pilot->sequence->heading, 1.5f * PI_F32, 1e-3f);
  EXPECT_EQ(h.divergence(), "");
}

// Facing modes turn the heading into the rotation the owner takes.
TEST(MoverSequenceFacing, ModesFromHeading) {
  struct Case {
    int mode;
    float heading, rotation;
  } cases[] = {{0, 2.0f, 0.0f}, {1, PI_F32, 0.5f}, {2, 0.0f, -0.25f}, {3, 0.0f, -0.125f}, {4, PI_F32, 0.0625f},
               {5, 2.0f, 2.0f}, {6, 2.0f, 2.0f}, {9, 2.0f, 0.0f}};
  GameHarness h(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestPilot* pilot = nullptr;
    h.asServer([&] {
      pilot = TestPilot::spawn(h.server->root);
      MoverSequence::setFacingMode(pilot->sequence, c.mode);
      MoverSequence::placeAt(pilot->sequence, {0, 0, 0}, c.heading, nullptr);
    });
    h.frames(1);
    EXPECT_NEAR(pilot->sequence->rotation, c.rotation, 1e-3f);
  }
}

// The parent dies while linked: the pose stays in its last frame instead of jumping to the
// origin, on every peer.
TEST(MoverParentFrame, DeadParentKeepsItsLastFrame) {
  GameHarness h(1);
  TestPilot *carrier = nullptr, *rider = nullptr;
  MoverFixed* seat = nullptr;
  h.asServer([&] {
    carrier = TestPilot::spawn(h.server->root);
    MoverSequence::placeAt(carrier->sequence, {100, 40, 0}, PI_F32 / 2.0f, nullptr);
    rider = TestPilot::spawn(h.server->root);
    seat = make<MoverFixed>();
    MoverFixed::setPosition(seat, 10, 0, 0.25f);
    Mover::setParent(seat, carrier);
    MoverSequence::addMover(rider->sequence, seat);
  });
  h.frames(5);
  const Vector3 before = rider->position;
  const float headingBefore = rider->sequence->heading;
  // (10, 0) turned by pi/2 (as a half float) around the carrier.
  EXPECT_NEAR(before.x, 100.0f, 0.01f);
  EXPECT_NEAR(before.y, 50.0f, 0.01f);
  EXPECT_NEAR(headingBefore, PI_F32 / 2.0f + 0.25f, 0.01f);
  h.asServer([&] { carrier->destroy(); });
  h.frames(5);
  EXPECT_EQ(seat->parent.get(), nullptr);
  EXPECT_TRUE(seat->bHasParentFrame);
  EXPECT_NEAR(rider->position.x, before.x, 1e-3f);
  EXPECT_NEAR(rider->position.y, before.y, 1e-3f);
  EXPECT_NEAR(rider->sequence->heading, headingBefore, 1e-3f);
  // Unlinking makes the pose absolute at once.
  h.asServer([&] { Mover::setParent(seat, nullptr); });
  h.frames(1);
  EXPECT_FALSE(seat->bHasParentFrame);
  EXPECT_NEAR(rider->position.x, 10.0f, 1e-3f);
  EXPECT_EQ(h.divergence(), "");
}

// A mover handed from parent to parent takes each one's frame: a pilot's pose and its
// sequence's rotation, none from an object that is neither drawn nor the owner of a sequence,
// another pilot's, and the first again; on every peer.
TEST(MoverParentFrame, EachParentInTurn) {
  GameHarness h(1);
  TestPilot *first = nullptr, *second = nullptr, *rider = nullptr;
  MoverFixed* seat = nullptr;
  h.asServer([&] {
    first = TestPilot::spawn(h.server->root);
    MoverSequence::placeAt(first->sequence, {100, 40, 0}, PI_F32 / 2.0f, nullptr);
    second = TestPilot::spawn(h.server->root);
    MoverSequence::placeAt(second->sequence, {-60, 0, 0}, PI_F32, nullptr);
    rider = TestPilot::spawn(h.server->root);
    seat = make<MoverFixed>();
    MoverFixed::setPosition(seat, 10, 0, 0.25f);
    MoverSequence::addMover(rider->sequence, seat);
  });
  const struct {
    const char* parent;
    float x, y, heading;
  } steps[] = {
      {"first", 100.0f, 50.0f, PI_F32 / 2.0f + 0.25f},
      {"plain", 10.0f, 0.0f, 0.25f},
      {"second", -70.0f, 0.0f, PI_F32 + 0.25f},
      {"first", 100.0f, 50.0f, PI_F32 / 2.0f + 0.25f},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.parent);
    const std::string name = s.parent;
    h.asServer([&] {
      OxaBase* parent = name == "first" ? first : name == "second" ? second : static_cast<OxaBase*>(first->sequence);
      Mover::setParent(seat, parent);
    });
    h.frames(3);
    EXPECT_NEAR(rider->position.x, s.x, 0.05f);
    EXPECT_NEAR(rider->position.y, s.y, 0.05f);
    EXPECT_NEAR(rider->sequence->heading, s.heading, 0.01f);
  }
  EXPECT_EQ(h.divergence(), "");
}

// Lifetimes and blend weights: the base's bookkeeping.
TEST(MoverLifetime, HalfFloatLifetimeAndBlendWeight) {
  GameHarness h(1);
  TestPilot* pilot = nullptr;
  MoverWait* wait = nullptr;
  MoverFixed* hold = nullptr;
  h.asServer([&] {
    pilot = TestPilot::spawn(h.server->root);
    wait = make<MoverWait>();
    MoverWait::setDuration(wait, 2.3);
    hold = make<MoverFixed>();
    Mover::setBlendIn(hold, 1, 0.5f);
  });
  h.frames(1);
  MoverWait* onClient = h.on(*h.clients[0], wait);
  ASSERT_NE(onClient, nullptr);
  EXPECT_EQ(onClient->lifetime, 2.298828125);
  // The server goes on with the number its clients read, so both end in the same frame.
  EXPECT_EQ(wait->lifetime, onClient->lifetime);
  // Without a lifetime the base never finishes and does not count.
  hold->tick(0.0, 0.25);
  EXPECT_FALSE(hold->bFinished);
  EXPECT_EQ(hold->elapsed, 0.0);
  EXPECT_FLOAT_EQ(hold->blendWeight, 0.125f);
  for (int i = 0; i < 20; ++i) hold->tick(0.0, 0.25);
  EXPECT_FLOAT_EQ(hold->blendWeight, 1.0f);
  // Restart: weight 0 with a blend-in, 1 without.
  h.asServer([&] {
    Mover::restart(hold);
    Mover::restart(wait);
  });
  EXPECT_FLOAT_EQ(hold->blendWeight, 0.0f);
  EXPECT_FLOAT_EQ(wait->blendWeight, 1.0f);
  // A lifetime of 0 finishes on the first tick.
  h.asServer([&] { Mover::setLifetime(hold, 0.0); });
  hold->tick(0.0, 0.01);
  EXPECT_TRUE(hold->bFinished);
}
