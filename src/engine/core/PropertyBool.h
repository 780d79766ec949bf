#pragma once
// A bool: one packed bit in packets. Its value text is one control character (14 true,
// 13 false) for the console's check-box glyphs; toString spells it out.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyBool : public Property {
  OXA_DECLARE_CLASS()
  PropertyBool(std::string aName, uint32_t aFlags, bool* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override { return std::string(1, *field ? '\x0E' : '\x0D'); }
  std::string toString() override;

  bool* field;
};
