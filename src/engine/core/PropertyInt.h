#pragma once
// A signed 32-bit field; with PROP_UNSIGNED it travels as the unsigned number with the same bits.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyInt : public Property {
  OXA_DECLARE_CLASS()
  PropertyInt(std::string aName, uint32_t aFlags, int32_t* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  int32_t* field;
};
