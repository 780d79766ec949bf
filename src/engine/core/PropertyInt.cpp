/*
 * Carries a signed integer through packets, in signed or unsigned form, and through decimal text.
 */
#include "engine/core/PropertyInt.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyInt, Property, nullptr)

void PropertyInt::serialize(Packet* packet) {
  if (flags & PROP_UNSIGNED) {
    // The bits are kept both ways: -1 travels as 4294967295 and comes back as -1.
    uint32_t bits = static_cast<uint32_t>(*field);
    packet->doUInt(bits);
    *field = static_cast<int32_t>(bits);
  } else {
    packet->doInt(*field);
  }
}

std::string PropertyInt::valueString() { return formatString("%d", *field); }

void PropertyInt::fromString(std::string text) {
  int value;
  if (std::sscanf(text.c_str(), "%d", &value) == 1) *field = value;
}
