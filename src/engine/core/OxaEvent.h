#pragma once
// The event record of the three-phase delivery (preview from the root down, the target's own
// handler, bubble from the parent up), built on the stack for each delivery.
class OxaBase;
class ObjectRef;
class PointerDispatcher;

inline constexpr int EVENT_REFLOST = 0;
inline constexpr int EVENT_FOCUSLOST = 2;
inline constexpr int EVENT_FOCUSGAINED = 3;
inline constexpr int EVENT_CLICK = 4;
inline constexpr int EVENT_DRAG = 5;
inline constexpr int EVENT_KEY = 6;
inline constexpr int EVENT_MOVE = 7;

struct OxaEvent {
  int type = 0;
  OxaBase* sender = nullptr;
  OxaBase* target = nullptr;
  PointerDispatcher* dispatcher = nullptr;
  ObjectRef* link = nullptr;   // EVENT_REFLOST: the reference that lost its object
  OxaBase* other = nullptr;    // EVENT_FOCUSLOST: the object that becomes the focus, if any
};
