/*
 * Implements the tree node that engine objects derive from: its memory, its place in the engine's
 * live list, and its destruction along with its children. Ticks and drawing pass down the tree,
 * while events go down from the root as previews, reach the target, and then bubble up.
 * Serialization writes an object's properties and then the list of its children, and reading that
 * list attaches the children to the tree. A registered object must be removed through destroy,
 * which sends the deletion to the peers, and not by a plain delete.
 */
#include "engine/core/OxaBase.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/NetDeleteRPC.h"
#include "engine/core/Oxa.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/OxaEvent.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/RootObject.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(OxaBase, BasicLink, makeRegisteredObject<OxaBase>)

OxaBase::OxaBase() : liveLink(this) {
  // An object made while there is no engine stays out of the live list.
  if (oxa) BasicLink::append(&liveLink, &oxa->liveObjects);
}

// The sanitizers' builds take each object from the heap on its own, where their checks of
// every block (overruns, use after deletion, leaks) reach it.
#if defined(__SANITIZE_ADDRESS__)
#define OBJECTS_FROM_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OBJECTS_FROM_THE_HEAP 1
#endif
#endif
#if defined(OBJECTS_FROM_THE_HEAP)
void* OxaBase::operator new(size_t size) { return ::operator new(size); }
void OxaBase::operator delete(void* p, size_t) noexcept { ::operator delete(p); }
void* OxaBase::operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
void OxaBase::operator delete(void* p, size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }
#else
void* OxaBase::operator new(size_t size) { return ObjectPool::objects().allocate(size); }
// The pool needs the same size that allocate was given. Because the destructor is virtual, a
// delete through a base pointer still passes the size of the whole object.
void OxaBase::operator delete(void* p, size_t size) noexcept { ObjectPool::objects().release(p, size); }
void* OxaBase::operator new(size_t size, std::align_val_t align) {
  return ObjectPool::objects().allocate(size, static_cast<size_t>(align));
}
void OxaBase::operator delete(void* p, size_t size, std::align_val_t align) noexcept {
  ObjectPool::objects().release(p, size, static_cast<size_t>(align));
}
#endif

