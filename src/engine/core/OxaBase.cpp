#include "engine/core/OxaBase.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaEvent.h"

OXA_IMPLEMENT_CLASS(OxaBase, BasicLink, makeRegisteredObject<OxaBase>)

OxaBase::OxaBase() : liveLink(this) {
  if (oxa) BasicLink::append(&liveLink, &oxa->liveObjects);
}

OxaBase::~OxaBase() {
  // Each destroy takes the child out of this list before it returns.
  while (lastChild) lastChild->destroy();
  if (liveLink.owner) BasicLink::remove(&liveLink, liveLink.owner);
  // Now rather than in the member's destructor: the receivers' handlers may still look at
  // this object's links and flags.
  referrers.releaseAll();
  if (owner) BasicLink::remove(this, owner);
}

void OxaBase::destroy() { delete this; }

void OxaBase::tick(double t, double dt) {
  tickState(t, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance())
    static_cast<OxaBase*>(it.current)->tick(t, dt);
}

void OxaBase::render() {
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance())
    static_cast<OxaBase*>(it.current)->render();
}

OxaBase* OxaBase::pickUnderPointer(int* skip) {
  if (bDisabled) return nullptr;
  for (ChildIterator it(this, ITER_BACKWARD); !it.bEnd; it.advance()) {
    OxaBase* hit = static_cast<OxaBase*>(it.current)->pickUnderPointer(skip);
    if (hit && --*skip < 0) return hit;
  }
  if (isUnderPointer() && --*skip < 0) return this;
  return nullptr;
}

bool OxaBase::previewEvent(OxaEvent* event) {
  if (bDisabled) return true;
  if (OxaBase* parent = getParent(); parent && parent->previewEvent(event)) return true;
  return onPreviewEvent(event);
}

bool OxaBase::bubbleEvent(OxaEvent* event) {
  if (bDisabled) return false;
  if (onBubbleEvent(event)) return true;
  OxaBase* parent = getParent();
  return parent ? parent->bubbleEvent(event) : false;
}

bool OxaBase::onPreviewEvent(OxaEvent* event) { return delegate ? delegate->onPreviewEvent(event) : false; }

bool OxaBase::onEvent(OxaEvent* event) { return delegate ? delegate->onEvent(event) : false; }

bool OxaBase::onBubbleEvent(OxaEvent* event) { return delegate ? delegate->onBubbleEvent(event) : false; }

void OxaBase::destroyChildren() {
  while (lastChild) lastChild->destroy();
}

void OxaBase::addChild(OxaBase* child) { BasicLink::append(child, this); }

void OxaBase::removeChild(OxaBase* child) { BasicLink::remove(child, this); }

void OxaBase::deliverEvent(OxaBase* target, OxaEvent* event) {
  OxaBase* parent = target->getParent();
  if (parent && parent->previewEvent(event)) return;
  if (!target->bDisabled && target->onEvent(event)) return;
  if (parent) parent->bubbleEvent(event);
}
