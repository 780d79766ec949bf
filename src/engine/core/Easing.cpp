#include "engine/core/Easing.h"

#include <cmath>

namespace {
// The curves were tuned with these constants as floats; keep them single precision.
constexpr float HALF_PI_F = 1.5707963705062866f;
constexpr float THREE_HALF_PI_F = 4.71238899230957f;
constexpr float PI_F = 3.1415927410125732f;

float sineOf(float argument) { return static_cast<float>(std::sin(static_cast<double>(argument))); }

float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}  // namespace

float mapRange(float outFrom, float outTo, float inFrom, float inTo, float x) {
  float q = (x - inFrom) / (inTo - inFrom);
  q = clamp01(q);
  return outFrom + (outTo - outFrom) * q;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerpClamped(float a, float b, float x) {
  float r = (x - a) / (b - a);
  return clamp01(r);
}

float easeIn(float a, float b, float t) { return a + (b - a) * (t * t); }

float easeOut(float a, float b, float t) { return a + (b - a) * (1.0f - (1.0f - t) * (1.0f - t)); }

float easingCurve(int style, float t) {
  switch (style) {
    case 0:
    case 1: return t;
    case 2: return t * t;
    case 3: return 1.0f - (1.0f - t) * (1.0f - t);
    case 4: return sineOf(t * HALF_PI_F);
    case 5: return sineOf(t * HALF_PI_F + THREE_HALF_PI_F) + 1.0f;
    case 6: return 0.5f * sineOf(t * PI_F + THREE_HALF_PI_F) + 0.5f;
    case 7: return sineOf(t * PI_F);
    case 8: return t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    case 9: {
      float u = 1.0f - 2.0f * t;
      return 1.0f - u * u;
    }
    default: return 0.0f;
  }
}

Vector3 blendVectorByStyle(const Vector3& from, const Vector3& to, float t, int style) {
  if (style < 0 || style >= EASING_STYLE_COUNT) return from;
  const float f = easingCurve(style, clamp01(t));
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f};
}
