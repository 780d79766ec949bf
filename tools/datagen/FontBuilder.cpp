#include "FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/CodePage.h"

namespace {

struct FontStyle {
  const char* fileBase;
  const char* face;
  int pixels;
  int outline;  // outline thickness in pixels, 0 for none
};
const FontStyle STYLES[] = {
    {"font-tiny", "DejaVuSans.ttf", 9, 0},
    {"font-small", "DejaVuSans-Bold.ttf", 12, 0},
    {"font-small-outline", "DejaVuSans-Bold.ttf", 12, 1},
    {"font-medium", "DejaVuSans-Bold.ttf", 17, 0},
    {"font-large", "DejaVuSans-Bold.ttf", 30, 0},
};
const char* const FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

// The menus draw a few control bytes as marks: the selection tick (1), the arrows of an option
// that can move left (7) or right (8), and the mark of a panel that can open (11).
uint32_t menuSymbol(int symbol) {
  switch (symbol) {
    case 0x01: return 0x2713;  // check mark
    case 0x07: return 0x25C0;  // black left-pointing triangle
    case 0x08: return 0x25B6;  // black right-pointing triangle
    case 0x0B: return 0x25BC;  // black down-pointing triangle
    default: return 0;
  }
}

uint32_t codePoint(int symbol, const std::string& codePage) {
  if (symbol == 0x7F) return 0x0131;  // dotless i: the base of the accented small i's
  if (symbol < 0x20) return menuSymbol(symbol);
  if (symbol < 0x80) return static_cast<uint32_t>(symbol);
  return codepage::toUnicode(static_cast<unsigned char>(symbol), codePage == "1251" ? 1251 : 1252);
}

struct Glyph {
  int width = 1, height = 1;
  std::vector<uint8_t> alpha, fill;  // coverage of the whole glyph and of its inner fill
};

}  // namespace

std::vector<GlyphTexture> buildFontTextures(const std::string& fileBase, const std::string& codePage, int firstSymbol) {
  const FontStyle* style = nullptr;
  for (const FontStyle& s : STYLES)
    if (fileBase == s.fileBase) style = &s;
  if (!style) {
    std::fprintf(stderr, "bvm_datagen: no font style for %s\n", fileBase.c_str());
    std::exit(1);
  }
  FT_Library library;
  FT_Face face;
  std::string path = std::string(FONT_DIR) + style->face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, path.c_str(), 0, &face)) {
    std::fprintf(stderr, "bvm_datagen: cannot open %s\n", path.c_str());
    std::exit(1);
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style->pixels));
  const int pad = style->outline;
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6) + 2 * pad;

  // Every symbol from the first one gets a frame, so frame order is symbol order; the space
  // and bytes without a character get a blank frame of the space's advance.
  std::vector<Glyph> glyphs;
  FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
  const int spaceAdvance = std::max(1, static_cast<int>(face->glyph->advance.x >> 6));
  for (int symbol = firstSymbol; symbol < 256; ++symbol) {
    Glyph g;
    g.height = lineHeight;
    uint32_t cp = codePoint(symbol, codePage);
    if (menuSymbol(symbol) && !FT_Get_Char_Index(face, cp)) {
      // A missing mark would silently become the font's empty box.
      std::fprintf(stderr, "bvm_datagen: %s has no glyph U+%04X for symbol %d\n", path.c_str(), cp, symbol);
      std::exit(1);
    }
    if (cp == 0 || cp == 0x20 || cp == 0xA0 || FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
      g.width = cp == 0 ? 1 : spaceAdvance;
      g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
      g.fill = g.alpha;
      glyphs.push_back(std::move(g));
      continue;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int advance = static_cast<int>(slot->advance.x >> 6);
    int left = std::max(0, static_cast<int>(slot->bitmap_left));
    g.width = std::max(advance, left + static_cast<int>(bm.width)) + 2 * pad;
    g.width = std::max(g.width, 1);
    g.fill.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        int dx = left + static_cast<int>(x) + pad, dy = ascent - slot->bitmap_top + static_cast<int>(y) + pad;
        if (dx >= 0 && dx < g.width && dy >= 0 && dy < g.height)
          g.fill[static_cast<size_t>(dy) * g.width + dx] = bm.buffer[y * static_cast<unsigned>(bm.pitch) + x];
      }
    g.alpha = g.fill;
    if (pad > 0) {
      // The outline: the fill grown by the pad in every direction.
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
          int m = 0;
          for (int oy = -pad; oy <= pad; ++oy)
            for (int ox = -pad; ox <= pad; ++ox) {
              int sx = x + ox, sy = y + oy;
              if (sx >= 0 && sx < g.width && sy >= 0 && sy < g.height) m = std::max<int>(m, g.fill[static_cast<size_t>(sy) * g.width + sx]);
            }
          g.alpha[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>(m);
        }
    }
    glyphs.push_back(std::move(g));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  // Shelf packing into textures of at most 256 x 256, one pixel of gap between glyphs.
  std::vector<GlyphTexture> textures;
  const int maxSide = 256;
  size_t next = 0;
  while (next < glyphs.size()) {
    GlyphTexture tex;
    tex.file = "gfx/font/" + codePage + "/" + fileBase + "-" + std::to_string(textures.size() + 1) + ".tga";
    int x = 0, y = 0;
    std::vector<std::pair<size_t, FrameRect>> placed;
    while (next < glyphs.size()) {
      const Glyph& g = glyphs[next];
      if (x + g.width > maxSide) x = 0, y += lineHeight + 1;
      if (y + lineHeight > maxSide) break;
      placed.push_back({next, {x, y, g.width, g.height, 0, 0}});
      x += g.width + 1;
      ++next;
    }
    int height = 1;
    while (height < y + lineHeight) height <<= 1;
    tex.image.width = maxSide;
    tex.image.height = std::min(maxSide, height);
    tex.image.pixels.assign(static_cast<size_t>(tex.image.width) * tex.image.height, 0x00FFFFFFu);
    for (auto& [index, rect] : placed) {
      const Glyph& g = glyphs[index];
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
          size_t i = static_cast<size_t>(gy) * g.width + gx;
          uint32_t a = g.alpha[i];
          if (a == 0) continue;
          // White glyphs; an outline font keeps black where only the grown edge covers.
          uint32_t level = pad > 0 ? g.fill[i] * 255u / std::max<uint32_t>(a, 1u) : 255u;
          level = std::min<uint32_t>(255, level);
          tex.image.pixels[static_cast<size_t>(rect.top + gy) * tex.image.width + rect.left + gx] =
              (a << 24) | (level << 16) | (level << 8) | level;
        }
      tex.frames.push_back(rect);
    }
    textures.push_back(std::move(tex));
  }
  return textures;
}
