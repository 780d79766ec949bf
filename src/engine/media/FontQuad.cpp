/*
 * Turns byte texts into quads: it fills a symbol table from the frames of glyph textures, measures
 * lines with it and draws them through a Renderable. Glyphs must be loaded before the composites
 * are set up, because a composite copies the pointers and spacing the table holds at that moment.
 * Measuring and drawing share one decoder and one advance, so a line is drawn as wide as it was
 * measured. Drawing shifts the line by its alignment flags, then uses a cache entry, splits the
 * text in two, or goes glyph by glyph; accents are separate quads in either case.
 */
#include "engine/media/FontQuad.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuadCacheEntry.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "platform/d3dx/D3DX8Math.h"
#include "text/Language.h"

OXA_IMPLEMENT_CLASS(FontQuad, OxaBase, makeRegisteredObject<FontQuad>)

const FontQuad::SymbolData FontQuad::noSymbol;

namespace {
// Lies outside the symbol table, so it cannot be mistaken for a real start symbol.
constexpr uint16_t CONTINUE = 0xFFFF;
constexpr uint16_t SPACE = 0x20;
}  // namespace

FontQuad::FontQuad() {
  MemoryIniFile* settings = oxa ? oxa->pSettings : nullptr;
  if (!settings) return;  // tools without an engine keep the default
  cacheTTLframes = settings->readInt(FONT_QUAD_SETTINGS, "cacheTTLframes");
}

// The slots go before the textures because cacheEntries is declared after cacheTextures and
// members are destroyed in reverse order; keep that order in the class.
FontQuad::~FontQuad() {
  const char* fn = "FontQuad::~FontQuad";
  logLine(fn, "Cache usage: %d textures (%d entries).", BasicLink::count(&cacheTextures),
          BasicLink::count(&cacheEntries));
  if (oxa && !oxa->bDebugLocked)
    for (BasicLink* e = cacheEntries.firstChild; e; e = e->next)
      logLine(fn, "Contents: %s", static_cast<FontQuadCacheEntry*>(e)->contents.c_str());
  // The members go next: the slots (with their quads) before the textures they show.
}

// ---- glyphs

void FontQuad::addSourceTexture(Texture* texture, uint16_t startSymbol) {
  if (startSymbol != CONTINUE) nextSymbolToLoad = startSymbol;
  for (Skin* skin : texture->skins) {
    // Without a glyph the space is drawn as a blank of spaceWidth. Its spacing stays 0 as well, so
    // by default it advances by 4 pixels, not 5.
    if (nextSymbolToLoad != SPACE) {
      OXA_ASSERT(nextSymbolToLoad<NUMSYMBOLS);
      OXA_ASSERT(skin->getRuntimeClass()->isKindOf(Quad::staticRuntimeClass()));
      Quad* glyph = static_cast<Quad*>(skin);
      glyph->setAlignment(7);  // every glyph hangs from the line's top edge
      symbolData[nextSymbolToLoad].pQuad = glyph;
      // The spacing is copied per symbol, so a later change of letterSpacing reaches only glyphs
      // loaded after it.
      symbolData[nextSymbolToLoad].spacing = letterSpacing;
    }
    // Counts the space's frame too, or every later frame would land one symbol too low.
    ++nextSymbolToLoad;
  }
  updateMetrics();
}

// Rescans the whole table, so it can run after each texture. The line is as high as the tallest
// glyph; the capital height comes from the first of 'A', 'a' and '0' that has a glyph, and keeps
// its old value if none has.
void FontQuad::updateMetrics() {
  int tallest = 0;
  for (const SymbolData& d : symbolData)
    if (d.pQuad) tallest = std::max(tallest, int(d.pQuad->height));
  lineHeight = tallest;
  for (uint16_t s : {uint16_t('A'), uint16_t('a'), uint16_t('0')}) {
    if (symbolData[s].pQuad) {
      capHeight = int(symbolData[s].pQuad->height);
      break;
    }
  }
}

void FontQuad::loadSourceTextures(std::string baseName) {
  ResourceManager* resources = oxa->pResourceManager;
  const struct {
    const char* format;
    uint16_t first;
  } lists[] = {{"%s%d", 0}, {"%sExtra%d", 256}};
  for (const auto& list : lists) {
    // Numbering starts at 1 and must have no gap: with base "Font", a missing "Font3" hides
    // "Font4".
    for (int i = 1;; ++i) {
      const std::string name = formatString(list.format, baseName.c_str(), i);
      if (!resources->find(name, false)) break;
      OxaBase* resource = resources->find(name, true);
      OXA_ASSERT(resource->getRuntimeClass()->isKindOf(Texture::staticRuntimeClass()));
      // Only the first texture of a list sets the symbol. If "Font1" has 96 frames, "Font2" goes
      // on at symbol 96, while "FontExtra1" starts at 256 wherever the first list ended.
      addSourceTexture(static_cast<Texture*>(resource), i == 1 ? list.first : CONTINUE);
    }
  }
}

