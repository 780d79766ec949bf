#pragma once
// An object of a registered class made by its C++ name, reached as the face the caller knows it
// by: how a folder makes what lives above it (the controller its HUD and pick-ups, the ship its
// weapon). A name without its class, or a class that is not a T, is the program's own fault.
#include <string>

#include "engine/core/BasicLink.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"

template <class T>
T* makeByName(const char* cppName) {
  const RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(cppName);
  BasicLink* made = c ? c->createObject() : nullptr;
  T* object = dynamic_cast<T*>(made);
  if (!object) {
    delete made;
    OXA_ERROR(formatString("Class '%s' cannot be made as the object it is asked for.", cppName));
  }
  return object;
}
