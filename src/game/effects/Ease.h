#pragma once
// The two clamped easings the effects share: t is clamped to [0, 1] first, so a value outside
// the range holds at a or b.
struct Ease {
  // a + (b - a) * c^2: slow start.
  static float in(float a, float b, float t);
  // a + (b - a) * (1 - (1 - c)^2): fast start, slow stop.
  static float out(float a, float b, float t);
};
