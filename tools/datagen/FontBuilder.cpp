#include "FontBuilder.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/media/FontQuad.h"
#include "text/Language.h"

#include "text/CodePage.h"

namespace {

struct FontStyle {
  const char* fileBase;
  const char* face;
  int pixels;
  int outline;  // outline thickness in pixels, 0 for none
  const char* figuresFace = nullptr;  // the digits from this face instead, when set
  int figuresTighten = 0;             // blank columns taken off each side of a digit, at most
};
// Narrow figures where the HUD's numbers have fixed room: the score ends 92 pixels in from the
// screen's edge (the medium font), and in the score table of a networked game a score ends 200
// pixels after the start of a name that may be 128 wide (the small fonts). Seven digits with
// their separators fit both. The small fonts are condensed so that a bonus's name and value
// share the HUD's 256-pixel marker in every language.
const FontStyle STYLES[] = {
    {"font-tiny", "DejaVuSans.ttf", 9, 0},
    {"font-small", "DejaVuSansCondensed-Bold.ttf", 12, 0, nullptr, 1},
    {"font-small-outline", "DejaVuSansCondensed-Bold.ttf", 12, 1, nullptr, 1},
    {"font-medium", "DejaVuSans-Bold.ttf", 17, 0, "DejaVuSansCondensed-Bold.ttf"},
    {"font-large", "DejaVuSans-Bold.ttf", 30, 0},
};
const char* const FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

// Control bytes drawn as marks. The menus' own: the selection tick (1), the arrows of an option
// that can move left (7) or right (8), the mark of a panel that can open (11). The texts': the
// cross of Quit and Cancel (2), the arrow keys' names (3 to 6), Back (9), Next (10), Help (13);
// Unlock's key (14) has no DejaVu glyph and is drawn (KEY_MARK). The game's own: the arrows that
// point from the destruction meter's number to it (3, 4), the times sign of a count (12) and
// the key before an unlockable's price (15).
constexpr uint32_t KEY_MARK = 0xFFFFFFFFu;
uint32_t menuSymbol(int symbol) {
  switch (symbol) {
    case 0x01: return 0x2713;  // check mark
    case 0x02: return 0x2716;  // heavy multiplication x
    case 0x03: return 0x2190;  // leftwards arrow
    case 0x04: return 0x2192;  // rightwards arrow
    case 0x05: return 0x2191;  // upwards arrow
    case 0x06: return 0x2193;  // downwards arrow
    case 0x07: return 0x25C0;  // black left-pointing triangle
    case 0x08: return 0x25B6;  // black right-pointing triangle
    case 0x09: return 0x21A9;  // leftwards arrow with hook: back
    case 0x0A: return 0x27A1;  // black rightwards arrow: next
    case 0x0B: return 0x25BC;  // black down-pointing triangle
    case 0x0C: return 0x00D7;  // multiplication sign
    case 0x0D: return '?';
    case 0x0E: return KEY_MARK;
    case 0x0F: return KEY_MARK;
    default: return 0;
  }
}

// Every control byte that a text of the table draws: colour markers and glyph escapes are
// stepped over, the bytes they carry are no symbols.
std::set<int> textMarkSymbols() {
  static const std::set<int> marks = [] {
    std::set<int> found;
    const Language table;
    for (const auto& column : table.texts)
      for (const char* text : column) {
        if (!text) continue;
        const size_t length = std::strlen(text);
        for (size_t i = 0; i < length; ++i) {
          const uint8_t b = static_cast<uint8_t>(text[i]);
          if (b == TEXT_COLOUR_MARKER) i += TEXT_COLOUR_MARKER_LENGTH - 1;
          else if (b == TEXT_ESCAPE) i += 2;
          else if (b < 0x20) found.insert(b);
        }
      }
    return found;
  }();
  return marks;
}

// The accents that code page 1252's composite characters place automatically over their base
// letters. The font code lowers such an accent by a fixed offset below the line's top from its
// frame's height, so their frames hold the mark alone, cut to its ink. The cedilla is placed
// with its frame's top on the line's top and keeps the whole line, so that it hangs below.
bool isCompositeAccent(int symbol, const std::string& codePage) {
  if (codePage != "1252") return false;
  for (int a : {0x60, 0x88, 0x98, 0xA8, 0xB0, 0xB4})
    if (symbol == a) return true;
  return false;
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

// A key lying on its side, ring to the left and bit to the right, as tall as the capitals and
// standing on the baseline.
Glyph drawKey(int pixels, int lineHeight, int ascent) {
  Glyph g;
  g.height = lineHeight;
  g.width = std::max(4, pixels);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
  cairo_t* cr = cairo_create(surface);
  const double cap = pixels * 0.73, mid = ascent - cap / 2;
  const double ring = cap * 0.3, line = std::max(1.5, pixels / 8.0);
  cairo_set_line_width(cr, line);
  cairo_arc(cr, 1 + ring + line / 2, mid, ring, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  const double shaftLeft = 1 + 2 * ring + line, right = g.width - 1 - line / 2;
  cairo_move_to(cr, shaftLeft, mid);
  cairo_line_to(cr, right, mid);
  for (double x : {right, right - cap * 0.3}) {
    cairo_move_to(cr, x, mid);
    cairo_line_to(cr, x, std::min(double(ascent), mid + cap * 0.35));
  }
  cairo_stroke(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  g.fill.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.fill[static_cast<size_t>(y) * g.width + x] = data[y * stride + x];
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g.alpha = g.fill;
  return g;
}

// Up to `most` blank columns taken off each side of the glyph's fill.
void trimBlankSides(Glyph& g, int most) {
  auto blank = [&](int x) {
    for (int y = 0; y < g.height; ++y)
      if (g.fill[static_cast<size_t>(y) * g.width + x]) return false;
    return true;
  };
  int left = 0, right = 0;
  while (left < most && left < g.width - 1 && blank(left)) ++left;
  while (right < most && g.width - left - right > 1 && blank(g.width - 1 - right)) ++right;
  const int width = g.width - left - right;
  std::vector<uint8_t> fill(static_cast<size_t>(width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < width; ++x) fill[static_cast<size_t>(y) * width + x] = g.fill[static_cast<size_t>(y) * g.width + left + x];
  g.width = width;
  g.fill = std::move(fill);
}

// The glyph cut to the rows and columns that carry ink (a 1 x 1 blank when none does).
void cropToInk(Glyph& g) {
  int left = g.width, right = -1, top = g.height, bottom = -1;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.alpha[static_cast<size_t>(y) * g.width + x]) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  Glyph cut;
  if (right >= 0) cut.width = right - left + 1, cut.height = bottom - top + 1;
  cut.alpha.assign(static_cast<size_t>(cut.width) * cut.height, 0);
  cut.fill = cut.alpha;
  for (int y = 0; right >= 0 && y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) {
      const size_t from = static_cast<size_t>(top + y) * g.width + left + x, to = static_cast<size_t>(y) * cut.width + x;
      cut.alpha[to] = g.alpha[from];
      cut.fill[to] = g.fill[from];
    }
  g = std::move(cut);
}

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
  FT_Face figures = nullptr;
  if (style->figuresFace) {
    const std::string figuresPath = std::string(FONT_DIR) + style->figuresFace;
    if (FT_New_Face(library, figuresPath.c_str(), 0, &figures)) {
      std::fprintf(stderr, "bvm_datagen: cannot open %s\n", figuresPath.c_str());
      std::exit(1);
    }
    FT_Set_Pixel_Sizes(figures, 0, static_cast<FT_UInt>(style->pixels));
  }
  const int pad = style->outline;
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6) + 2 * pad;

  // Every symbol from the first one gets a frame, so frame order is symbol order; the space
  // and bytes without a character get a blank frame of the space's advance.
  std::vector<Glyph> glyphs;
  FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
  const int spaceAdvance = std::max(1, static_cast<int>(face->glyph->advance.x >> 6));
  const std::set<int> marks = textMarkSymbols();
  for (int symbol = firstSymbol; symbol < 256; ++symbol) {
    Glyph g;
    g.height = lineHeight;
    uint32_t cp = codePoint(symbol, codePage);
    if (symbol < 0x20 && marks.count(symbol) && !menuSymbol(symbol)) {
      std::fprintf(stderr, "bvm_datagen: the texts use symbol %d, which has no mark\n", symbol);
      std::exit(1);
    }
    if (cp != KEY_MARK && menuSymbol(symbol) && !FT_Get_Char_Index(face, cp)) {
      // A missing mark would silently become the font's empty box.
      std::fprintf(stderr, "bvm_datagen: %s has no glyph U+%04X for symbol %d\n", path.c_str(), cp, symbol);
      std::exit(1);
    }
    const bool digit = symbol >= '0' && symbol <= '9';
    FT_Face source = figures && digit ? figures : face;
    const int tighten = digit ? style->figuresTighten : 0;
    if (cp != KEY_MARK && (cp == 0 || cp == 0x20 || cp == 0xA0 || FT_Load_Char(source, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))) {
      g.width = cp == 0 ? 1 : spaceAdvance;
      g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
      g.fill = g.alpha;
      glyphs.push_back(std::move(g));
      continue;
    }
    if (cp == KEY_MARK) {
      g = drawKey(style->pixels, lineHeight, ascent + pad);
    } else {
      const FT_GlyphSlot slot = source->glyph;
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
    }
    if (tighten > 0) trimBlankSides(g, tighten);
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
    if (isCompositeAccent(symbol, codePage)) cropToInk(g);
    glyphs.push_back(std::move(g));
  }
  if (figures) FT_Done_Face(figures);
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
