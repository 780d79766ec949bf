/*
 * Carries a bool field through packets and text.
 */
#include "engine/core/PropertyBool.h"

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyBool, Property, nullptr)

void PropertyBool::serialize(Packet* packet) {
  // A local byte stands in for the bool, so one path serves writing and reading.
  uint8_t bit = *field ? 1 : 0;
  packet->doBit(bit, 0);
  *field = (bit & 1) != 0;
}

std::string PropertyBool::toString() { return formatString("%s:%s", name.c_str(), *field ? "true" : "false"); }
