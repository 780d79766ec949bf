/*
 * Fills in the registration record of a class, links it into a manager's list and makes objects or
 * messages through the record's factory pointer. Each constructor ends up in registerWith, which
 * puts the record at the head of the manager's linked list. The Listed forms delegate to the plain
 * ones and only then mark the record as listed. The parent pointers set here form the chain that
 * isKindOf climbs.
 */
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

namespace {
// A hidden class has neither name nor id until the table gives its id.
std::string listedName(RuntimeClass::Listed l) { return l.bHidden ? std::string() : std::string(l.cppName); }
// A class under its own name gets its hash at once: "AB" gives 65 * 33 + 66 = 2211.
uint32_t listedId(RuntimeClass::Listed l) { return l.bHidden ? 0 : hashClassName(l.cppName); }
}  // namespace

RuntimeClass::RuntimeClass(Listed l, ObjectFactory factory, RuntimeClass* parentRecord, RuntimeClassManager* manager)
    : RuntimeClass(listedName(l), listedId(l), factory, parentRecord, manager) {
  // Has to follow the delegated constructor: for a hidden class registerWith has just copied the
  // empty name into cppName, and this puts the source name there.
  setListed(l);
}

RuntimeClass::RuntimeClass(Listed l, MessageFactory factory, RuntimeClass* parentRecord, RuntimeClassManager* manager)
    : RuntimeClass(listedName(l), listedId(l), factory, parentRecord, manager) {
  setListed(l);
}

RuntimeClass::RuntimeClass(Listed l, std::nullptr_t, RuntimeClass* parentRecord, RuntimeClassManager* manager)
    : RuntimeClass(listedName(l), listedId(l), nullptr, parentRecord, manager) {
  setListed(l);
}

void RuntimeClass::setListed(Listed l) {
  cppName = l.cppName;
  bListed = true;
  bHidden = l.bHidden;
}

void RuntimeClass::registerWith(RuntimeClass* parentRecord, RuntimeClassManager* manager) {
  // A root record passes its own address as parent. Storing null instead ends the walk in
  // isKindOf, which would otherwise circle for ever on a base it does not meet.
  parent = parentRecord == this ? nullptr : parentRecord;
  if (cppName.empty()) cppName = name;
  if (!manager) manager = RuntimeClassManager::getInstance();
  next = manager->head;
  manager->head = this;
}

// With the zero padding, 0x1a2b becomes "_00001a2b", so hidden names sort in the numeric order of
// their ids.
std::string RuntimeClass::hiddenName(uint32_t hiddenId) { return formatString("_%08x", hiddenId); }

BasicLink* RuntimeClass::createObject() const { return objectFactory ? objectFactory() : nullptr; }

RPC* RuntimeClass::createMessage() const { return messageFactory ? messageFactory() : nullptr; }

bool RuntimeClass::isKindOf(const RuntimeClass* base) const {
  for (const RuntimeClass* r = this; r; r = r->parent)
    if (r == base) return true;
  return false;
}
