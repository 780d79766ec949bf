#pragma once
// A replicated list of references to other objects (the kickable football keeps the objects
// that pass it on): its entries are ObjectRefNode children, and its state copy carries the list.
// Entries whose object is gone or unregistered are left out of the copy; a reader appends.
#include "engine/core/OxaBase.h"

class ObjectRefList : public OxaBase {
 public:
  ObjectRefList() = default;
  ~ObjectRefList() override;

  void serializeState(Packet* packet) override;
  // Appends an entry for the object.
  void add(OxaBase* object);
};
