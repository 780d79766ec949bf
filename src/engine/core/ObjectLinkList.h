#pragma once
// The list inside every object of the weak references aimed at it. Its destruction, when the
// object dies, clears every one of them and notifies their receivers.
#include "engine/core/BasicLink.h"
#include "engine/core/ObjectRef.h"

class ObjectLinkList : public BasicLink {
 public:
  ObjectLinkList() = default;
  ~ObjectLinkList() override;
  // Clears every reference in the list and notifies its receiver; the references themselves
  // belong to the objects that hold them.
  void releaseAll();
  // Clears, without any event, every reference whose receiver `heldBy` accepts: for holders
  // that are thrown away unused and whose handlers must not run.
  template <class Predicate>
  void forgetHeldBy(Predicate heldBy);
};

template <class Predicate>
void ObjectLinkList::forgetHeldBy(Predicate heldBy) {
  for (BasicLink* link = firstChild; link;) {
    BasicLink* following = link->next;
    auto* ref = static_cast<ObjectRef*>(link);
    if (heldBy(ref->receiver)) {
      remove(ref, this);
      ref->target = nullptr;
    }
    link = following;
  }
}
