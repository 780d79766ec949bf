#pragma once
// A nine-slice panel skin over one frame (a Quad) of a texture: it stretches the frame to any
// size while the four borders keep their size in units (texels at scale 1). The corners are
// drawn unstretched, the edges stretched along their length and the centre both ways. Three
// horizontal bands of its own 24 vertices, each a strip of three cells. Local: owned by the
// drawable that shows it, never created by name or sent.
#include <cstdint>

#include "engine/media/Skin.h"

class Quad;

class ArcSkin : public Skin {
 public:
  // The source is not owned. setBorders must follow before the skin is drawn.
  explicit ArcSkin(Quad* source);
  ~ArcSkin() override = default;

  // Border sizes in units, in the order left, top, bottom, right; the cut lines follow from
  // the source's window, and the skin is laid out at the source's natural size.
  void setBorders(int left, int top, int bottom, int right);
  // Lays out the bands at the source's natural size.
  virtual void updateFromTexture();
  // Lays out the bands at that size; a height of 0 or less keeps the source's height. Borders
  // larger than half the size make bands overlap: callers keep them smaller.
  void build(float width, float height);
  // All three bands in the owner's colour; only the middle one when the top and bottom
  // borders are both 0.
  void draw(Renderable* owner) override;

  Quad* source = nullptr;
  float uCutLeft = 0, vCutTop = 0, uCutRight = 0, vCutBottom = 0;
  int32_t borderLeft = 0, borderTop = 0, borderBottom = 0, borderRight = 0;
};