OxaBase::~OxaBase() {
  if (objectUID > 0 && THEROLE)
    OXA_ERROR(formatString("Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID));
  // Each destroy takes the child out of this list before it returns.
  while (lastChild) lastChild->destroy();
  // Goes by the link's own owner and not by oxa, since the object may be in no list or may outlive
  // the engine.
  if (liveLink.owner) BasicLink::remove(&liveLink, liveLink.owner);
  // Now rather than in the member's destructor: the receivers' handlers may still look at
  // this object's links and flags.
  referrers.releaseAll();
  // The parent link goes last, so handlers run by releaseAll can still find this object's parent.
  if (owner) BasicLink::remove(this, owner);
}

// An unregistered object, or any object when there is no current role, is deleted at once. Callers
// must not use the object after this returns.
void OxaBase::destroy() {
  if (isValidUID() && THEROLE) {
    netDelete(THEROLE->pRootObject, this);
    return;
  }
  delete this;
}

void OxaBase::netDelete(OxaBase* root, OxaBase* object) {
  NetDeleteRPC message(root, object);
  RPC::call(message);
}

void OxaBase::tick(double t, double dt) {
  // The object's own state moves before its children's, so a child ticks against its parent's new
  // state.
  tickState(t, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance())
    static_cast<OxaBase*>(it.current)->tick(t, dt);
}

void OxaBase::render() {
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance())
    static_cast<OxaBase*>(it.current)->render();
}

Context* OxaBase::findContext() {
  // The search begins with the object itself, so a Context finds itself.
  for (OxaBase* o = this; o; o = o->getParent())
    if (o->getRuntimeClass()->isKindOf(Context::staticRuntimeClass())) return static_cast<Context*>(o);
  OXA_ERROR("Could not find any Context object.");
}

// skip is the number of hits to pass over, counted down in place through the whole recursion.
// Starting at 1, the first hit takes it to 0 and is passed, and the second takes it to -1 and is
// returned. The caller must set it again before another search.
OxaBase* OxaBase::pickUnderPointer(int* skip) {
  if (bDisabled) return nullptr;
  // Children are tried from the last to the first, and before the object itself, so what is drawn
  // later is hit first.
  for (ChildIterator it(this, ITER_BACKWARD); !it.bEnd; it.advance()) {
    OxaBase* hit = static_cast<OxaBase*>(it.current)->pickUnderPointer(skip);
    if (hit && --*skip < 0) return hit;
  }
  if (isUnderPointer() && --*skip < 0) return this;
  return nullptr;
}

bool OxaBase::previewEvent(OxaEvent* event) {
  // A disabled object counts as having consumed the event, so one disabled ancestor keeps it from
  // everything below.
  if (bDisabled) return true;
  // The call climbs to the root before any handler runs, so handlers run from the root downwards.
  if (OxaBase* parent = getParent(); parent && parent->previewEvent(event)) return true;
  return onPreviewEvent(event);
}

bool OxaBase::bubbleEvent(OxaEvent* event) {
  // Bubbling ends at a disabled object; its ancestors are not asked.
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

// The preview starts from the parent, so the target's own onPreviewEvent is not called here. A
// disabled target misses onEvent, but the event still bubbles from its parent.
void OxaBase::deliverEvent(OxaBase* target, OxaEvent* event) {
  OxaBase* parent = target->getParent();
  if (parent && parent->previewEvent(event)) return;
  if (!target->bDisabled && target->onEvent(event)) return;
  if (parent) parent->bubbleEvent(event);
}

void OxaBase::addPropertiesTo(PropertyContainer* container) {
  container->add(new PropertyInt("objectUID", PROP_NONET | PROP_NOSAVE, &objectUID));
  PropertyContainer* state = container->add(new PropertyContainer("StateBase", 0));
  StateBase::addPropertiesTo(state);
}

// The caller owns the container and deletes it, as netSerialize does. Its properties hold pointers
// to this object's fields, so it must not be used after the object is gone.
PropertyContainer* OxaBase::createPropertyContainer() {
  PropertyContainer* container = new PropertyContainer(
      getRuntimeClass()->name + formatString(" (%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))),
      0);
  addPropertiesTo(container);
  return container;
}

void OxaBase::netSerialize(Packet* packet) {
  PropertyContainer* properties = createPropertyContainer();
  properties->serialize(packet);
  delete properties;
  // The marker follows the properties, so a reader that took more or fewer bytes than the writer
  // wrote is caught at this object and not somewhere later.
  if (packet->flags & Packet::FLAG_DEBUG) {
    uint32_t marker = Packet::DEBUG_MARKER;
    packet->doRaw(marker);
    if (!packet->bWriting && packet->ok() && marker != Packet::DEBUG_MARKER) packet->fail("wrong object marker");
  }
  // A network packet lists only registered children; other packets list them all.
  serializeChildren(packet, (packet->flags & Packet::FLAG_NETWORK) != 0);
}

void OxaBase::serializeState(Packet* packet) { serializeChildren(packet, true); }

// Uses the same leading bit as serializeChildren, written as 0, so the two formats agree for an
// object without children.
void OxaBase::serializeNoChildren(Packet* packet) {
  uint8_t hasChildren = 0;
  packet->doBit(hasChildren, 0);
  if (!packet->bWriting && (hasChildren & 1)) packet->fail("children of a value inside an object");
}

// The format is one bit for whether there are children, then their pointers, then a null pointer
// as the end mark. With the bit at 0 nothing follows.
void OxaBase::serializeChildren(Packet* packet, bool registeredOnly) {
  // Only the children the list will carry count: a layer holding nothing but this peer's own
  // effects is written as one without children, as the peers without those effects write it.
  uint8_t hasChildren = 0;
  if (packet->bWriting)
    for (BasicLink* l = firstChild; l && !hasChildren; l = l->next)
      hasChildren = !registeredOnly || static_cast<OxaBase*>(l)->isValidUID() ? 1 : 0;
  packet->doBit(hasChildren, 0);
  if (!(hasChildren & 1)) return;
  if (packet->bWriting) {
    for (BasicLink* l = firstChild; l; l = l->next) {
      OxaBase* child = static_cast<OxaBase*>(l);
      // Must apply the same test as the count above, or the bit could announce an empty list or
      // hide a filled one.
      if (!registeredOnly || child->isValidUID()) packet->doPointer2(child);
    }
    OxaBase* none = nullptr;
    packet->doPointer2(none);
    return;
  }
  for (;;) {
    OxaBase* child = nullptr;
    packet->doPointer2(child);
    // A null child ends the list only when the id read was 0. For ids 7, 9, 0 with 9 unknown here,
    // 7 is added, 9 is passed over, and 0 ends the loop. A failed packet ends it too, as its end
    // mark may never come.
    if (!packet->ok() || (!child && packet->lastObjectUID == 0)) return;
    // An id this peer does not know is passed over: the list goes on after it.
    if (!child || child->owner == this) continue;
    bool bAncestor = false;
    // The walk starts at this object, so it also catches an object listed as its own child.
    // Adopting an ancestor would close the tree into a loop.
    for (BasicLink* a = this; a && !bAncestor; a = a->owner) bAncestor = a == child;
    if (child->owner || bAncestor) {
      logWarning("OxaBase::serializeChildren", "object %d is already in the tree elsewhere; not moved.",
              child->objectUID);
      continue;
    }
    // Appending keeps the order of the packet, after any children already here.
    addChild(child);
  }
}
