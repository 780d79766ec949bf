#pragma once
// An unsigned byte: one raw byte; text sets its low 8 bits (300 gives 44, -1 gives 255).
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyBYTE : public Property {
  OXA_DECLARE_CLASS()
  PropertyBYTE(std::string aName, uint32_t aFlags, uint8_t* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  uint8_t* field;
};
