#include "engine/media/FontQuadCacheEntry.h"

#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Quad.h"

OXA_IMPLEMENT_CLASS(FontQuadCacheEntry, OxaBase, nullptr)

FontQuadCacheEntry::FontQuadCacheEntry(FontQuad* font, Texture* texture, Rect slot) : pFont(font) {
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
