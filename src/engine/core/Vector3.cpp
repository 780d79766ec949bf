/*
 * Vector maths by plain component arithmetic: lengths, a curve point found by repeated blending, a
 * turn about Z and a sphere test on squared distances.
 */
#include "engine/core/Vector3.h"

#include <cmath>

#include "engine/core/Easing.h"

float Vector3::length() const {
  float xx = x * x, yy = y * y, zz = z * z;
  return std::sqrt(xx + yy + zz);
}

Vector3 Vector3::normalize() const {
  float len = length();
  // Components so small that their squares underflow to 0 also end here, before the division.
  if (len == 0.0f) return {};
  float k = 1.0f / len;
  return {x * k, y * k, z * k};
}

Vector3 bezierPoint(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1, float t) {
  // De Casteljau with clamped linear blends, so t outside [0, 1] stays on an end point.
  const Vector3 c1 = p0 + d0;
  const Vector3 c2 = p1 - d1;
  // Three blends, then two, then one: at t = 0.5 the points p0, c1, c2, p1 weigh 1/8, 3/8, 3/8,
  // 1/8.
  const Vector3 q0 = blendVectorByStyle(p0, c1, t, 1);
  const Vector3 q1 = blendVectorByStyle(c1, c2, t, 1);
  const Vector3 q2 = blendVectorByStyle(c2, p1, t, 1);
  const Vector3 r0 = blendVectorByStyle(q0, q1, t, 1);
  const Vector3 r1 = blendVectorByStyle(q1, q2, t, 1);
  return blendVectorByStyle(r0, r1, t, 1);
}

Vector3 rotateVectorZ(const Vector3& v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

bool isPointInSphere(const Vector3& point, const Vector3& centre, float radius) {
  const Vector3 d = point - centre;
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  return squared < radius * radius;
}
