#pragma once
// A registered, replicated object that stands for one other object (sound groups keep their
// sounds this way).
#include "engine/core/OxaBase.h"

class OxaBasePointer : public OxaBase {
  OXA_DECLARE_CLASS()
  OxaBasePointer() = default;
  explicit OxaBasePointer(OxaBase* object) : pObject(object) {}

  void serializeState(Packet* packet) override;
  void addPropertiesTo(PropertyContainer* container) override;

  OxaBase* pObject = nullptr;  // not owned
};
