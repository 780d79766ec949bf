#pragma once
// A bar showing a fraction from 0 to 1: part of a fill picture revealed over an optional
// background picture, growing from the left edge or, for a vertical bar, from the bottom.
// Both pictures are frames of one texture; the fill is cut from its frame's window.
#include <cstdint>

#include "engine/core/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
 public:
  // backgroundFrame < 0: no background picture. The bar starts empty.
  ProgressBar(Texture* texture, int32_t backgroundFrame, int32_t fillFrame, bool vertical);
  ~ProgressBar() override = default;

  // Held in 0..1; the fill shows that share of its frame.
  void setProgress(float fraction);
  // The background, then the fill in the bar's colour.
  void render() override;
  // The fill follows the bar's position, rotation and scale.
  void updateXform() override;

  Quad* fillQuad() const;

  Texture* texture = nullptr;
  int32_t fillFrame = 0;
  bool bVertical = false;
  float progress = 0.0f;
  Renderable fill;  // owns its quad
};
