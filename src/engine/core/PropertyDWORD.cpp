/*
 * Carries a 32-bit word through packets and hexadecimal text.
 */
#include "engine/core/PropertyDWORD.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyDWORD, Property, nullptr)

void PropertyDWORD::serialize(Packet* packet) {
  packet->doRaw(*field);
}

std::string PropertyDWORD::valueString() { return formatString("%08x", *field); }

void PropertyDWORD::fromString(std::string text) {
  unsigned value;
  // Reads hexadecimal with or without 0x: "ff" and "0xff" both set 255.
  if (std::sscanf(text.c_str(), "%x", &value) == 1) *field = value;
}