// ---- composite characters

namespace {
// Asks setCompositeChar to work out the accent's height; it equals the -999 that callers may pass.
constexpr int32_t AUTO = -999;
struct Composite {
  uint8_t c, base, accent;
  int32_t accentY;
};

// Code page 1250: ogonek 0xB2 (at the line's top), acute 0xB4, dot above 0xFF.
constexpr Composite COMPOSITES_1250[] = {
    {0xA5, 'A', 0xB2, 0},    {0xC6, 'C', 0xB4, AUTO}, {0xCA, 'E', 0xB2, 0},    {0xD1, 'N', 0xB4, AUTO},
    {0xD3, 'O', 0xB4, AUTO}, {0x8C, 'S', 0xB4, AUTO}, {0x8F, 'Z', 0xB4, AUTO}, {0xAF, 'Z', 0xFF, AUTO},
    {0xB9, 'a', 0xB2, 0},    {0xE6, 'c', 0xB4, AUTO}, {0xEA, 'e', 0xB2, 0},    {0xF1, 'n', 0xB4, AUTO},
    {0xF3, 'o', 0xB4, AUTO}, {0x9C, 's', 0xB4, AUTO}, {0x9F, 'z', 0xB4, AUTO}, {0xBF, 'z', 0xFF, AUTO},
};

// Code page 1252: grave 0x60, acute 0xB4, circumflex 0x88, tilde 0x98, diaeresis 0xA8,
// ring 0xB0, cedilla 0xB8 (at the line's top). The small i's stand on the dotless glyph 0x7F.
constexpr uint8_t GRAVE = 0x60, ACUTE = 0xB4, CIRCUMFLEX = 0x88, TILDE = 0x98, DIAERESIS = 0xA8, RING = 0xB0,
                  CEDILLA = 0xB8;
// The same byte can mean different letters in the two tables: 0xF1 is n with acute in 1250 but n
// with tilde here. So only the table of the current code page may be applied.
constexpr Composite COMPOSITES_1252[] = {
    {0xC0, 'A', GRAVE, AUTO},      {0xC1, 'A', ACUTE, AUTO},     {0xC2, 'A', CIRCUMFLEX, AUTO},
    {0xC3, 'A', TILDE, AUTO},      {0xC4, 'A', DIAERESIS, AUTO}, {0xC5, 'A', RING, AUTO},
    {0xC7, 'C', CEDILLA, 0},       {0xC8, 'E', GRAVE, AUTO},     {0xC9, 'E', ACUTE, AUTO},
    {0xCA, 'E', CIRCUMFLEX, AUTO}, {0xCB, 'E', DIAERESIS, AUTO}, {0xCC, 'I', GRAVE, AUTO},
    {0xCD, 'I', ACUTE, AUTO},      {0xCE, 'I', CIRCUMFLEX, AUTO}, {0xCF, 'I', DIAERESIS, AUTO},
    {0xD1, 'N', TILDE, AUTO},      {0xD2, 'O', GRAVE, AUTO},     {0xD3, 'O', ACUTE, AUTO},
    {0xD4, 'O', CIRCUMFLEX, AUTO}, {0xD5, 'O', TILDE, AUTO},     {0xD6, 'O', DIAERESIS, AUTO},
    {0xD9, 'U', GRAVE, AUTO},      {0xDA, 'U', ACUTE, AUTO},     {0xDB, 'U', CIRCUMFLEX, AUTO},
    {0xDC, 'U', DIAERESIS, AUTO},  {0xDD, 'Y', ACUTE, AUTO},     {0x9F, 'Y', DIAERESIS, AUTO},
    {0xE0, 'a', GRAVE, AUTO},      {0xE1, 'a', ACUTE, AUTO},     {0xE2, 'a', CIRCUMFLEX, AUTO},
    {0xE3, 'a', TILDE, AUTO},      {0xE4, 'a', DIAERESIS, AUTO}, {0xE5, 'a', RING, AUTO},
    {0xE7, 'c', CEDILLA, 0},       {0xE8, 'e', GRAVE, AUTO},     {0xE9, 'e', ACUTE, AUTO},
    {0xEA, 'e', CIRCUMFLEX, AUTO}, {0xEB, 'e', DIAERESIS, AUTO}, {0xEC, 0x7F, GRAVE, AUTO},
    {0xED, 0x7F, ACUTE, AUTO},     {0xEE, 0x7F, CIRCUMFLEX, AUTO}, {0xEF, 0x7F, DIAERESIS, AUTO},
    {0xF1, 'n', TILDE, AUTO},      {0xF2, 'o', GRAVE, AUTO},     {0xF3, 'o', ACUTE, AUTO},
    {0xF4, 'o', CIRCUMFLEX, AUTO}, {0xF5, 'o', TILDE, AUTO},     {0xF6, 'o', DIAERESIS, AUTO},
    {0xF9, 'u', GRAVE, AUTO},      {0xFA, 'u', ACUTE, AUTO},     {0xFB, 'u', CIRCUMFLEX, AUTO},
    {0xFC, 'u', DIAERESIS, AUTO},  {0xFD, 'y', ACUTE, AUTO},     {0xFF, 'y', DIAERESIS, AUTO},
};
static_assert(std::size(COMPOSITES_1250) == 16 && std::size(COMPOSITES_1252) == 54);
}  // namespace

