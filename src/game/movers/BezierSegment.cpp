/*
 * Samples a cubic once at construction, so that later heading queries only blend stored angles.
 * The same pass sums seven chords into length, which BezierPath uses to measure distance.
 */
#include "game/movers/BezierSegment.h"

#include <cmath>

#include "engine/core/InterpolatedValue.h"
#include "game/movers/PathDebugDraw.h"

float lerpAngleShortest(float a, float b, float f) {
  a = wrapAngle(a);
  b = wrapAngle(b);
  // From 350 to 10 degrees, a becomes -10 and the blend passes through 0 instead of going back
  // through 180.
  if (b - a > PI_F32) a = a + TWO_PI_F;
  else if (a - b > PI_F32) a = a - TWO_PI_F;
  return a + (b - a) * f;
}

BezierSegment::BezierSegment(const Vector3& ap0, const Vector3& ad0, const Vector3& ap1, const Vector3& ad1)
    : p0(ap0), d0(ad0), p1(ap1), d1(ad1) {
  headings.reserve(SAMPLES);
  Vector3 previous = p0;
  for (int i = 0; i < SAMPLES - 1; ++i) {
    const float t = static_cast<float>(i) / 7.0f;
    const Vector3 p = point(t);
    // A short forward step in t gives the direction, which also works where the tangent given at
    // the start is zero.
    const Vector3 q = point(t + 0.0078125f);
    headings.push_back(std::atan2(q.y - p.y, q.x - p.x));
    length += (p - previous).length();
    previous = p;
  }
  // A zero end tangent has no direction, so the last chord supplies the heading.
  const bool flatEnd = d1.x == 0.0f && d1.y == 0.0f && d1.z == 0.0f;
  headings.push_back(flatEnd ? std::atan2(p1.y - previous.y, p1.x - previous.x) : std::atan2(d1.y, d1.x));
  length += (p1 - previous).length();
}

Vector3 BezierSegment::point(float t) const { return bezierPoint(p0, d0, p1, d1, t); }

float BezierSegment::headingAt(float t) const {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float x = 7.0f * t;
  const int i = static_cast<int>(x);
  // At t = 1 there is no following sample to blend with. At t = 0.5, x is 3.5, halfway between
  // samples 3 and 4.
  if (i >= SAMPLES - 1) return headings[SAMPLES - 1];
  return lerpAngleShortest(headings[i], headings[i + 1], std::fmod(x, 1.0f));
}

float BezierSegment::chordHeading() const { return std::atan2(p1.y - p0.y, p1.x - p0.x); }

void BezierSegment::render() {
  if (!pathDebugOn()) return;
  std::vector<Vector3> points;
  for (int i = 0; i < 32; ++i) points.push_back(point(static_cast<float>(i) / 31.0f));
  drawDebugStrip(points, 0xFFFF0000, 0xFFFF0000);
}
