#pragma once
// A plain framed panel with a faint title near its top edge, lit or unlit, drawn behind other
// widgets (the dialog box's panel, the pause menu). It takes no input.
#include <string>

#include "engine/core/Renderable.h"

class ArcSkin;

class GameButton : public Renderable {
 public:
  // A panel of that size cut from "gui-game-button:2" (lit) or "gui-game-button:0".
  GameButton(float x, float y, float z, std::string caption, float width, float height, bool lit);
  ~GameButton() override;

  // The frame, then the caption 30 units below its top edge.
  void render() override;
  ArcSkin* frameSkin() const;

  std::string caption;
};
