#pragma once
// A pick-up the game controller drops by itself (the catch-up and cheat power-ups, the debug
// gift). Its classes live above the session, so the controller makes one by class name and
// starts its fall through this: the pick-up's own spawn call, run on every peer.
#include <cstdint>

#include "engine/core/Vector3.h"

class OxaBase;

class ControllerDrop {
 public:
  virtual ~ControllerDrop() = default;
  // player: the one the pick-up is reserved for, or null; kind: the gift's kind, else unused.
  virtual void dropAt(Vector3 at, OxaBase* player, int32_t kind) = 0;
};
