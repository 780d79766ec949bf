#pragma once
// An object pointer field: in packets the object's network id, or with PROP_RESOURCE the
// resource's registered name. The field may be declared with any OxaBase class; a value read
// from a packet or text that is not of that class is stored as null rather than mistyped.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Property.h"

class PropertyPointer : public Property {
  OXA_DECLARE_CLASS()
  template <class T>
  PropertyPointer(std::string aName, uint32_t aFlags, T** aField, RuntimeClass* aPointeeClass)
      : Property(std::move(aName), aFlags), pointeeClass(aPointeeClass), field(aField) {
    static_assert(std::is_base_of_v<OxaBase, T>);
    getter = [](void* f) -> OxaBase* { return *static_cast<T**>(f); };
    setter = [](void* f, OxaBase* v) { *static_cast<T**>(f) = dynamic_cast<T*>(v); };
  }

  void serialize(Packet* packet) override;
  std::string valueString() override;
  void fromString(std::string text) override;
  // "NULL", or the pointee's class name followed by its object id ("Skin-1").
  std::string toString() override;
  void setValue(OxaBase* value) { setter(field, value); }
  OxaBase* getValue() const { return getter(field); }

  // The class the field is declared to point to; kept for inspection only.
  RuntimeClass* pointeeClass;

 private:
  void* field;
  OxaBase* (*getter)(void*);
  void (*setter)(void*, OxaBase*);
};
