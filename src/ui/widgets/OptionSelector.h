#pragma once
// A menu item that steps an integer setting the screen owns with two arrows at the ends of its
// frame, clamped to a range. The value is written in place, so the setting changes while the
// player clicks; every press over the item counts as a click, on an arrow or not.
#include <cstdint>
#include <string>

#include "ui/widgets/MenuItem.h"

class OptionSelector : public MenuItem {
 public:
  OptionSelector(float x, float y, float z, std::string caption, std::string hint, int* value, int min, int max,
                 int step);
  ~OptionSelector() override;

  // A press over the item: an arrow steps the value, then it is clamped and the click made.
  void tick(double t, double dt) override;
  // The item, then the arrows, fading in with the hover, only towards where the value can go.
  void render() override;
  // The value in decimal.
  void renderValue(float x, float y, float z) override;

  // Radius of the arrows' hot zones around points 24 units in from the frame's ends.
  static constexpr float ARROW_RADIUS = 26.0f;

  int* pValue = nullptr;  // not owned
  int32_t minValue = 0;
  int32_t maxValue = 0;
  int32_t step = 1;

 protected:
  // Whether the pointer of the context being ticked is in the arrow zone at that local x.
  bool pointerNear(float localX);
  // The frame's width in the item's own units.
  float frameWidth() const;
};
