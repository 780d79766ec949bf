// Images larger than the device's texture, when halving is not allowed: the image is cut into
// tiles of the texture's size, each in a sub-texture of its own, and every frame becomes a
// mosaic of the tiles it covers. Along a split axis each tile keeps one texel of border on
// both sides, holding its neighbour's pixels (or the image's edge repeated), so that filtering
// at a tile's edge reads what the whole image would have shown there.
#include <algorithm>
#include <memory>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/MosaicSkin.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

void Texture::beginMosaic(MemoryImageFile* image, int flags) {
  auto cut = std::make_unique<MosaicCut>();
  cut->image = image;
  cut->flags = flags;
  const bool xFits = image->width <= realWidth, yFits = image->height <= realHeight;
  cut->bx = xFits ? 0 : 1;
  cut->by = yFits ? 0 : 1;
  cut->tileWidth = realWidth - 2 * cut->bx;
  cut->tileHeight = realHeight - 2 * cut->by;
  OXA_ASSERT(cut->tileWidth>0 && cut->tileHeight>0);
  logLine("Texture::Texture", "Mosaic axis: %s %s", xFits ? "" : "X", yFits ? "" : "Y");
  cut->columns = (image->width - 1) / cut->tileWidth + 1;
  cut->rows = (image->height - 1) / cut->tileHeight + 1;
  pendingMosaic = std::move(cut);
}

bool Texture::makePart(int tiles) {
  if (!pendingMosaic) return true;
  MosaicCut& cut = *pendingMosaic;
  MemoryImageFile* image = cut.image;
  const int total = cut.columns * cut.rows;
  for (; tiles > 0 && int(cut.tiles.size()) < total; --tiles) {
    const int i = int(cut.tiles.size());
    const int x0 = i % cut.columns * cut.tileWidth, y0 = i / cut.columns * cut.tileHeight;
    const int x1 = std::min(x0 + cut.tileWidth, image->width), y1 = std::min(y0 + cut.tileHeight, image->height);
    cut.tiles.push_back(cutTile(image, Rect{x0 - cut.bx, y0 - cut.by, y1 + cut.by, x1 + cut.bx}, cut.flags));
  }
  if (int(cut.tiles.size()) < total) return false;
  logLine("Texture::Texture", "Created %d subTextures.", BasicLink::count(pSubTextures));
  makeMosaicFrames();
  image->destroy();
  pendingMosaic.reset();
  // Up to the device now, after its tiles, as for a picture of one texture.
  dxTexture->PreLoad();
  return true;
}

void Texture::makeMosaicFrames() {
  const MosaicCut& cut = *pendingMosaic;
  const int bx = cut.bx, by = cut.by, tileWidth = cut.tileWidth, tileHeight = cut.tileHeight, columns = cut.columns;
  const std::vector<Texture*>& tiles = cut.tiles;

  // A frame edge as seen from a tile: clamped to the tile's pixels, then past its border.
  auto relative = [](int edge, int tileStart, int tileSize, int border) {
    return std::clamp(edge - tileStart, 0, tileSize) + border;
  };
  std::vector<Skin*> mosaics;
  for (Skin* skin : skins) {
    const Quad* frame = static_cast<Quad*>(skin);
    const Rect f = frame->textureRect;
    const int tx0 = f.left / tileWidth, tx1 = (f.right - 1) / tileWidth;
    const int ty0 = f.top / tileHeight, ty1 = (f.bottom - 1) / tileHeight;
    MosaicSkin* mosaic = new MosaicSkin();
    mosaic->ncols = tx1 - tx0 + 1;
    mosaic->nrows = ty1 - ty0 + 1;
    mosaic->count = mosaic->ncols * mosaic->nrows;
    mosaic->parts.assign(size_t(mosaic->count), nullptr);
    mosaic->vertexBuffer.setSize(4 * mosaic->count);
    for (int j = 0; j < mosaic->nrows; ++j) {
      const int ty = ty0 + j;
      for (int i = 0; i < mosaic->ncols; ++i) {
        const int tx = tx0 + i;
        Texture* tile = tiles[size_t(columns * ty + tx)];
        Quad* part = new Quad();
        part->pTexture = tile;
        part->updateSizeFromTexture();
        part->setTextureRect(Rect{relative(f.left, tx * tileWidth, tileWidth, bx),
                                  relative(f.top, ty * tileHeight, tileHeight, by),
                                  relative(f.bottom, ty * tileHeight, tileHeight, by),
                                  relative(f.right, tx * tileWidth, tileWidth, bx)});
        tile->skins.push_back(part);
        mosaic->parts[size_t(j * mosaic->ncols + i)] = part;
      }
    }
    mosaic->build();
    mosaic->origin = frame->origin;
    mosaics.push_back(mosaic);
  }
  // Same order, so frame numbers do not change.
  for (Skin* skin : skins) delete skin;
  skins = mosaics;
}

Texture* Texture::cutTile(MemoryImageFile* image, Rect s, int flags) {
  const int clipL = s.left < 0, clipT = s.top < 0, clipR = s.right > image->width, clipB = s.bottom > image->height;
  s.left = std::max(s.left, 0);
  s.top = std::max(s.top, 0);
  s.right = std::min(s.right, image->width);
  s.bottom = std::min(s.bottom, image->height);
  Texture* tile = new Texture(realWidth, realHeight, flags);
  tile->bAlpha = bAlpha;
  pSubTextures->addChild(tile);
  auto copy = [&](int left, int top, int bottom, int right, int x, int y) {
    Rect source{left, top, bottom, right};
    Point dest{x, y};
    tile->copyImageData(image, &source, &dest);
  };
  copy(s.left, s.top, s.bottom, s.right, clipL, clipT);
  // Borders beyond the image's edge repeat that edge.
  const int lastColumn = s.width() + clipL, lastRow = s.height() + clipT;
  if (clipL) copy(s.left, s.top, s.bottom, s.left + 1, 0, clipT);
  if (clipT) copy(s.left, s.top, s.top + 1, s.right, clipL, 0);
  if (clipR) copy(s.right - 1, s.top, s.bottom, s.right, lastColumn, clipT);
  if (clipB) copy(s.left, s.bottom - 1, s.bottom, s.right, clipL, lastRow);
  // Where both borders of a corner lie beyond the image no strip reaches: the image's corner
  // pixel, so that filtering there does not fade to transparent black.
  if (clipL && clipT) copy(s.left, s.top, s.top + 1, s.left + 1, 0, 0);
  if (clipR && clipT) copy(s.right - 1, s.top, s.top + 1, s.right, lastColumn, 0);
  if (clipL && clipB) copy(s.left, s.bottom - 1, s.bottom, s.left + 1, 0, lastRow);
  if (clipR && clipB) copy(s.right - 1, s.bottom - 1, s.bottom, s.right, lastColumn, lastRow);
  tile->dxTexture->PreLoad();
  return tile;
}
