#pragma once
// An unsigned 32-bit word: four raw bytes, eight hexadecimal digits as text.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyDWORD : public Property {
  OXA_DECLARE_CLASS()
  PropertyDWORD(std::string aName, uint32_t aFlags, uint32_t* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  uint32_t* field;
};
