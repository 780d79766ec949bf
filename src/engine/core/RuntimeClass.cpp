#include "engine/core/RuntimeClass.h"

#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"

RuntimeClass::RuntimeClass(std::string aName, uint32_t aId, ObjectFactory factory, RuntimeClass* parentRecord,
                           RuntimeClassManager* manager)
    : name(std::move(aName)), id(aId), objectFactory(factory) {
  registerWith(parentRecord, manager);
}

RuntimeClass::RuntimeClass(std::string aName, uint32_t aId, MessageFactory factory, RuntimeClass* parentRecord,
                           RuntimeClassManager* manager)
    : name(std::move(aName)), id(aId), messageFactory(factory) {
  registerWith(parentRecord, manager);
}

RuntimeClass::RuntimeClass(std::string aName, uint32_t aId, std::nullptr_t, RuntimeClass* parentRecord,
                           RuntimeClassManager* manager)
    : name(std::move(aName)), id(aId) {
  registerWith(parentRecord, manager);
}

void RuntimeClass::registerWith(RuntimeClass* parentRecord, RuntimeClassManager* manager) {
  parent = parentRecord == this ? nullptr : parentRecord;
  if (!manager) manager = RuntimeClassManager::getInstance();
  next = manager->head;
  manager->head = this;
}

std::string RuntimeClass::hiddenName(uint32_t hiddenId) { return formatString("_%08x", hiddenId); }

BasicLink* RuntimeClass::createObject() const { return objectFactory ? objectFactory() : nullptr; }

RPC* RuntimeClass::createMessage() const { return messageFactory ? messageFactory() : nullptr; }

bool RuntimeClass::isKindOf(const RuntimeClass* base) const {
  for (const RuntimeClass* r = this; r; r = r->parent)
    if (r == base) return true;
  return false;
}
