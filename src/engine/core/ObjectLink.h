#pragma once
// A link that stands for an object: every OxaBase embeds one (its entry in the engine's list
// of live objects), and ObjectRef builds the weak reference on it.
#include "engine/core/BasicLink.h"

class OxaBase;

class ObjectLink : public BasicLink {
 public:
  ObjectLink() = default;
  explicit ObjectLink(OxaBase* aTarget) : target(aTarget) {}
  // Forgets its children and its owner without unlinking or deleting anything: the objects
  // whose entries these are own themselves.
  ~ObjectLink() override;

  OxaBase* target = nullptr;
};
