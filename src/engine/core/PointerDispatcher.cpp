/*
 * Compares this frame's input with the previous one and turns the differences into events. Each
 * update finds the object under the pointer, drops a focus that has become blocked, lets a press
 * choose a new focus, and then sends click, move, drag and key events to the focus. With no focus
 * they go to the dispatcher itself.
 */
#include "engine/core/PointerDispatcher.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaEvent.h"
#include "engine/core/OxaInput.h"

namespace {

// True when the object or one of its ancestors is disabled (or, with hidden, hidden).
bool blockedOnPath(OxaBase* object, bool hidden) {
  // Starts at the object itself and climbs to the root; null gives false.
  for (OxaBase* o = object; o; o = o->getParent())
    if (o->bDisabled || (hidden && o->bHidden)) return true;
  return false;
}

bool button0Down(const platform::MouseState& state) { return (state.rgbButtons[0] & 0x80) != 0; }

}  // namespace

PointerDispatcher::PointerDispatcher() : role(this), focus(this), underPointer(this) {}

PointerDispatcher::~PointerDispatcher() {
  underPointer.setTarget(nullptr);
  focus.setTarget(nullptr);
  role.setTarget(nullptr);
}

void PointerDispatcher::update(OxaBase* root) {
  OxaInput* input = oxa->pOxaInput;
  // The network role under which the dispatch would run belongs to the session layer; this
  // program never fills `role`, so there is no role to make current or to clear here.

  int skip = (input->keyState[DIK_TAB] & 0x80) ? 1 : 0;
  underPointer.setTarget(root ? root->pickUnderPointer(&skip) : nullptr);

  // Done before input is handled, so a disabled or hidden object gets none of this frame's events.
  if (focus.get() && blockedOnPath(focus.get(), true)) setFocus(nullptr);

  const bool down = button0Down(input->mouseState);
  const bool wasDown = button0Down(input->previousMouseState);
  if (down && !wasDown) {
    pressPosition = input->mousePosition;
    // Pressing empty space clears the focus; pressing a disabled object leaves it where it was.
    if (focus.get() != underPointer.get()) {
      if (!underPointer.get()) setFocus(nullptr);
      else if (!blockedOnPath(underPointer.get(), false)) setFocus(underPointer.get());
    }
  }
  // A click needs press and release less than 2 units apart: off by 1 in x and y is about 1.41 and
  // counts.
  if (!down && wasDown && (pressPosition - input->mousePosition).length() < 2.0f) sendEvent(EVENT_CLICK, focus.get());
  if (!(input->mouseMove == Vector3())) {
    sendEvent(EVENT_MOVE, focus.get());
    if (down) sendEvent(EVENT_DRAG, focus.get());
  }
  if (input->getPressedKey() != 0) sendEvent(EVENT_KEY, focus.get());
}

void PointerDispatcher::setFocus(OxaBase* object) {
  if (object == focus.get()) return;
  // The old focus hears of the loss while focus still points to it; the new one is told after the
  // switch.
  if (OxaBase* old = focus.get()) {
    OxaEvent event;
    event.type = EVENT_FOCUSLOST;
    event.sender = this;
    event.target = old;
    event.dispatcher = this;
    event.other = object;
    dispatchEvent(old, &event);
  }
  focus.setTarget(object);
  if (object) sendEvent(EVENT_FOCUSGAINED, object);
}

void PointerDispatcher::sendEvent(int type, OxaBase* target) {
  OxaEvent event;
  event.type = type;
  event.sender = this;
  event.target = target ? target : this;
  event.dispatcher = this;
  dispatchEvent(event.target, &event);
}

void PointerDispatcher::dispatchEvent(OxaBase* target, OxaEvent* event) { OxaBase::deliverEvent(target, event); }
