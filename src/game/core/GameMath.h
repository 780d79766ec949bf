#pragma once
// Angle and number helpers shared by the game layer: grouped numbers in the current
// language, a counter's sum, directions on the world-map globe, the shortest turn, the edge
// of the play area.
#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"

// The current language's thousands separator before every group of three digits.
std::string formatThousands(int value);
// a + b held at the ends of int32: a counter that has reached its top stays there, however
// large the values a file or a peer brought.
int32_t addSaturated(int32_t a, int32_t b);
// (0, 0, -1) turned by pitch about x, then by -yaw about y.
Vector3 anglesToDirection(float yaw, float pitch);
// The inverse of anglesToDirection for a unit vector; yaw in (-pi, pi].
void vectorAngle(float x, float y, float z, float* yaw, float* pitch);
// The signed smallest turn from one angle to another, counter-clockwise positive.
float angleDifference(float from, float to);
// x and y rounded to multiples of step, half away from zero, the product formed in integers
// as every peer forms it; z unchanged. The invaders' grid (Invader::snapToGrid), kept here so
// their shots, which the invaders' folder builds on, step on the very same one.
Vector3 snapToIntegerGrid(Vector3 p, int32_t step);

// Left, top, right, bottom with y growing upward (top is the larger y).
struct EdgeRect {
  float left, top, right, bottom;
};
// Where a ray from a point inside the rectangle leaves it.
Vector3 projectToRectEdge(const EdgeRect* rect, float x, float y, float z, float angle);
