/*
 * Carries a float field through packets, at full or half size, and through text.
 */
#include "engine/core/PropertyFloat.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyFloat, Property, nullptr)

void PropertyFloat::serialize(Packet* packet) {
  // Both sides need the same flag, as the packet does not say which size was used.
  if (flags & PROP_HALF) packet->doHalfFloat(*field);
  else packet->doRaw(*field);
}

std::string PropertyFloat::valueString() { return formatPropertyFloat(*field); }

void PropertyFloat::fromString(std::string text) {
  float value;
  if (std::sscanf(text.c_str(), "%f", &value) == 1) *field = value;
}
