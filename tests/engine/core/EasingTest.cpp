/*
 * Checks the game's random generator, the scalar easing helpers, the numbered blend styles and the
 * vector helpers against values worked out by hand. Exact comparisons are used where a result must
 * be returned unchanged, such as a clamped end point, and tolerances where rounding is expected.
 */
#include "engine/core/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameRandom.h"
#include "platform/d3dx/D3DX8Math.h"

// Each draw multiplies the state by 214013, adds 2531011 and returns the upper 16 bits: 2531011 >>
// 16 is 38.
TEST(GameRandom, SequenceFromSeedZero) {
  seedGameRandom(0);
  EXPECT_EQ(gameRandom(), 38u);
  EXPECT_EQ(gameRandomState, 2531011u);
  EXPECT_EQ(gameRandom(), 7719u);
  EXPECT_EQ(gameRandom(), 54006u);
  // The full 16 bits are used: the state wraps modulo 2^32 and the top half is the value.
  seedGameRandom(0xFFFFFFFFu);
  // Multiplying by 0xFFFFFFFF is the same as by -1 modulo 2^32, so the state becomes 2531011 -
  // 214013 = 2316998 and the draw is 35.
  EXPECT_EQ(gameRandom(), ((0xFFFFFFFFu * 214013u + 2531011u) >> 16));
}

// mapRange takes the output range first, then the input range, then the value: 0.25 of the way
// from 20 to 10 is 17.5. easeIn squares its parameter without clamping, so 2 gives 10 * 4 = 40;
// easeOut at 0.5 gives 10 * (1 - 0.25) = 7.5.
TEST(Easing, ScalarHelpers) {
  struct Case { float got, want; const char* what; };
  for (const Case& c : {Case{mapRange(10, 20, 0, 1, 2), 20, "map above"},
                        Case{mapRange(10, 20, 0, 1, -1), 10, "map below"},
                        Case{mapRange(10, 20, 0, 1, 0.25f), 12.5f, "map inside"},
                        Case{mapRange(20, 10, 0, 1, 0.25f), 17.5f, "reversed output maps in reverse"},
                        Case{lerpClamped(0, 10, 1.5f), 10, "lerp clamps above"},
                        Case{lerpClamped(0, 10, -0.5f), 0, "lerp clamps below"},
                        Case{inverseLerpClamped(0, 10, -5), 0, "inverse clamps below"},
                        Case{inverseLerpClamped(0, 10, 25), 1, "inverse clamps above"},
                        Case{inverseLerpClamped(0, 10, 2.5f), 0.25f, "inverse inside"},
                        Case{easeIn(0, 10, 2), 40, "ease in extrapolates"},
                        Case{easeOut(0, 10, 0.5f), 7.5f, "ease out"}})
    EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

// Every style starts at `from`; styles 0 to 6 end at `to` and 7 to 9 come back to `from`.
TEST(Easing, CurveEndPointsAndClamping) {
  // One component falls while the others rise, so the curves are tried in both directions.
  const Vector3 from(1, 2, 3), to(11, -8, 7);
  for (int style = 0; style < EASING_STYLE_COUNT; ++style) {
    const Vector3 end = style <= 6 ? to : from;
    // A parameter below 0 must give the same point as 0, and below, one above 1 the same as 1.
    for (float t : {-1.0f, 0.0f}) {
      Vector3 v = blendVectorByStyle(from, to, t, style);
      EXPECT_NEAR(v.x, from.x, 1e-5) << style << " t=" << t;
      EXPECT_NEAR(v.y, from.y, 1e-5) << style << " t=" << t;
    }
    for (float t : {1.0f, 2.0f}) {
      Vector3 v = blendVectorByStyle(from, to, t, style);
      EXPECT_NEAR(v.x, end.x, 1e-5) << style << " t=" << t;
      EXPECT_NEAR(v.y, end.y, 1e-5) << style << " t=" << t;
      EXPECT_NEAR(v.z, end.z, 1e-5) << style << " t=" << t;
    }
  }
}

TEST(Easing, CurveShapes) {
  // f is the expected fraction of the way at t. For example, style 2 gives t squared, 0.25 at the
  // middle, and style 9 is already 0.75 of the way out at a quarter of the time, since it turns
  // back at the middle.
  struct Case { int style; float t, f; };
  for (const Case& c : {Case{0, 0.3f, 0.3f}, Case{1, 0.3f, 0.3f}, Case{2, 0.5f, 0.25f}, Case{3, 0.5f, 0.75f},
                        Case{4, 0.5f, 0.70710677f}, Case{5, 0.5f, 0.29289323f}, Case{6, 0.5f, 0.5f},
                        Case{6, 0.25f, 0.14644662f}, Case{7, 0.5f, 1.0f}, Case{8, 0.5f, 1.0f},
                        Case{8, 0.25f, 0.5f}, Case{9, 0.25f, 0.75f}, Case{9, 0.5f, 1.0f}}) {
    // The blend runs from 0 to 4 along x, so x is four times the fraction.
    Vector3 v = blendVectorByStyle({0, 0, 0}, {4, 0, 0}, c.t, c.style);
    EXPECT_NEAR(v.x, 4 * c.f, 2e-6) << "style " << c.style << " t=" << c.t;
  }
  // Styles 0 and 1 must agree exactly, not just closely.
  for (float t : {0.1f, 0.37f, 0.9f})
    EXPECT_EQ(blendVectorByStyle({1, 2, 3}, {5, 6, 7}, t, 0), blendVectorByStyle({1, 2, 3}, {5, 6, 7}, t, 1));
  // An unknown style moves nothing.
  EXPECT_EQ(blendVectorByStyle({1, 2, 3}, {5, 6, 7}, 0.5f, 10), Vector3(1, 2, 3));
}

TEST(Vector3Helpers, LengthNormalizeRotateSphere) {
  // A vector without length stays zero instead of being divided by its length.
  EXPECT_EQ(Vector3(0, 0, 0).normalize(), Vector3(0, 0, 0));
  // The length is 5, so the parts become 3/5 and 4/5.
  Vector3 n = Vector3(3, 0, 4).normalize();
  EXPECT_NEAR(n.x, 0.6f, 1e-6);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_NEAR(n.z, 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).length(), 7.0f);
  // The maths layer takes a Vector3 as its own vector.
  Vector3 v(2, 3, 6);
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 7.0f);

  // A quarter turn takes the x axis to the y axis and leaves z untouched.
  Vector3 r = rotateVectorZ({1, 0, 5}, 1.5707963705062866f);
  EXPECT_NEAR(r.x, 0.0f, 1e-6);
  EXPECT_NEAR(r.y, 1.0f, 1e-6);
  EXPECT_EQ(r.z, 5.0f);

  // 3 and 4 give a distance of exactly 5, equal to the radius, so the comparison must be strict.
  EXPECT_FALSE(isPointInSphere({3, 4, 0}, {0, 0, 0}, 5)) << "on the surface is outside";
  EXPECT_TRUE(isPointInSphere({3, 3.99f, 0}, {0, 0, 0}, 5));
  EXPECT_FALSE(isPointInSphere({0, 0, 0}, {0, 0, 0}, 0)) << "nothing is inside radius 0";
  EXPECT_TRUE(isPointInSphere({11, 1, 1}, {10, 1, 1}, 1.5f));
}

