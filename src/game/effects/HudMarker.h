#pragma once
// The small panel ("hud:3") that slides in from its side of the screen over half a second with
// a label and a value when a player receives a bonus; the right-hand panel is the left one's
// mirror image. It lives until its creator removes it. Local.
#include <cstdint>
#include <string>

#include "engine/core/Renderable.h"

class HudMarker : public Renderable {
 public:
  // side: -1 at the left edge, +1 at the right.
  HudMarker(std::string label, std::string value, uint32_t colour, int side);
  ~HudMarker() override;

  void tick(double t, double dt) override;
  // The panel, then both texts over it.
  void render() override;

  Vector3 base{0, 0, 0};  // the resting position; the creator sets it
  int side;
  std::string label;
  std::string value;
};
