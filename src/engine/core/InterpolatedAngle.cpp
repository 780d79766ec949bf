/*
 * Keeps two angles unwrapped so that plain linear blending turns the intended way, and wraps only
 * the blended result.
 */
#include "engine/core/InterpolatedAngle.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/net/Packet.h"

namespace {
// Moves a by whole turns until it lies within pi of the previous value.
float nearest(float a, float previous) {
  while (a - previous > PI_F32) a = a - TWO_PI_F;
  while (a - previous < -PI_F32) a = a + TWO_PI_F;
  return a;
}
}  // namespace

void InterpolatedAngle::setEndpoints(float a, float b, bool bWrap) {
  if (!bWrap) {
    a = nearest(a, from);
    b = nearest(b, to);
  } else {
    a = wrapAngle(a);
    b = wrapAngle(b);
    // Joins the ends the shorter way. With a = 0.1 and b = 6.2 the gap of 6.1 exceeds pi, so a
    // becomes about 6.38 and the blend goes back 0.18 instead of forward 6.1.
    if (b - a > PI_F32) a = a + TWO_PI_F;
    else if (a - b > PI_F32) a = a - TWO_PI_F;
  }
  from = a;
  to = b;
}

float InterpolatedAngle::getValue(float t) const {
  float v = bClamp ? InterpolatedValue::interpolateClamped(type, from, to, t)
                   : InterpolatedValue::interpolate(type, from, to, t);
  return wrapAngle(v);
}

void InterpolatedAngle::serializeState(Packet* packet) {
  serializeNoChildren(packet);
  packet->doHalfFloat(from);
  packet->doHalfFloat(to);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  OXA_ERROR("Unimplemented.");
}