TEST(Vector3Helpers, BezierWithoutTangentsIsTheEasedLine) {
  const Vector3 p0(0, 0, 0), p1(8, 4, 2), none(0, 0, 0);
  Vector3 mid = bezierPoint(p0, none, p1, none, 0.5f);
  EXPECT_NEAR(mid.x, 4, 1e-5);
  EXPECT_NEAR(mid.y, 2, 1e-5);
  EXPECT_NEAR(mid.z, 1, 1e-5);
  // The cubic eases the parameter: at t = 0.25 the point is 3t^2 - 2t^3 = 0.15625 along.
  EXPECT_NEAR(bezierPoint(p0, none, p1, none, 0.25f).x, 8 * 0.15625f, 1e-5);
  // Outside 0 to 1 the end points come back exactly, even with tangents set.
  EXPECT_EQ(bezierPoint(p0, {1, 1, 0}, p1, {1, 0, 0}, -3), p0);
  EXPECT_EQ(bezierPoint(p0, {1, 1, 0}, p1, {1, 0, 0}, 3), p1);
  // Tangents pull the curve off the straight line.
  Vector3 bent = bezierPoint(p0, {0, 6, 0}, p1, {0, -6, 0}, 0.5f);
  // The first tangent is added to p0 and the second subtracted from p1, so opposite tangents bend
  // the curve the same way. Both inner points weigh 3/8 at the middle: 2 + 0.375 * (6 + 6) = 6.5.
  EXPECT_NEAR(bent.y, 2 + 0.75f * 6, 1e-4);
}
