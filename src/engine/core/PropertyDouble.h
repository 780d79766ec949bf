#pragma once
// A double that always travels as a 32-bit float (half with PROP_HALF); both sides then hold
// the rounded float, the writer before halving.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyDouble : public Property {
  OXA_DECLARE_CLASS()
  PropertyDouble(std::string aName, uint32_t aFlags, double* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  double* field;
};