// Needs the accent glyphs already loaded, since each row of the chosen table is asserted to have
// one. With any other code page the symbol table is left as the textures filled it.
void FontQuad::setupCompositeChars() {
  const char* codePage = oxa->pLanguage->getText(tid::LANGUAGECODEPAGE);
  // A generic lambda, because the two tables are arrays of different lengths and thus of different
  // types.
  auto define = [this](const auto& table) {
    for (const Composite& e : table) setCompositeChar(e.c, e.base, e.accent, e.accentY);
  };
  if (std::strcmp(codePage, "1250") == 0) define(COMPOSITES_1250);
  else if (std::strcmp(codePage, "1252") == 0) define(COMPOSITES_1252);
}

void FontQuad::setCompositeChar(uint16_t c, uint16_t base, uint16_t accent, int32_t accentY) {
  OXA_ASSERT(c<NUMSYMBOLS && base<NUMSYMBOLS && accent<NUMSYMBOLS);
  SymbolData& d = symbolData[c];
  // The base's glyph is shared, not copied, so composites do not change the line metrics and
  // updateMetrics need not run again.
  d.pQuad = symbolData[base].pQuad;
  d.pAccentQuad = symbolData[accent].pQuad;
  OXA_ASSERT(symbolData[c].pAccentQuad!=NULL);
  // A base without glyph is a blank of spaceWidth; centre the accent over that.
  const float baseWidth = d.pQuad ? d.pQuad->width : float(spaceWidth);
  // The added 1 rounds an odd gap up: a base 8 wide and an accent 5 wide give (8 + 1 - 5) / 2 = 2.
  d.accentX = int32_t((baseWidth + 1 - d.pAccentQuad->width) * 0.5f);
  if (accentY == AUTO) {
    // 0x7F is the dotless i, a small letter although it lies outside a to z.
    const bool small = (base >= 'a' && base <= 'z') || base == 0x7F;
    const int32_t offset = small ? accentOffsetLower : accentOffsetUpper;
    // Puts the accent's foot offset - 1 pixels below the line's top, whatever its height. Height
    // 10 and offset 3 give a top edge at 8 and so a foot at -2.
    d.accentY = int32_t(d.pAccentQuad->height - float(offset) + 1);
  } else {
    d.accentY = accentY;
  }
  // With the base's glyph and spacing, the composite advances exactly as its base does.
  d.spacing = symbolData[base].spacing;
}

// ---- reading and measuring

uint16_t FontQuad::decodeAt(const char* bytes, size_t length, size_t& index) const {
  // Leaves index on the last byte read, so that the ++ of the caller's loop reaches the next
  // symbol. The caller must pass an index below length.
  const uint8_t b = uint8_t(bytes[index]);
  if (b != TEXT_ESCAPE) return b;
  // Two more bytes must follow the escape. If not, index jumps to the last byte, which ends the
  // caller's loop.
  if (index + 2 >= length) {
    index = length - 1;
    return TRUNCATED_ESCAPE;
  }
  // Seven bits from each byte: 0x81 0x85 gives 256 + 1 * 128 + 5 = 389. The result can go up to
  // 16639, past the table, so look it up through symbol() and not in symbolData directly.
  const unsigned hi = uint8_t(bytes[index + 1]) & 0x7F, lo = uint8_t(bytes[index + 2]) & 0x7F;
  index += 2;
  return uint16_t(256 + hi * 128 + lo);
}

