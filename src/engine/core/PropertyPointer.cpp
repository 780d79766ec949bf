/*
 * Carries an object pointer through packets and text, using resource names where a resolver knows
 * them.
 */
#include "engine/core/PropertyPointer.h"

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(PropertyPointer, Property, nullptr)

namespace {
std::string resourceName(OxaBase* object) {
  PacketResourceResolver* resources = Packet::getResourceResolver();
  // A null object or an absent resolver gives the empty name, which valueString takes as "no
  // resource".
  return object && resources ? resources->getResourceName(object) : std::string();
}
}  // namespace

void PropertyPointer::serialize(Packet* packet) {
  OxaBase* value = getValue();
  if (flags & PROP_RESOURCE) packet->doResourcePointer2(value);
  else packet->doPointer2(value);
  // Stores back through the setter, whose dynamic_cast turns an object of another class into null.
  setValue(value);
}

std::string PropertyPointer::valueString() {
  OxaBase* value = getValue();
  std::string s = resourceName(value);
  if (!s.empty()) return s;
  if (!value) return "NULL";
  return formatString("%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)));
}

void PropertyPointer::fromString(std::string text) {
  PacketResourceResolver* resources = Packet::getResourceResolver();
  // Names are tried first; otherwise just a hexadecimal zero has an effect and clears the pointer,
  // since an address is never turned back into an object.
  if (OxaBase* found = resources ? resources->findResource(text) : nullptr) {
    setValue(found);
    return;
  }
  unsigned number;
  if (std::sscanf(text.c_str(), "%x", &number) == 1 && number == 0) setValue(nullptr);
}

std::string PropertyPointer::toString() {
  OxaBase* value = getValue();
  if (!value) return "NULL";
  return formatString("%s%d", value->getRuntimeClass()->name.c_str(), value->objectUID);
}
