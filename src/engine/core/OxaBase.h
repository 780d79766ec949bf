#pragma once
// The root class of every object of the scene: a node of the object tree with a timed state
// machine, a network object id, visibility and input flags, an event delegate, the list of
// weak references aimed at it and its entry in the engine's list of live objects.
//
// Objects work without an engine object: when `oxa` is null at construction the object is
// simply not entered in a live-object list (tools and tests that need no engine). When the
// engine goes away first, it detaches the entries still in its list.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/BasicLink.h"
#include "engine/core/ObjectLink.h"
#include "engine/core/ObjectLinkList.h"
#include "engine/core/StateBase.h"

class Context;
class Packet;
struct OxaEvent;

class OxaBase : public BasicLink, public StateBase {
  OXA_DECLARE_CLASS()
  OxaBase();
  // Deleting a registered object while a role is current is a fatal error (it must go
  // through destroy). Destroys the children (last first), leaves the live-object list, clears every weak
  // reference aimed at the object (notifying their receivers) and leaves the parent's list.
  ~OxaBase() override;
  // From the object pool (ObjectPool.h): a class's objects one after another as they are made.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;
  // A class aligned to a cache line or less is pooled as any other.
  static void* operator new(size_t size, std::align_val_t align);
  static void operator delete(void* p, size_t size, std::align_val_t align) noexcept;
  // Network-aware deletion: a registered object, while a role is current, goes through
  // NETDELETE on every peer; any other object deletes itself.
  void destroy() override;
  // The stub of NETDELETE, with the session's root object as the call's target.
  static void netDelete(OxaBase* root, OxaBase* object);
  // The tree's remote calls, run on every peer (TreeRPC.h).
  static void netDestroyChildren(OxaBase* target);
  static void netAddChild(OxaBase* parent, OxaBase* child);
  static void netRemoveChild(OxaBase* parent, OxaBase* child);
  static void netCallPostReplicate(OxaBase* target);
  static void netCallPostSpawn(OxaBase* target);
  static void netSetState(OxaBase* target, int32_t state);
  static void netGotoState(OxaBase* target, int32_t state, double delay);

  // Runs the state machine, then every child's tick; children marked bDeleted are destroyed
  // on the way.
  virtual void tick(double t, double dt);
  virtual void render();
  // The front-most object under the pointer; *skip counts hits to pass over first.
  virtual OxaBase* pickUnderPointer(int* skip);
  virtual bool isUnderPointer() { return false; }
  // Preview runs from the root down to this object; a disabled object swallows the event.
  virtual bool previewEvent(OxaEvent* event);
  // Bubble runs from this object up until a handler takes the event.
  virtual bool bubbleEvent(OxaEvent* event);
  virtual bool onPreviewEvent(OxaEvent* event);
  virtual bool onEvent(OxaEvent* event);
  virtual bool onBubbleEvent(OxaEvent* event);
  virtual void onOXAmodeChange(int oldMode, int newMode) { (void)oldMode, (void)newMode; }
  // The full form (for tools): the property tree, a debug marker in debug packets, then the
  // child bit and list (only registered children in network packets).
  virtual void netSerialize(Packet* packet);
  // The state copy: one bit for "has children", then the registered children as object
  // references ending with a null one. Overrides add their replicated fields.
  virtual void serializeState(Packet* packet);
  virtual void netPostReplicate() {}
  virtual void netPostSpawn() {}
  virtual void destroyChildren();
  virtual void addChild(OxaBase* child);
  virtual void removeChild(OxaBase* child);

  // The three-phase delivery of one event to its target: the parent's preview, the target's
  // own handler unless it is disabled, the parent's bubble.
  static void deliverEvent(OxaBase* target, OxaEvent* event);

  // "objectUID" (never in packets), then the "StateBase" container.
  void addPropertiesTo(PropertyContainer* container) override;
  // A new container named after the class and address, filled by addPropertiesTo; the caller
  // deletes it.
  PropertyContainer* createPropertyContainer();

  bool isValidUID() const { return objectUID > 0; }
  // The object tree holds objects only, so the owner of an object is an object.
  OxaBase* getParent() const { return static_cast<OxaBase*>(owner); }
  OxaBase* getFirstChild() const { return static_cast<OxaBase*>(firstChild); }
  OxaBase* getLastChild() const { return static_cast<OxaBase*>(lastChild); }
  // The nearest Context among the object itself and its owners; an object outside every
  // context is a fatal error ("Could not find any Context object.").
  Context* findContext();

  // The child bit and list of the packet forms; with registeredOnly the children without an
  // object id stay out.
  void serializeChildren(Packet* packet, bool registeredOnly);
  // For a value that lives inside another object and never has children: the bit a childless
  // object writes; a child list read from a peer fails the packet.
  static void serializeNoChildren(Packet* packet);

  // The verdict of the last draw's visibility test, which every draw recomputes: not a switch.
  // An object is hidden (neither drawn, ticked nor picked, nor are its children) by the
  // link's bHidden.
  bool bVisible = true;
  bool bSkipVisibility = false;
  bool bDisabled = false;
  int32_t objectUID = -1;
  // For a container that steps each of its children once a frame: the number of the frame in
  // which one last stepped this object.
  uint32_t steppedInFrame = 0;
  OxaBase* delegate = nullptr;
  ObjectLinkList referrers;
  ObjectLink liveLink;
};