uint16_t FontQuad::decodeSymbol(const std::string& text, int& index) const {
  // An index outside the text is left as it is, so a loop over symbols must test its own end.
  if (index < 0 || size_t(index) >= text.size()) return TRUNCATED_ESCAPE;
  size_t i = size_t(index);
  const uint16_t s = decodeAt(text.data(), text.size(), i);
  index = int(i);
  return s;
}

// An escape counts once, whole or cut short: 'A', 0x1F, 0x81, 0x85, 'B' are five bytes but three
// symbols.
int FontQuad::countSymbols(const std::string& text) const {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i, ++n) decodeAt(text.data(), text.size(), i);
  return n;
}

int FontQuad::advanceOf(uint16_t s) const {
  const SymbolData& d = symbol(s);
  return (d.pQuad ? int(d.pQuad->width) : spaceWidth) + d.spacing;
}

TextSize FontQuad::measure(const char* bytes, size_t length, int* limit) const {
  TextSize size;
  for (size_t i = 0; i < length; ++i) {
    const uint16_t s = decodeAt(bytes, length, i);
    const SymbolData& d = symbol(s);
    if (d.pQuad) size.height = std::max(size.height, int(d.pQuad->height));
    const int advance = advanceOf(s);
    // With advances of 9 and a limit of 20, two plain symbols fit (18); the third would make 27,
    // so *limit becomes 2 and the width returned is 18.
    if (limit && size.width + advance > *limit) {
      *limit = int(i);
      return size;
    }
    size.width += advance;
  }
  return size;
}

TextSize FontQuad::getTextWidth(const std::string& text, int* limit) const {
  return measure(text.data(), text.size(), limit);
}

TextSize FontQuad::getMarkedTextWidth(const std::string& text) const {
  // Segment widths add up and heights take the largest, so one pass that steps over the
  // markers measures the same as measuring each segment.
  TextSize size;
  const char* bytes = text.data();
  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    if (uint8_t(bytes[i]) == TEXT_COLOUR_MARKER) {
      // Adds 8 of the 9 bytes; the loop's ++ adds the last.
      i += TEXT_COLOUR_MARKER_LENGTH - 1;  // a marker cut short ends the text
      continue;
    }
    const uint16_t s = decodeAt(bytes, length, i);
    const SymbolData& d = symbol(s);
    if (d.pQuad) size.height = std::max(size.height, int(d.pQuad->height));
    size.width += advanceOf(s);
  }
  return size;
}

// ---- drawing

std::function<void(const FontQuad::DrawnText&)> FontQuad::drawnTextObserver;

// Works out the line's top-left corner in the parent's space, where y grows upwards and glyphs
// hang down from the pen. For a width of 41, TEXT_CENTERX starts at -20 and TEXT_RIGHT at -41; the
// vertical flags raise the top edge so that the middle, bottom or capitals' foot meets the
// position.
void FontQuad::drawText(Renderable* parent, uint32_t flags, const std::string& text) {
  const TextSize size = getTextWidth(text);
  int x0 = 0, y0 = 0;
  if (flags & TEXT_RIGHT) x0 = -size.width;
  if (flags & TEXT_CENTERX) x0 -= size.width / 2;
  if (flags & TEXT_CENTERY) y0 = lineHeight / 2;
  if (flags & TEXT_BOTTOM) y0 += lineHeight;
  if (flags & TEXT_BASELINE) y0 += capHeight;

  if (drawnTextObserver && !text.empty()) {
    // The line hangs from its top edge: the corners through the parent's transform.
    DrawnText drawn{this, text, 1e30f, 1e30f, -1e30f, -1e30f};
    // All four corners are needed, as a rotated parent can make any of them the outermost.
    for (const Vector3& corner : {Vector3(float(x0), float(y0), 0), Vector3(float(x0 + size.width), float(y0), 0),
                                  Vector3(float(x0), float(y0 - lineHeight), 0),
                                  Vector3(float(x0 + size.width), float(y0 - lineHeight), 0)}) {
      Vector3 at;
      D3DXVec3TransformCoord(&at, &corner, &parent->xform);
      drawn.left = std::min(drawn.left, at.x), drawn.right = std::max(drawn.right, at.x);
      drawn.bottom = std::min(drawn.bottom, at.y), drawn.top = std::max(drawn.top, at.y);
    }
    drawnTextObserver(drawn);
  }

  Renderable r;
  r.bSkipVisibility = true;
  r.setPostXform(&parent->xform);
  r.color = parent->color;
  r.setPosition(float(x0), float(y0), 0);

  // Texts under four bytes are never cached, which also ends the halving below.
  const bool cached = bUseCache && oxa->pOxaGraphics->bEnableFontCache && !(flags & TEXT_NOCACHE) && text.size() >= 4;
  // With a negative letter spacing the last glyph reaches past the width by up to the spacing;
  // the slot must hold that too, or the cached text would lose its last columns.
  const int reach = size.width + std::max(0, -letterSpacing);
  if (cached && reach >= 256) {
    // A slot is 256 texels wide: draw each half on its own, split before a plain byte so that
    // no escape is cut.
    size_t i = text.size() / 2;
    while (i > 0 && (uint8_t(text[i]) & 0x80)) --i;
    // No plain byte was found before the middle. Splitting there keeps both halves non-empty, so
    // each recursive call gets a shorter text.
    if (i == 0) i = text.size() / 2;
    const std::string first = text.substr(0, i), second = text.substr(i);
    // The halves are no texts of their own to whoever watches.
    const auto observer = std::exchange(drawnTextObserver, nullptr);
    // The alignment is already in r's position, so the halves must be drawn without alignment
    // flags or they would shift again.
    drawText(&r, 0x02, first);
    r.setPosition(float(x0 + getTextWidth(first).width), float(y0), 0);
    drawText(&r, 0x02, second);
    drawnTextObserver = observer;
  } else if (cached) {
    drawAccents(&r, text);
    getCacheEntry(text)->draw(&r);
  } else {
    // Accents come first because drawGlyphs moves r along the line, while drawAccents needs r's
    // transform at the line's start.
    drawAccents(&r, text);
    drawGlyphs(&r, text);
  }
}

