#pragma once
// A position or direction in world units: three 32-bit floats laid out like the maths layer's
// 3-vector, so a Vector3 can be handed to those functions as it is.
#include <type_traits>

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  // Each square is rounded to a float before the sum, as every peer's movers expect.
  float length() const;
  // Length 1, or the zero vector when the length is 0.
  Vector3 normalize() const;

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  bool operator==(const Vector3& o) const = default;
};

static_assert(sizeof(Vector3) == 12 && std::is_standard_layout_v<Vector3>);

// The point at t on the cubic Bezier segment from p0 to p1 with inner control points p0 + d0
// and p1 - d1; t outside [0, 1] gives an end point.
Vector3 bezierPoint(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1, float t);
// Rotation about the Z axis; positive angles turn the x axis towards the y axis.
Vector3 rotateVectorZ(const Vector3& v, float angle);
// Strictly inside: a point on the surface is outside, and nothing is inside a sphere of radius 0.
bool isPointInSphere(const Vector3& point, const Vector3& centre, float radius);
