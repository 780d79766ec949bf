#pragma once
// Turns each ticked frame's mouse and keyboard state into events for the object tree: finds
// the object under the pointer, keeps a focus chosen by pressing mouse button 0, and sends
// focus, click, move, drag and key events to it through the three-phase delivery.
#include "engine/core/ObjectRef.h"
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

struct OxaEvent;

class PointerDispatcher : public OxaBase {
 public:
  PointerDispatcher();
  ~PointerDispatcher() override;

  // Once per ticked frame, right after the root context has ticked.
  void update(OxaBase* root);
  // Sends focus-lost to the old focus (naming the new one) and focus-gained to the new one.
  void setFocus(OxaBase* object);
  // Delivers an event from the dispatcher to the target, or to the dispatcher itself when
  // there is no target.
  void sendEvent(int type, OxaBase* target);
  void dispatchEvent(OxaBase* target, OxaEvent* event);

  ObjectRef role;
  Vector3 pressPosition;
  ObjectRef focus;
  ObjectRef underPointer;
};
