#pragma once
// The space burger restaurant of the story screens: its sign flashes through the first three
// frames of its picture sixteen times a second. Local.
#include "engine/core/Renderable.h"

class Texture;

class SpaceBurger : public Renderable {
 public:
  SpaceBurger();
  ~SpaceBurger() override;

  // The frame follows the screen's clock t, not the object's own time.
  void tick(double t, double dt) override;

  Texture* frames;  // "spaceBurger"; shared
};
