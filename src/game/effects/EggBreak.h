#pragma once
// Where an egg breaks: the frames of "eggBreak" played once, at a speed drawn per egg, and then
// gone. Local: the creator places it in an effects layer.
#include "engine/core/Renderable.h"

class Texture;

class EggBreak : public Renderable {
 public:
  // Draws one number (the speed). The first tick sets the skin.
  EggBreak(float x, float y, float z);
  ~EggBreak() override;

  void tick(double t, double dt) override;

  Texture* frames;
  float progress = 0;
  float speed;  // progress per second: 2/3 s to 4/3 s for the whole animation
};
