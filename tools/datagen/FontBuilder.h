#pragma once
// Glyph textures of the five fonts, rasterised with FreeType from DejaVu, one set per code page.
#include <string>
#include <vector>

#include "ImageFiles.h"

struct GlyphTexture {
  std::string file;  // "gfx/font/<code page>/<font>-<i>.tga"
  Image image;
  std::vector<FrameRect> frames;
};

// The font file base names of the catalogue ("font-tiny", ...), each in both code pages.
std::vector<GlyphTexture> buildFontTextures(const std::string& fileBase, const std::string& codePage, int firstSymbol);

inline const char* const FONT_CODE_PAGES[] = {"1252", "1251"};
