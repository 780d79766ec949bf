/*
 * Blends x, y and z separately with the scalar's static functions, restarting from the current
 * value whenever a new target is set.
 */
#include "engine/core/InterpolatedVector.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/net/Packet.h"

InterpolatedVector::InterpolatedVector(int type_, float rate_) : rate(rate_), type(type_) {}

void InterpolatedVector::setValue(const Vector3& v) {
  value = from = to = v;
  progress = 0.0f;
}

void InterpolatedVector::setTarget(const Vector3& target) {
  from = value;
  to = target;
  progress = 0.0f;
}

void InterpolatedVector::tick(double, double dt) {
  progress = static_cast<float>(progress + rate * dt);
  auto blend = bClamp ? &InterpolatedValue::interpolateClamped : &InterpolatedValue::interpolate;
  value.x = blend(type, from.x, to.x, progress);
  value.y = blend(type, from.y, to.y, progress);
  value.z = blend(type, from.z, to.z, progress);
}

void InterpolatedVector::serializeState(Packet* packet) {
  serializeNoChildren(packet);
  packet->doHalfFloat(from.x);
  packet->doHalfFloat(from.y);
  packet->doHalfFloat(to.x);
  packet->doHalfFloat(to.y);
  packet->doHalfFloat(progress);
  // Runs when writing as well as reading, so both sides go on blending in the same plane. The
  // value itself is not sent; the next tick works it out from the ends and the progress.
  from.z = 0.0f;
  to.z = 0.0f;
}

void InterpolatedVector::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  OXA_ERROR("Unimplemented.");
}
