/*
 * Computes a ship's bounds, view quadrant, bank, thrust and cooling from the arguments alone,
 * keeping no state between calls. The quadrant is worked out first, because the sideways step and
 * the thrust both depend on it.
 */
#include "game/session/ShipSteering.h"

#include <algorithm>
#include <cmath>

namespace ShipSteering {

namespace {
constexpr float QUARTER_PI = 0.7853981633974483f;
constexpr float BANK_RATE = 4.0f;
}  // namespace

Vector3 clampToBounds(Vector3 p, const EdgeRect& bounds) {
  if (p.x < bounds.left) p.x = bounds.left;
  if (p.x > bounds.right) p.x = bounds.right;
  if (p.y > bounds.top) p.y = bounds.top;
  if (p.y < bounds.bottom) p.y = bounds.bottom;
  return p;
}

// The angle must already lie in [0, 2 pi), as it is not wrapped here.
int viewQuadrant(float angle) {
  if (angle >= QUARTER_PI && angle < 3.0f * QUARTER_PI) return 1;
  if (angle >= 3.0f * QUARTER_PI && angle < 5.0f * QUARTER_PI) return 2;
  if (angle >= 5.0f * QUARTER_PI && angle < 7.0f * QUARTER_PI) return 3;
  return 0;
}

float lateralComponent(int quadrant, const Vector3& step) {
  switch (quadrant) {
    case 1: return step.x;
    case 2: return step.y;
    case 3: return -step.x;
    default: return -step.y;
  }
}

float bankAfter(float tilt, float lateral, double dt) {
  const float change = BANK_RATE * static_cast<float>(dt);
  if (lateral > 0.0f) tilt += change;
  else if (lateral < 0.0f) tilt -= change;
  else if (tilt > 0.0f) tilt = std::max(0.0f, tilt - change);
  else if (tilt < 0.0f) tilt = std::min(0.0f, tilt + change);
  return std::clamp(tilt, -1.0f, 1.0f);
}

float thrustFor(int quadrant, float s, const Vector3& v) {
  switch (quadrant) {
    case 1: return s + std::fabs(v.x) / 2.0f + v.y / 2.0f;
    case 2: return s + std::fabs(v.y) / 2.0f - v.x / 2.0f;
    case 3: return s + std::fabs(v.x) / 2.0f - v.y / 2.0f;
    default: return s + std::fabs(v.y) / 2.0f + v.x / 2.0f;
  }
}

int32_t cooledHeat(int32_t heat, int32_t coolingRate, double dt) {
  // Only the top is capped, so negative heat climbs back gradually: -500000 at 250000 per second
  // is -250000 after one second.
  const double h = std::min(1.0, heat / 1000000.0 + dt * coolingRate / 1000000.0);
  return static_cast<int32_t>(h * 1000000.0);
}

}  // namespace ShipSteering
