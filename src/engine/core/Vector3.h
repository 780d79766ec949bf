#pragma once
// A position or direction in world units: the maths layer's 3-vector with the helpers the
// game uses, so a Vector3 is handed to those functions as it is (D3DXVec3TransformCoord(&v, ...)).
#include <type_traits>

#include "platform/d3dx/D3DXMathTypes.h"

struct Vector3 : D3DXVECTOR3 {
  Vector3() = default;
  Vector3(float ax, float ay, float az) : D3DXVECTOR3(ax, ay, az) {}
  Vector3(const D3DXVECTOR3& v) : D3DXVECTOR3(v) {}  // the maths layer's results convert freely

  // Each square is rounded to a float before the sum, as every peer's movers expect.
  float length() const;
  // Length 1, or the zero vector when the length is 0.
  Vector3 normalize() const;

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
};

static_assert(sizeof(Vector3) == 12 && std::is_standard_layout_v<Vector3>);

// The point at t on the cubic Bezier segment from p0 to p1 with inner control points p0 + d0
// and p1 - d1; t outside [0, 1] gives an end point.
Vector3 bezierPoint(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1, float t);
// Rotation about the Z axis; positive angles turn the x axis towards the y axis.
Vector3 rotateVectorZ(const Vector3& v, float angle);
// Strictly inside: a point on the surface is outside, and nothing is inside a sphere of radius 0.
bool isPointInSphere(const Vector3& point, const Vector3& centre, float radius);
