#pragma once
// The standard mouse pointer: follows the pointer of the context that ticks it, plays its
// texture's frames forward while the left or right button is held and back once released,
// and hides while the engine has handed the mouse back to the system.
#include "engine/core/Renderable.h"

class Texture;

class MousePointer : public Renderable {
 public:
  // The texture "mousePointer" must exist; its frames are the animation.
  MousePointer();
  ~MousePointer() override = default;

  // Does not tick children.
  void tick(double t, double dt) override;

  Texture* texture = nullptr;
  float press = 0.0f;  // 0 released ... 1 fully pressed
};
