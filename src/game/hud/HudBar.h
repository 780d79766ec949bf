#pragma once
// One bar of the HUD showing a fraction 0 to 1: the share of a fill frame revealed from its
// left edge (or, upright, from its bottom) over an optional background frame of the same
// texture. The menus have their own bar above this layer; the HUD sits below the menus and
// keeps this one.
#include <cstdint>

#include "engine/core/Renderable.h"

class Quad;
class Texture;

class HudBar : public Renderable {
 public:
  // backgroundFrame < 0: no background. The bar starts empty.
  HudBar(Texture* texture, int32_t backgroundFrame, int32_t fillFrame, bool vertical);
  ~HudBar() override = default;

  // Held in 0..1.
  void setProgress(float fraction);
  void render() override;
  void updateXform() override;

  Texture* texture = nullptr;
  int32_t fillFrame = 0;
  bool bVertical = false;
  float progress = 0.0f;
  Renderable fill;  // owns its quad, a window of the fill frame

 private:
  const Quad* fillFrameQuad() const;
};
