#pragma once
// A weak reference to an object: while it has a target it sits in the target's list of
// referrers, and when the target dies (or the reference is set to none) the reference is
// cleared and its receiver gets an EVENT_REFLOST event.
#include "engine/core/ObjectLink.h"

class ObjectRef : public ObjectLink {
 public:
  // The receiver is usually the object that holds the reference as a member.
  explicit ObjectRef(OxaBase* aReceiver = nullptr) : receiver(aReceiver) {}
  // Leaves the target's list. No event: the holder (usually the receiver) is going away, and
  // an event would reach it half destroyed.
  ~ObjectRef() override;

  // Moving between targets sends nothing; setting none after a target notifies the receiver.
  void setTarget(OxaBase* newTarget);
  OxaBase* get() const { return target; }

  OxaBase* receiver = nullptr;

 private:
  friend class ObjectLinkList;
  void notifyLost();
};
