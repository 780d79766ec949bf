#pragma once
// A glow at an impact or a muzzle that flickers between 0.75 and 1.25 of its size while it
// shrinks to nothing over 1/rate seconds. Local; the flicker draws on the local generator.
#include <cstdint>

#include "engine/core/Renderable.h"

class Skin;

class FlareSprite : public Renderable {
 public:
  FlareSprite(Skin* skin, float x, float y, float z, uint32_t colour, float scale, double rate);
  ~FlareSprite() override;

  // Above scale 2, "flareBig:0" at half the scale; else the first frame of "flareSmall".
  static FlareSprite* createBySize(float x, float y, float z, uint32_t colour, float scale, double rate);

  void tick(double t, double dt) override;

  float progress = 0;
  float startScale;
  double rate;  // progress per second
};
