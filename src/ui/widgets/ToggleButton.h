#pragma once
// A header bar that opens, on the first press on it, into a panel showing its children (which
// the owner appends); it never closes again. While closed the children are neither ticked nor
// drawn, and the header shows the mark that it can open.
#include <string>

#include "engine/core/Renderable.h"

class ArcSkin;

class ToggleButton : public Renderable {
 public:
  // (x, y) is the centre of the open panel of that size; closed, the 50-unit header stands at
  // its top. Cut from "gui-game-button:2" (lit) or "gui-game-button:0".
  ToggleButton(float x, float y, float z, std::string caption, float width, float height, bool lit);
  ~ToggleButton() override;

  // Open: the children. Closed: the hover ramp and the press that opens the panel; the
  // children start in the next frame, so the opening press is not theirs.
  void tick(double t, double dt) override;
  // The frame, the caption in the header bar, then the open mark or the children.
  void render() override;
  ArcSkin* frameSkin() const;

  std::string caption;
  double highlight = 0.0;
  bool bHovered = false;
  bool bExpanded = false;
  float panelHeight = 0;
};
