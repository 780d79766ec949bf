/*
 * Carries a byte field through packets and decimal text.
 */
#include "engine/core/PropertyBYTE.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyBYTE, Property, nullptr)

void PropertyBYTE::serialize(Packet* packet) {
  packet->doRaw(*field);
}

std::string PropertyBYTE::valueString() { return formatString("%d", *field); }

void PropertyBYTE::fromString(std::string text) {
  int value;
  // Parsing stops at the first non-digit, so "12abc" sets 12, while "abc" changes nothing.
  if (std::sscanf(text.c_str(), "%d", &value) == 1) *field = static_cast<uint8_t>(value & 0xFF);
}
