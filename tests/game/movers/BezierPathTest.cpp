/*
 * Checks curved paths on shapes whose lengths and headings can be worked out by hand, then the
 * shared paths built on them. A BezierPath is evaluated by distance along its length, while a
 * NetBezierPath takes a fraction of the length and adds its scroll offset first. The path tests
 * need no game; the scroll tests run in a harness and build their paths as the server, and where a
 * client is connected its copy has to match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MotionTestSupport.h"
#include "engine/core/InterpolatedValue.h"
#include "game/movers/BezierPath.h"
#include "game/movers/NetBezierPath.h"

using gametest::GameHarness;
using motiontest::framesFor;

namespace {
// As a tangent it makes a side straight, so lengths and points can be read off the corners.
const Vector3 kZero{0, 0, 0};

// A closed square of straight sides, 100 long each.
void square(BezierPath& p) {
  p.addPoint({0, 0, 0}, kZero);
  p.addPoint({100, 0, 0}, kZero);
  p.addPoint({100, 100, 0}, kZero);
  p.addPoint({0, 100, 0}, kZero);
  // Closing adds the fourth side, from (0, 100) back to the start, which makes the length 400.
  p.close();
}
}  // namespace

TEST(BezierPathSegments, StraightSegmentLengthAndHeadings) {
  BezierPath p;
  p.addPoint({0, 0, 0}, kZero);
  EXPECT_EQ(p.segmentCount(), 0);
  EXPECT_FLOAT_EQ(p.totalLength, 0.0f);
  p.addPoint({100, 0, 0}, kZero);
  ASSERT_EQ(p.segmentCount(), 1);
  EXPECT_NEAR(p.totalLength, 100.0f, 1e-3f);
  for (float h : p.firstSegment()->headings) EXPECT_FLOAT_EQ(h, 0.0f);
  Vector3 at;
  // Starts at a wrong value, so the 0 expected below must have been written by evaluate.
  float heading = 1.0f;
  p.evaluate(&at, 50.0f, &heading);
  EXPECT_NEAR(at.x, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  EXPECT_FLOAT_EQ(heading, 0.0f);
  // Past the end: the end point, or straight on along the end heading when extended.
  p.evaluate(&at, 130.0f, &heading);
  EXPECT_NEAR(at.x, 100.0f, 1e-3f);
  // The first flag extends the path beyond its end, the second before its start. At heading 0,
  // distance 130 runs 30 past the end at x = 100.
  p.evaluate(&at, 130.0f, &heading, true, false);
  EXPECT_NEAR(at.x, 130.0f, 1e-3f);
  p.evaluate(&at, -10.0f, &heading, false, true);
  EXPECT_NEAR(at.x, -10.0f, 1e-3f);
}

TEST(BezierPathSegments, FlatEndTangentTakesTheLastChord) {
  BezierPath p;
  p.addPoint({0, 0, 0}, {0, 200, 0});  // leaves straight up, bends over to the right
  p.addPoint({100, 0, 0}, kZero);
  const BezierSegment* s = p.firstSegment();
  // The end tangent is zero and gives no direction, so the heading expected there is that of the
  // chord from t = 6/7 to the end point.
  const Vector3 last = s->point(6.0f / 7.0f);
  EXPECT_FLOAT_EQ(s->headings.back(), std::atan2(0.0f - last.y, 100.0f - last.x));
  EXPECT_NEAR(s->headings.front(), PI_F32 / 2.0f, 0.05f);
}

TEST(BezierPathHeadings, ShortestTurn) {
  struct Case {
    float a, b, f, expected;
  } cases[] = {
      {6.2f, 0.1f, 0.5f, 0.1f - (0.1f + TWO_PI_F - 6.2f) / 2.0f},  // through 2 pi, not back through pi
      {0.1f, 6.2f, 0.5f, 0.1f - (0.1f + TWO_PI_F - 6.2f) / 2.0f + TWO_PI_F - 0.0f},
      {1.0f, 2.0f, 0.25f, 1.25f},
      {-PI_F32 / 2.0f, 0.0f, 1.0f, TWO_PI_F},  // ends on b unwrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
    // From 6.2 to 0.1 the short way is 0.1 + 2 pi - 6.2 = 0.183, so halfway lies at about 0.008; a
    // plain average would give 3.15. Both sides are wrapped before comparing, as the result may
    // differ by a whole turn.
    const float r = lerpAngleShortest(c.a, c.b, c.f);
    EXPECT_NEAR(wrapAngle(r), wrapAngle(c.expected), 1e-4f);
  }
  // The first case stays within a small turn of both ends.
  const float mid = lerpAngleShortest(6.2f, 0.1f, 0.5f);
  EXPECT_LT(std::fabs(mid), 0.1f);
}

// Distances on a closed path wrap into [0, length): beyond the end and before the start.
TEST(BezierPathLooping, DistancesWrapIntoThePath) {
  BezierPath p;
  square(p);
  ASSERT_TRUE(p.bLooping);
  ASSERT_NEAR(p.totalLength, 400.0f, 1e-2f);
  // -410 needs two lengths added, -410 + 800 = 390; adding just one would leave -10, still before
  // the start.
  struct Case {
    float distance, sameAs;
  } cases[] = {{405.0f, 5.0f}, {-10.0f, 390.0f}, {-410.0f, 390.0f}, {800.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Vector3 a, b;
    float ha = 0, hb = 0;
    p.evaluate(&a, c.distance, &ha);
    p.evaluate(&b, c.sameAs, &hb);
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
    EXPECT_NEAR(ha, hb, 1e-3f);
    // Always on the square, never before its start corner.
    EXPECT_GE(a.x, -1e-3f);
    EXPECT_GE(a.y, -1e-3f);
  }
}

TEST(BezierPathState, CopyRebuildsTheSegments) {
  BezierPath p;
  p.addPoint({0, 0, 0}, {20, 0, 0});
  p.addPoint({100, 50, 0}, {0, 20, 0});
  p.addPoint({-30, 80, 0}, {-20, 0, 0});
  p.close();
  Packet out;
  p.serializeState(&out);
  out.rewindToRead();
  BezierPath copy;
  // The same call writes or reads, depending on the packet's direction, so the packet must be
  // rewound first.
  copy.serializeState(&out);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(copy.segmentCount(), p.segmentCount());
  EXPECT_TRUE(copy.bLooping);
  // The length travels as a half float, whose steps are at most 1/1024 of the value; the tolerance
  // allows two of them.
  EXPECT_NEAR(copy.totalLength, p.totalLength, p.totalLength / 512.0f);
  Vector3 a, b;
  p.evaluate(&a, 150.0f);
  copy.evaluate(&b, 150.0f);
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
}

TEST(BezierPathState, RefusesACountNoPathHas) {
  for (int32_t count : {-1, BezierPath::MAX_SEGMENTS + 1}) {
    SCOPED_TRACE(count);
    Packet out;
    uint8_t looping = 0;
    float length = 10.0f;
    // The head of a path's state, written by hand: looping bit, length, count. It must keep the
    // order in which serializeState reads them.
    out.doBit(looping, 0);
    out.doHalfFloat(length);
    out.doInt(count);
    out.rewindToRead();
    BezierPath copy;
    copy.serializeState(&out);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(copy.segmentCount(), 0);
  }
}

// The scroll of a shared path, per peer, by looping and by sign of the speed.
TEST(NetBezierPathScroll, WrapsOrClamps) {
  struct Case {
    bool bLoop;
    float speed;
    float expectedOffset;
  } cases[] = {{true, 0.1f, 0.2f}, {false, 0.1f, 1.0f}, {true, -0.1f, 0.8f}, {false, -0.1f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bLoop << " " << c.speed);
    GameHarness h(1);
    NetBezierPath* path = nullptr;
    h.asServer([&] {
      path = motiontest::makePath(1, c.speed, 0.0f);
      OxaBase::netAddChild(h.server->root, path);
      NetBezierPath::addPoint(path, 0, 0, 0, 0);
      NetBezierPath::addPoint(path, 100, 0, 0, 0);
      NetBezierPath::addPoint(path, 100, 100, 0, 0);
      NetBezierPath::addPoint(path, 0, 100, 0, 0);
      if (c.bLoop) NetBezierPath::close(path);
    });
    // Twelve seconds at 0.1 scroll by 1.2, more than the whole path: looping leaves 0.2, or 0.8
    // backwards, and an open path stops at 1 or 0.
    h.frames(framesFor(12.0));
    EXPECT_NEAR(path->scrollOffset, c.expectedOffset, 2e-3f);
    NetBezierPath* mirror = h.on(*h.clients[0], path);
    ASSERT_NE(mirror, nullptr);
    // Compared exactly: server and client must reach the same bits, not just close values.
    EXPECT_EQ(mirror->scrollOffset, path->scrollOffset);
    EXPECT_EQ(h.divergence(), "");
  }
}

TEST(NetBezierPathScroll, PointsFollowTheOffset) {
  GameHarness h(0);
  NetBezierPath* path = nullptr;
  h.asServer([&] {
    path = motiontest::makePath(1, 0.0f, PI_F32);
    NetBezierPath::addPoint(path, 0, 0, 0, 0);
    NetBezierPath::addPoint(path, 100, 0, 0, 0);
  });
  Vector3 at;
  float heading = 0;
  path->getPointAt(0.0f, &at, &heading);
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(heading, PI_F32, 1e-3f);  // the offset turns every heading round
  path->getPointAt(1.0f, &at);
  EXPECT_NEAR(at.x, 100.0f, 1e-3f);
  path->scrollOffset = 0.25f;
  path->getPointAt(0.5f, &at);
  EXPECT_NEAR(at.x, 75.0f, 1e-2f);
  path->getPointAt(0.9f, &at);  // open path: clamped to the end
  EXPECT_NEAR(at.x, 100.0f, 1e-3f);
  // Sets the flag alone, without closing the path, so the line stays 100 long and just the
  // wrapping changes.
  path->bLooping = true;
  path->getPointAt(0.9f, &at);  // looping: 1.15 wraps to 0.15
  EXPECT_NEAR(at.x, 15.0f, 1e-2f);
}
