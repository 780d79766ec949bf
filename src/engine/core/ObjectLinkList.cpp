/*
 * Empties the list from its head, clearing each reference before its receiver is told.
 */
#include "engine/core/ObjectLinkList.h"

#include "engine/core/ObjectRef.h"

ObjectLinkList::~ObjectLinkList() { releaseAll(); }

void ObjectLinkList::releaseAll() {
  // The head is read afresh each round, since a handler may change the list.
  while (BasicLink* first = firstChild) {
    ObjectRef* ref = static_cast<ObjectRef*>(first);
    remove(ref, this);
    ref->target = nullptr;
    ref->notifyLost();
  }
}
