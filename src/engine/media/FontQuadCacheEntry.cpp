#include "engine/media/FontQuadCacheEntry.h"

#include <algorithm>

#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/media/FontQuad.h"
#include "engine/media/DXFailure.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"

OXA_IMPLEMENT_CLASS(FontQuadCacheEntry, OxaBase, nullptr)

FontQuadCacheEntry::FontQuadCacheEntry(FontQuad* font, Texture* texture, Rect slotRect)
    : pFont(font), slot(slotRect) {
  pQuad = new Quad();
  pQuad->pTexture = texture;
  pQuad->setTextureRect(slot);
}

FontQuadCacheEntry::~FontQuadCacheEntry() {
  delete pQuad;
  pQuad = nullptr;
}

void FontQuadCacheEntry::draw(Renderable* parent) {
  Renderable r;
  r.bSkipVisibility = true;
  r.pSkin = pQuad;
  r.color = parent->color;
  r.setPostXform(&parent->xform);
  r.render();
  lastUsedFrame = oxa->frameCount;
}

void FontQuadCacheEntry::fillCache(const std::string& text) {
  Texture* cache = pQuad->getTexture();
  const Rect used = pQuad->textureRect;
  // The whole strip rather than only what the last text covered: with a negative letter
  // spacing a glyph can reach past the quad's right edge, and its texels must not show
  // through the gaps of the next text.
  Rect strip = slot;
  cache->clear(&strip, pFont->bWhiteCacheBackground);
  contents = text;

  IDirect3DSurface8* pDestSurface = nullptr;
  HRESULT r = cache->dxTexture->GetSurfaceLevel(0, &pDestSurface);
  if (FAILED(r)) OXA_DX_FAILURE(r, "pQuad->getTexture()->dxTexture->GetSurfaceLevel(0,&pDestSurface)");
  IDirect3DSurface8* pSrcSurface = nullptr;
  Texture* sourceTexture = nullptr;
  const int left = used.left, top = used.top;
  int pen = left, usedBottom = top, usedRight = left;
  for (int i = 0; i < int(text.size()); ++i) {
    const uint16_t s = pFont->decodeSymbol(text, i);
    const FontQuad::SymbolData& d = pFont->symbol(s);
    Quad* srcQuad = d.pQuad;
    const int w = srcQuad ? int(srcQuad->width) : pFont->spaceWidth;
    const int h = srcQuad ? int(srcQuad->height) : 0;
    usedRight = pen + w;
    usedBottom = std::max(usedBottom, top + h);
    if (srcQuad) {
      if (srcQuad->getTexture() != sourceTexture) {
        if (pSrcSurface) pSrcSurface->Release();
        pSrcSurface = nullptr;
        sourceTexture = srcQuad->getTexture();
        r = sourceTexture->dxTexture->GetSurfaceLevel(0, &pSrcSurface);
        if (FAILED(r)) OXA_DX_FAILURE(r, "srcQuad->getTexture()->dxTexture->GetSurfaceLevel(0,&pSrcSurface)");
      }
      copyGlyph(srcQuad, pSrcSurface, pDestSurface, pen, top);
    }
    pen += w + d.spacing;
  }
  if (pSrcSurface) pSrcSurface->Release();
  pDestSurface->Release();
  pQuad->setTextureRect(Rect{left, top, usedBottom, usedRight});
  pQuad->setAlignment(7);
}

void FontQuadCacheEntry::copyGlyph(Quad* glyph, IDirect3DSurface8* source, IDirect3DSurface8* dest, int x, int y) {
  // Frames are in source-image pixels; a halved texture holds one texel for every
  // scaleFactor of them.
  const int scale = std::max(1, glyph->getTexture()->scaleFactor);
  const Rect& frame = glyph->textureRect;
  RECT from{frame.left / scale, frame.top / scale, frame.right / scale, frame.bottom / scale};
  // Cut to the slot, so that an overhanging glyph never lands in a neighbouring strip.
  if (x < slot.left) {
    from.left += slot.left - x;
    x = slot.left;
  }
  from.right = std::min<int32_t>(from.right, from.left + (slot.right - x));
  from.bottom = std::min<int32_t>(from.bottom, from.top + (slot.bottom - y));
  if (from.right <= from.left || from.bottom <= from.top) return;
  const POINT to{x, y};
  // A copy that fails leaves the slot's texels as they are; the text then shows a gap.
  oxa->pOxaGraphics->dxDevice->CopyRects(source, &from, 1, dest, &to);
}
