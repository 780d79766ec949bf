/*
 * Carries a double field through packets at float precision and through text.
 */
#include "engine/core/PropertyDouble.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyDouble, Property, nullptr)

void PropertyDouble::serialize(Packet* packet) {
  // Narrowed even when writing, and stored back below: a field of 0.1 afterwards shows as
  // 0.100000001.
  float value = static_cast<float>(*field);
  if (flags & PROP_HALF) packet->doHalfFloat(value);
  else packet->doRaw(value);
  *field = value;
}

std::string PropertyDouble::valueString() { return formatPropertyFloat(*field); }

void PropertyDouble::fromString(std::string text) {
  double value;
  if (std::sscanf(text.c_str(), "%lf", &value) == 1) *field = value;
}
