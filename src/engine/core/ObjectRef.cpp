/*
 * Keeps a weak reference's target in step with its place in that target's referrers list, and
 * sends the receiver an event when the target is lost.
 */
#include "engine/core/ObjectRef.h"

#include "engine/core/ObjectLinkList.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/OxaEvent.h"

ObjectRef::~ObjectRef() {
  if (target) BasicLink::remove(this, &target->referrers);
  target = nullptr;
}

void ObjectRef::setTarget(OxaBase* newTarget) {
  const bool hadTarget = target != nullptr;
  // Must come before target changes, as the old list is reached through it.
  if (hadTarget) BasicLink::remove(this, &target->referrers);
  target = newTarget;
  if (target) {
    BasicLink::append(this, &target->referrers);
    return;
  }
  // Going from none to none sends nothing.
  if (hadTarget) notifyLost();
}

void ObjectRef::notifyLost() {
  if (!receiver) return;
  OxaEvent event;
  event.type = EVENT_REFLOST;
  event.target = receiver;
  event.dispatcher = oxa ? oxa->pPointerDispatcher : nullptr;
  event.link = this;
  OxaBase::deliverEvent(receiver, &event);
}