// Expects r at the line's start and leaves it at the last glyph drawn, so the starting point is
// saved before the loop.
void FontQuad::drawGlyphs(Renderable* r, const std::string& text) {
  const float x0 = r->position.x, y0 = r->position.y;
  int pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t s = decodeAt(text.data(), text.size(), i);
    if (Quad* glyph = symbol(s).pQuad) {
      r->pSkin = glyph;
      r->position = Vector3(x0 + float(pen), y0, 0);
      r->updateXform();
      r->render();
    }
    // Blanks move the pen too, so this stands outside the glyph test.
    pen += advanceOf(s);
  }
  r->pSkin = nullptr;
}

void FontQuad::drawAccents(Renderable* r, const std::string& text) {
  std::optional<Renderable> accent;  // made only for texts that have accents
  int pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t s = decodeAt(text.data(), text.size(), i);
    const SymbolData& d = symbol(s);
    if (d.pAccentQuad) {
      if (!accent) {
        accent.emplace();
        accent->bSkipVisibility = true;
        accent->setPostXform(&r->xform);
        accent->color = r->color;
      }
      accent->pSkin = d.pAccentQuad;
      // Relative to the line's start, as the accent is placed through r's transform: a pen at 18
      // and an accentX of 2 give x = 20.
      accent->position = Vector3(float(pen + d.accentX), float(d.accentY), 0);
      accent->updateXform();
      accent->render();
    }
    pen += advanceOf(s);
  }
}

void FontQuad::print(float x, float y, float z, uint32_t colour, uint32_t flags, const std::string& text) {
  Renderable at;
  at.bSkipVisibility = true;
  at.color = colour;
  at.setPosition(x, y, z);
  drawText(&at, flags, text);
}

void FontQuad::printShadowed(Renderable* parent, uint32_t flags, const std::string& text, float shadowX,
                             float shadowY, float shadowZ, uint32_t shadowColour) {
  // The shadow is drawn first so that the text lands on top of it. The parent is borrowed for this
  // and must get its position, transform and colour back before the second draw; an observer hears
  // of both copies.
  if (oxa->pOxaGraphics->bTextShadows) {
    const Vector3 position = parent->position;
    const uint32_t colour = parent->color;
    parent->position = Vector3(position.x + shadowX, position.y + shadowY, position.z + shadowZ);
    parent->color = shadowColour;
    // drawText reads the parent's transform, not its position, so the move only counts after this.
    parent->updateXform();
    drawText(parent, flags, text);
    parent->position = position;
    parent->updateXform();
    parent->color = colour;
  }
  drawText(parent, flags, text);
}

void FontQuad::printAligned(float x, float y, float z, uint32_t colour, const std::string& text, float shadowX,
                            float shadowY, float shadowZ, uint32_t shadowColour) {
  Renderable at;
  at.bSkipVisibility = true;
  at.color = colour;
  at.setPosition(x, y, z);
  printShadowed(&at, TEXT_CENTERX | TEXT_BOTTOM, text, shadowX, shadowY, shadowZ, shadowColour);
}
