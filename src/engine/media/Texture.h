#pragma once
// A picture in video memory. Built so far: an empty texture of a given size and its selection
// for drawing; loading from image and side files and the frames cut from it come with skins.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "platform/d3d/D3D8.h"

class Texture : public OxaBase {
  OXA_DECLARE_CLASS()
  Texture() = default;
  // An empty texture of that size (transparent black).
  Texture(int width, int height);
  ~Texture() override;

  void createEmptyTexture(int width, int height, int flags);
  // Current on texture stage 0; counted once per frame in the engine's texture statistics.
  void select();

  int32_t width = 0;
  int32_t height = 0;
  int32_t requestedWidth = 0;
  int32_t requestedHeight = 0;
  bool bAlpha = true;
  int32_t lastUsedFrame = 0;
  int32_t realWidth = 0;
  int32_t realHeight = 0;
  int32_t scaleFactor = 1;
  IDirect3DTexture8* dxTexture = nullptr;
  D3DSURFACE_DESC desc;
};
