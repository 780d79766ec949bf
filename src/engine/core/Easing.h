#pragma once
// Scalar mapping, interpolation and the ten numbered easing curves shared by movers, waves,
// cutscenes and interpolated values. Everything is 32-bit float arithmetic so results agree
// wherever the same inputs are given.
#include "engine/core/Vector3.h"

inline constexpr int EASING_STYLE_COUNT = 10;

// x mapped from [inFrom, inTo] onto [outFrom, outTo], clamped to the output range.
// An empty input range divides by zero (the result is then whatever the clamp makes of it).
float mapRange(float outFrom, float outTo, float inFrom, float inTo, float x);
float lerpClamped(float a, float b, float t);
float inverseLerpClamped(float a, float b, float x);
// Quadratic easings; t is not clamped, so values outside [0, 1] extrapolate.
float easeIn(float a, float b, float t);
float easeOut(float a, float b, float t);

// f(t) of a curve style 0 to 9 for t already clamped to [0, 1]; an unknown style gives 0.
float easingCurve(int style, float t);
// from + (to - from) * f(t) with t clamped; styles 7 to 9 go out and come back to `from`.
// An unknown style returns `from` unchanged.
Vector3 blendVectorByStyle(const Vector3& from, const Vector3& to, float t, int style);
