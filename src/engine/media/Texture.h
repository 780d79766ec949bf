#pragma once
// A picture in video memory and the frames (skins) cut from it. The image comes from a file
// through the file manager; the frames from its side file ("<image>.ini", sections "Skin 0"
// to "Skin n-1") or, inside archives, from the side file's binary form ("<image>.ini.preload").
// Frames are in source-image pixels whatever size the device texture ends up with. An image
// larger than the device's texture is halved (TEXTURE_HALVE) or else cut into a mosaic of
// sub-textures, its frames then drawn one part per tile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/media/TextureFlags.h"
#include "platform/d3d/D3D8.h"

class MemoryImageFile;
class Skin;

// Integer rectangle in texels: fields in the order left, top, bottom, right.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};


class Texture : public OxaBase {
  OXA_DECLARE_CLASS()
  Texture();
  // Loads the image and its frames; an unreadable image or a broken side file is fatal (the
  // program's own data).
  Texture(std::string fileName, int flags);
  // The same, made over several calls where the image is a mosaic (a late picture made on the
  // start screen's frames): with bInParts the tiles wait for makePart, which cuts up to `tiles`
  // more of them a call and returns true once the texture is whole, as the constructor alone
  // would have made it. Until then the frames are not yet the tiles' mosaics.
  Texture(std::string fileName, int flags, bool bInParts);
  bool makePart(int tiles);
  // An empty texture of that size (transparent black) with one frame covering it. Only
  // TEXTURE_LARGE of the flags matters here: the tiles of a mosaic keep their parent's size.
  Texture(int width, int height, int flags = 0);
  ~Texture() override;

  void createEmptyTexture(int width, int height, int flags);
  void loadSkins(std::string sideFileName);
  // Copies a rectangle of the image (all of it when null) to a texel position ((0, 0) when null).
  void copyImageData(MemoryImageFile* image, Rect* sourceRect, Point* destPoint);
  // Transparent black, or the format's colour bits with alpha clear when bColourMask.
  void clear(Rect* rect, bool bColourMask);
  // Current on texture stage 0; counted once per frame in the engine's texture statistics.
  void select();

  int32_t width = 0;
  int32_t height = 0;
  int32_t requestedWidth = 0;
  int32_t requestedHeight = 0;
  std::vector<Skin*> skins;
  bool bAlpha = true;
  OxaBase* pSubTextures = nullptr;
  int32_t lastUsedFrame = 0;
  int32_t realWidth = 0;
  int32_t realHeight = 0;
  int32_t scaleFactor = 1;
  IDirect3DTexture8* dxTexture = nullptr;
  D3DSURFACE_DESC desc;

 private:
  void addFrame(int left, int top, int width, int height, int adjustX, int adjustY);
  // The image cut into sub-textures of this texture's size, and every frame remade as a
  // mosaic of the tiles it covers (TextureMosaic.cpp).
  // Cuts no tile yet; makePart cuts them, in rows from the top, then makes the frames.
  void beginMosaic(MemoryImageFile* image, int flags);
  void makeMosaicFrames();
  Texture* cutTile(MemoryImageFile* image, Rect source, int flags);
  void readPreload(const std::string& preloadName);
  // In archive-building mode: the frames' binary form written beside the side file and opened
  // once, so that the file manager records it for the archive.
  void writePreload(const std::string& preloadName, const std::vector<int32_t>& records);

  std::string sourceName;  // for the reports about its frames
  // A mosaic being cut: the image, the tiles' size and border, and the tiles cut so far.
  struct MosaicCut {
    MemoryImageFile* image = nullptr;
    int flags = 0;
    int bx = 0, by = 0, tileWidth = 0, tileHeight = 0, columns = 0, rows = 0;
    std::vector<Texture*> tiles;
  };
  std::unique_ptr<MosaicCut> pendingMosaic;
};
