#pragma once
// A scalar moved smoothly towards a target along one of the easing curves; held as a member by
// its owner, ticked with the owner's time step and copied inside the owner's state.
#include "engine/core/OxaBase.h"

class Packet;

inline constexpr int INTERPOLATION_TYPE_COUNT = 9;
// 2*pi and pi as the 32-bit floats that angle wrapping uses.
inline constexpr float TWO_PI_F = 6.2831854820251465f;
inline constexpr float PI_F32 = 3.1415927410125732f;

// Into [0, 2*pi), storing the float after every step.
float wrapAngle(float angle);

class InterpolatedValue : public OxaBase {
 public:
  InterpolatedValue(int type, float rate, bool bWrap);
  ~InterpolatedValue() override = default;

  // from + (to - from) * f(t) with the type's curve; t is not clamped. A type outside 0..8 is fatal.
  static float interpolate(int type, float from, float to, float t);
  static float interpolateClamped(int type, float from, float to, float t);

  // A non-positive rate keeps the current one.
  void setTarget(float target, float newRate);
  void setValue(float x);
  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // serializeState and the type; a type read from a peer outside 0..8 is refused.
  virtual void serializeWithType(Packet* packet);
  void addPropertiesTo(PropertyContainer* container) override;

  float value = 0.0f;
  float rate;
  float bWrap;
  int32_t type;
  bool bClamp = true;
  float from = 0.0f;
  float to = 0.0f;
  float progress = 0.0f;
};
