#pragma once
// A skin that draws one textured rectangle: four vertices as a triangle strip, the texture it
// samples and the window of that texture it shows. One texel of the source image is one world
// unit once the quad is sized from its texture.
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

class Quad : public Skin {
  OXA_DECLARE_CLASS()
  Quad();
  ~Quad() override = default;

  // Rewrites and uploads the four vertices; texel-mapped quads need a texture.
  void setSize(float width, float height);
  // Shows rectangle r of the source image (in source pixels) and sizes the quad from it.
  void setTextureRect(Rect r);
  // Sizes the quad so that one source texel is one world unit: the window times the
  // texture's logical size (only the height is made absolute).
  virtual void updateSizeFromTexture();
  // The four vertices in the owner's colour, through the texture (untextured without one).
  void draw(Renderable* owner) override;
  void drawWithColor(uint32_t color);
  Texture* getTexture() const { return pTexture; }

  bool bTexelMapped = false;
  Vector3 texelOffset{0, 0, 0};
  Texture* pTexture = nullptr;
  float uLeft = 0, vTop = 0;
  float uRight = 1, vBottom = 1;
  Rect textureRect;
};
