#include "game/core/ObjectRefList.h"

#include "engine/net/Packet.h"
#include "engine/core/ObjectRefNode.h"

ObjectRefList::~ObjectRefList() = default;

void ObjectRefList::add(OxaBase* object) { addChild(new ObjectRefNode(object)); }

void ObjectRefList::serializeState(Packet* packet) {
  uint8_t bEntries = firstChild ? 1 : 0;
  packet->doBit(bEntries, 0);
  if (!bEntries) return;
  if (packet->bWriting) {
    for (OxaBase* c = getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
      OxaBase* object = static_cast<ObjectRefNode*>(c)->get();
      if (object && object->objectUID > 0) packet->doPointer2(object);
    }
    OxaBase* none = nullptr;
    packet->doPointer2(none);
    return;
  }
  // The list ends at the null reference (or where the packet runs out); an id this peer does
  // not know adds no entry.
  for (;;) {
    OxaBase* object = nullptr;
    packet->doPointer2(object);
    if (!packet->ok() || packet->lastObjectUID == 0) break;
    if (object) add(object);
  }
}
