#pragma once
// One slot of a font's glyph cache: a strip of a cache texture, one line high and the texture's
// full width, holding one text laid out as the font draws it, and the quad that shows it.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"
#include "engine/media/Texture.h"

class FontQuad;
class Quad;
class Renderable;

class FontQuadCacheEntry : public OxaBase {
  OXA_DECLARE_CLASS()
  FontQuadCacheEntry(FontQuad* font, Texture* texture, Rect slot);
  // The slot's pixels stay in the cache texture, which the font owns.
  ~FontQuadCacheEntry() override;

  // Copies the glyphs of the text into the slot.
  void fillCache(const std::string& text);
  // The slot's quad with parent's transform and colour; reserves the slot for this frame.
  void draw(Renderable* parent);

  int32_t lastUsedFrame = -1000;
  std::string contents;
  FontQuad* pFont = nullptr;
  Quad* pQuad = nullptr;  // owned

 private:
  // Copies one glyph with its top-left corner at (x, y), cut to the slot.
  void copyGlyph(Quad* glyph, IDirect3DSurface8* source, IDirect3DSurface8* dest, int x, int y);

  Rect slot;  // the whole strip: nothing of a text is ever written outside it
};
