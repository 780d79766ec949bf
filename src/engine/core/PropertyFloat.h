#pragma once
// A 32-bit float: four raw bytes, or a half float with PROP_HALF (the writer keeps its value).
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyFloat : public Property {
  OXA_DECLARE_CLASS()
  PropertyFloat(std::string aName, uint32_t aFlags, float* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  float* field;
};
