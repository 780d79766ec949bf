/*
 * Writes a property tree to packets and text by visiting the members in list order, and offers
 * helpers that bind fields to new members. Containers nest, since a member may itself be a
 * container whose serialize or toString recurses. Order and flags of the members define the packet
 * layout, so changing either changes the format.
 */
#include "engine/core/PropertyContainer.h"

#include "engine/core/PropertyBYTE.h"
#include "engine/core/PropertyBool.h"
#include "engine/core/PropertyDWORD.h"
#include "engine/core/PropertyDouble.h"
#include "engine/core/PropertyFloat.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/PropertyUString.h"

OXA_IMPLEMENT_CLASS(PropertyContainer, Property, nullptr)

void PropertyContainer::serialize(Packet* packet) {
  for (BasicLink* l = firstChild; l; l = l->next) {
    Property* member = static_cast<Property*>(l);
    // Skipped on writing and reading alike, which keeps both sides in step; toString still shows
    // these members.
    if (member->flags & (PROP_NONET | PROP_NOSAVE)) continue;
    member->serialize(packet);
  }
}

std::string PropertyContainer::toString() {
  std::string s = name + "(";
  for (BasicLink* l = firstChild; l; l = l->next) {
    // The comma goes before every member but the first, giving "pos(x:1.0,y:2.5)", or "pos()" when
    // empty.
    if (l != firstChild) s += ",";
    s += static_cast<Property*>(l)->toString();
  }
  return s + ")";
}

void addIntProperty(PropertyContainer* c, std::string name, int32_t* field) {
  c->add(new PropertyInt(std::move(name), 0, field));
}
void addBoolProperty(PropertyContainer* c, std::string name, bool* field) {
  c->add(new PropertyBool(std::move(name), 0, field));
}
void addFloatProperty(PropertyContainer* c, std::string name, float* field) {
  // A half float keeps 11 significant bits, so 2049 cannot travel exactly; use
  // addFullFloatProperty where that matters.
  c->add(new PropertyFloat(std::move(name), PROP_HALF, field));
}
void addFullFloatProperty(PropertyContainer* c, std::string name, float* field) {
  c->add(new PropertyFloat(std::move(name), 0, field));
}
void addDoubleProperty(PropertyContainer* c, std::string name, double* field) {
  c->add(new PropertyDouble(std::move(name), PROP_HALF, field));
}
void addByteProperty(PropertyContainer* c, std::string name, uint8_t* field) {
  c->add(new PropertyBYTE(std::move(name), 0, field));
}
void addDwordProperty(PropertyContainer* c, std::string name, uint32_t* field) {
  c->add(new PropertyDWORD(std::move(name), 0, field));
}
void addStringProperty(PropertyContainer* c, std::string name, std::string* field) {
  c->add(new PropertyUString(std::move(name), 0, field));
}
// The two floats must lie next to each other in memory, as y is reached through xy + 1.
void addVector2Property(PropertyContainer* c, std::string name, float* xy) {
  PropertyContainer* v = c->add(new PropertyContainer(std::move(name), 0));
  v->add(new PropertyFloat("x", PROP_HALF, xy));
  v->add(new PropertyFloat("y", PROP_HALF, xy + 1));
}
