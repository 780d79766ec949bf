#pragma once
// A 32-bit ARGB colour: four raw bytes, eight hexadecimal digits as text.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyUColor : public Property {
  OXA_DECLARE_CLASS()
  PropertyUColor(std::string aName, uint32_t aFlags, uint32_t* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  uint32_t* field;
};
