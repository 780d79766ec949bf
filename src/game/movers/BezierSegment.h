#pragma once
// One cubic piece of a BezierPath, with its approximate arc length and eight heading samples
// computed once when it is made.
#include <cstdint>
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class BezierSegment : public OxaBase {
 public:
  static constexpr int32_t SAMPLES = 8;

  BezierSegment(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1);
  ~BezierSegment() override = default;

  Vector3 point(float t) const;
  // The heading at t, blended the short way between the two nearest samples.
  float headingAt(float t) const;
  // The heading of the straight line from start to end.
  float chordHeading() const;
  // Debug view: an opaque red strip along the curve.
  void render() override;

  float length = 0.0f;
  Vector3 p0, d0, p1, d1;
  int32_t sampleCount = SAMPLES;
  std::vector<float> headings;
};

// a and b wrapped into [0, 2 pi), then joined the shorter way; the result is not wrapped again.
float lerpAngleShortest(float a, float b, float f);
