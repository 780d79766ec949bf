#pragma once
// A named view of one field of another object: shown as text, set from text and carried in a
// packet. Properties live in trees (PropertyContainer) that an object fills in its
// addPropertiesTo, base class first; the tree points into the object and must be deleted
// before it. Every kind is an OxaBase so the object tree's child list serves as the
// container's list.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"

class Packet;

// Option bits of a property, fixed at construction.
inline constexpr uint32_t PROP_NONET = 0x01;     // not in network packets; never in a container's packet form
inline constexpr uint32_t PROP_NOSAVE = 0x02;    // not in snapshots; never in a container's packet form
inline constexpr uint32_t PROP_HALF = 0x04;      // floats and doubles travel as half floats
inline constexpr uint32_t PROP_RESOURCE = 0x20;  // a pointer travels as a resource name
inline constexpr uint32_t PROP_UNSIGNED = 0x40;  // an int travels as an unsigned variable-length integer

class Property : public OxaBase {
  OXA_DECLARE_CLASS()
  Property(std::string aName, uint32_t aFlags) : flags(aFlags), name(std::move(aName)) {}

  // Passes the packet to the children, unless the property is excluded from packets of this kind.
  void netSerialize(Packet* packet) override;
  virtual void serialize(Packet* packet) { (void)packet; }
  virtual std::string valueString() { return ""; }
  // Text that does not read as the kind's value leaves the field unchanged.
  virtual void fromString(std::string text) { (void)text; }
  // "name:value".
  virtual std::string toString();

  const uint32_t flags;
  std::string name;
};

// The text form of floats and doubles: "%.9lf" without trailing zeros, keeping one digit
// after the point (1.0, 0.5, 0.100000001).
std::string formatPropertyFloat(double value);
