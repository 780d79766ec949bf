#pragma once
// A skin that draws one textured rectangle: four vertices as a triangle strip, the texture it
// samples and the window of that texture it shows. One texel of the source image is one world
// unit once the quad is sized from its texture. A frame fitted to its picture also holds the
// outline of its ink (QuadOutline.h) after the four, as a fan with the same texel mapping, and
// draws that alone whenever the device's states leave transparent texels unseen.
#include <vector>

#include "engine/media/QuadOutline.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

class MemoryImageFile;

class Quad : public Skin {
  OXA_DECLARE_CLASS()
  Quad();
  ~Quad() override = default;

  // Rewrites and uploads the four vertices (and the outline's, while the window is the one it
  // was fitted in); texel-mapped quads need a texture.
  void setSize(float width, float height);
  // Shows rectangle r of the source image (in source pixels) and sizes the quad from it; any
  // outline goes.
  void setTextureRect(Rect r);
  // Fits the outline to the window's rectangle of the image the texture was loaded from,
  // texels of at most unseenAlpha left out as transparent (fitQuadOutline).
  void fitOutline(const MemoryImageFile& image, uint32_t unseenAlpha = 0);
  // Fits the opaque core (QuadOutline.h) to the window's rectangle of the image.
  void fitOpaqueCore(const MemoryImageFile& image);
  // The opaque core in the quad's own coordinates as left, top, right, bottom (y upward, like
  // the vertices); false when the quad has none for the window it shows.
  bool opaqueCore(float rect[4]) const;
  // Sizes the quad so that one source texel is one world unit: the window times the
  // texture's logical size (only the height is made absolute).
  virtual void updateSizeFromTexture();
  // The four vertices in the owner's colour, through the texture (untextured without one), or
  // the outline's.
  void draw(Renderable* owner) override;
  void drawWithColor(uint32_t color);
  Texture* getTexture() const { return pTexture; }

  bool bTexelMapped = false;
  Vector3 texelOffset{0, 0, 0};
  Texture* pTexture = nullptr;
  float uLeft = 0, vTop = 0;
  float uRight = 1, vBottom = 1;
  Rect textureRect;
  // Corners as shares of the window across and down, and the window they were fitted in.
  std::vector<OutlineCorner> outline;
  float outlineWindow[4] = {};
  // The opaque core as shares of the window across and down (left, top, right, bottom), and the
  // window it was fitted in.
  float core[4] = {};
  float coreWindow[4] = {};

 private:
  bool outlineFitsWindow() const;
  void dropOutline();
};
