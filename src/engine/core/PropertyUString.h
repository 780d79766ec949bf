#pragma once
// A text: length-prefixed and masked in packets, no length limit below the packet's own.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"

class PropertyUString : public Property {
  OXA_DECLARE_CLASS()
  PropertyUString(std::string aName, uint32_t aFlags, std::string* aField) : Property(std::move(aName), aFlags), field(aField) {}

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;

  std::string* field;
};
