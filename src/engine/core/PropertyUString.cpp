/*
 * Reads and replaces a string in place, through a pointer to a variable stored elsewhere.
 */
#include "engine/core/PropertyUString.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyUString, Property, nullptr)

void PropertyUString::serialize(Packet* packet) {
  packet->doUString(*field, -1);
}

// Returns a copy, so changing the result leaves the field alone.
std::string PropertyUString::valueString() { return *field; }

void PropertyUString::fromString(std::string text) {
  *field = std::move(text);
}
