#pragma once
// The heads-up display as the controller and the player records reach it. The HUD lives above
// the session, so the controller makes it by class name (HUD_CLASS) and talks to it through
// this face: its message areas and its column of bonus messages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/media/Camera.h"

class ChildGroup;

class ControllerHud : public Context {
 public:
  static constexpr const char* HUD_CLASS = "GameHud";

  // The area of a message kind (1 the chapter line, 2 the main line, 3 the second line, 9 the
  // tip line), else null.
  virtual ChildGroup* messenger(int kind) = 0;
  static bool isMessengerKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 9; }
  // A bonus message at the end of the column; a HUD without its pictures shows none.
  virtual void addBonusMessage(const std::string& title, const std::string& value, uint32_t colour) = 0;
  // Rectangles of the virtual screen (Camera::screenToWorld's units, y upward) that the HUD's
  // next render covers with opaque pixels, so that the backdrop may leave them out.
  virtual std::vector<ViewRect> opaqueCovers() const { return {}; }
};
