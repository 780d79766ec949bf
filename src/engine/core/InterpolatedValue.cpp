#include "engine/core/InterpolatedValue.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/net/Packet.h"

float wrapAngle(float angle) {
  while (angle < 0.0f) angle = angle + TWO_PI_F;
  while (angle >= TWO_PI_F) angle = angle - TWO_PI_F;
  return angle;
}

InterpolatedValue::InterpolatedValue(int type_, float rate_, bool wrap)
    : rate(rate_), bWrap(wrap ? 1.0f : 0.0f), type(type_) {}

float InterpolatedValue::interpolate(int type, float from, float to, float t) {
  if (type < 0 || type >= INTERPOLATION_TYPE_COUNT) OXA_ERROR("Unknown InterpolatedValue type");
  return from + (to - from) * easingCurve(type + 1, t);
}

float InterpolatedValue::interpolateClamped(int type, float from, float to, float t) {
  return interpolate(type, from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

void InterpolatedValue::setTarget(float target, float newRate) {
  if (newRate > 0.0f) rate = newRate;
  from = value;
  if (bWrap != 0.0f) {
    target = wrapAngle(target);
    const float d = target - from;
    if (d > PI_F32) target = target - TWO_PI_F;
    else if (d < -PI_F32) target = target + TWO_PI_F;
  }
  to = target;
  progress = 0.0f;
}

void InterpolatedValue::setValue(float x) {
  if (bWrap != 0.0f) x = wrapAngle(x);
  value = from = to = x;
  progress = 0.0f;
}

void InterpolatedValue::tick(double, double dt) {
  progress = static_cast<float>(progress + rate * dt);
  if (bWrap != 0.0f && progress >= 1.0f) to = wrapAngle(to);
  if (bClamp) progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
  value = interpolate(type, from, to, progress);
  // A finished move rests on its target and forgets where it began: a peer that took the new
  // target in another frame began from another value, and at rest all hold the same one. The
  // out-and-back curves end where they began and keep it.
  if (bClamp && progress >= 1.0f && std::fabs(easingCurve(type + 1, 1.0f) - 1.0f) < 1e-3f) value = from = to;
}

void InterpolatedValue::serializeState(Packet* packet) {
  serializeNoChildren(packet);
  packet->doHalfFloat(rate);
  packet->doHalfFloat(from);
  packet->doHalfFloat(to);
  packet->doHalfFloat(progress);
}

void InterpolatedValue::serializeWithType(Packet* packet) {
  serializeState(packet);
  int32_t t = type;
  packet->doInt(t);
  if (packet->bWriting || !packet->ok()) return;
  if (t < 0 || t >= INTERPOLATION_TYPE_COUNT) {
    // A peer's type that no curve has would stop the program at the next tick.
    logWarning("InterpolatedValue::serializeWithType", "interpolation type %d refused.", t);
    packet->fail("interpolation type out of range");
    return;
  }
  type = t;
}

void InterpolatedValue::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  OXA_ERROR("Unimplemented.");
}
