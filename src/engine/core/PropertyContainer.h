#pragma once
// A node of a property tree: its members are its children, first child first, and it owns
// them. Its packet form is its members' in order, with nothing of its own, so a reader must
// hold a tree of the writer's shape.
#include <cstdint>
#include <string>

#include "engine/core/Property.h"
#include "engine/core/PropertyPointer.h"

class PropertyContainer : public Property {
  OXA_DECLARE_CLASS()
  PropertyContainer(std::string aName, uint32_t aFlags) : Property(std::move(aName), aFlags) {}

  // Members marked PROP_NONET or PROP_NOSAVE are left out, whatever the packet.
  void serialize(Packet* packet) override;
  std::string valueString() override { return firstChild ? "..." : "(empty)"; }
  // "name(member,member,...)".
  std::string toString() override;

  // Appends a member as the last child and returns it.
  template <class P>
  P* add(P* member) {
    BasicLink::append(member, this);
    return member;
  }
};

// The append family that addPropertiesTo and describeArgs build trees with; describeArgs
// passes the empty name.
void addIntProperty(PropertyContainer* c, std::string name, int32_t* field);
void addBoolProperty(PropertyContainer* c, std::string name, bool* field);
void addFloatProperty(PropertyContainer* c, std::string name, float* field);  // half float
void addFullFloatProperty(PropertyContainer* c, std::string name, float* field);
void addDoubleProperty(PropertyContainer* c, std::string name, double* field);  // half float
void addByteProperty(PropertyContainer* c, std::string name, uint8_t* field);
void addDwordProperty(PropertyContainer* c, std::string name, uint32_t* field);
void addStringProperty(PropertyContainer* c, std::string name, std::string* field);
// A container "name" holding half floats "x" and "y" bound to the two floats at the address.
void addVector2Property(PropertyContainer* c, std::string name, float* xy);
template <class T>
void addPointerProperty(PropertyContainer* c, std::string name, T** field) {
  c->add(new PropertyPointer(std::move(name), 0, field, T::staticRuntimeClass()));
}
