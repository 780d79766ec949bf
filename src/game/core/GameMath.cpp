/*
 * Number and angle helpers, in radians, that keep no state of their own; formatThousands alone
 * looks outside, at the current language. The shortest turn is found by folding both angles into
 * one turn before comparing them.
 */
#include "game/core/GameMath.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "text/Language.h"

namespace {
constexpr float PI_F = 3.1415927f;
constexpr float TWO_PI_F = 6.2831855f;
constexpr float HALF_PI_F = 1.5707964f;

// The order of the loops matters: a tiny negative angle can round up to exactly TWO_PI_F in the
// first, and the second then takes it to 0, so the result stays below a full turn.
float wrapPositive(float a) {
  while (a < 0.0f) a = a + TWO_PI_F;
  while (a >= TWO_PI_F) a = a - TWO_PI_F;
  return a;
}
}  // namespace

int32_t addSaturated(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum can overflow only when both terms have the same sign, so b alone tells which end was
  // passed.
  return b > 0 ? INT32_MAX : INT32_MIN;
}

std::string formatThousands(int value) {
  std::string text = formatString("%d", value);
  const char* separator = ",";
  if (oxa && oxa->pLanguage && oxa->pLanguage->currentLanguage >= 0)
    separator = oxa->pLanguage->getText(tid::THOUSANDSEPARATOR);
  // Groups are counted over the digits only, so a minus sign never gets a separator after it.
  const size_t digitsFrom = text[0] == '-' ? 1 : 0;
  // 1234567 becomes 1234,567 and then 1,234,567; the step of 4 is three digits plus a separator of
  // one byte.
  for (size_t k = 3; text.size() - digitsFrom > k; k += 4) text.insert(text.size() - k, separator);
  return text;
}

Vector3 anglesToDirection(float yaw, float pitch) {
  const float cp = std::cos(pitch);
  return {cp * std::sin(yaw), std::sin(pitch), -cp * std::cos(yaw)};
}

void vectorAngle(float x, float y, float z, float* yaw, float* pitch) {
  float a = static_cast<float>(std::atan2(z, x)) + HALF_PI_F;
  if (a > PI_F) a = a - TWO_PI_F;
  else if (a < -PI_F) a = a + TWO_PI_F;
  *yaw = a;
  *pitch = std::asin(y);
}

namespace {
float snapAxis(float value, int32_t step) {
  const int32_t sign = value < 0.0f ? -1 : 1;
  // At step 10, -25 becomes (25 + 5) / 10 = 3 cells and so -30; step must be above 0.
  const auto cells = static_cast<int32_t>(std::trunc((std::fabs(value) + static_cast<float>(step) * 0.5f) /
                                                     static_cast<float>(step)));
  return static_cast<float>(sign * cells * step);
}
}  // namespace

Vector3 snapToIntegerGrid(Vector3 p, int32_t step) { return {snapAxis(p.x, step), snapAxis(p.y, step), p.z}; }

float angleDifference(float from, float to) {
  from = wrapPositive(from);
  to = wrapPositive(to);
  if (to > from) {
    const float d = to - from;
    return d < PI_F ? d : d - TWO_PI_F;
  }
  if (to < from) {
    const float d = from - to;
    // From 350 to 10 degrees d is 340, so the result is 360 + 10 - 350 = 20, the short way.
    return d < PI_F ? to - from : TWO_PI_F + to - from;
  }
  return 0.0f;
}

Vector3 projectToRectEdge(const EdgeRect* rect, float x, float y, float z, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  while (angle < -PI_F) angle = angle + TWO_PI_F;
  while (angle > PI_F) angle = angle - TWO_PI_F;
  // The angles to the four corners decide which side the ray meets. The left side straddles the
  // jump from pi to -pi, which is why its test joins two ranges with an or.
  const float A = std::atan2(rect->top - y, rect->left - x);
  const float B = std::atan2(rect->bottom - y, rect->left - x);
  const float C = std::atan2(rect->bottom - y, rect->right - x);
  const float D = std::atan2(rect->top - y, rect->right - x);
  float t;
  if (D <= angle && angle < A) t = (rect->top - y) / s;
  else if (angle >= A || angle <= B) t = (rect->left - x) / c;
  else if (angle > C) t = (rect->right - x) / c;
  else t = (rect->bottom - y) / s;
  t = std::fabs(t);
  return {x + t * c, y + t * s, z};
}
