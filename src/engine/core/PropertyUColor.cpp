/*
 * Shows and changes a colour in place, through a pointer to a variable stored elsewhere.
 */
#include "engine/core/PropertyUColor.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyUColor, Property, nullptr)

void PropertyUColor::serialize(Packet* packet) {
  packet->doRaw(*field);
}

std::string PropertyUColor::valueString() { return formatString("%08x", *field); }

void PropertyUColor::fromString(std::string text) {
  unsigned value;
  // Text that does not start with a hexadecimal number leaves the colour unchanged.
  if (std::sscanf(text.c_str(), "%x", &value) == 1) *field = value;
}
