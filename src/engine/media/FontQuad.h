#pragma once
// A bitmap font whose characters are the frames of glyph textures. Texts are bytes in the
// current code page; 0x1F followed by two bytes (bit 7 set on both) reaches the extra glyphs
// 256 to 1023. Texts of four bytes or more are normally drawn from a glyph cache: one quad
// per text instead of one per character.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/OxaBase.h"

class FontQuadCacheEntry;
class Quad;
class Renderable;
class Texture;

// Flags of drawText and the print operations.
inline constexpr uint32_t TEXT_CENTERX = 0x04;   // moved left by half the width
inline constexpr uint32_t TEXT_RIGHT = 0x08;     // moved left by the whole width
inline constexpr uint32_t TEXT_CENTERY = 0x10;   // the position is the middle of the line
inline constexpr uint32_t TEXT_BOTTOM = 0x20;    // the position is the bottom of the line
inline constexpr uint32_t TEXT_BASELINE = 0x40;  // the position is the foot of the capitals
inline constexpr uint32_t TEXT_NOCACHE = 0x80;   // always glyph by glyph

// The escape byte before a two-byte extra symbol, and the colour marker of marked texts
// (the marker byte and the 8 bytes after it).
inline constexpr uint8_t TEXT_ESCAPE = 0x1F;
inline constexpr uint8_t TEXT_COLOUR_MARKER = 0x1E;
inline constexpr int TEXT_COLOUR_MARKER_LENGTH = 9;

// Width and height in glyph-texture pixels.
struct TextSize {
  int width = 0;
  int height = 0;
};

class FontQuad : public OxaBase {
  OXA_DECLARE_CLASS()
  static constexpr int NUMSYMBOLS = 1024;
  // What decodeSymbol gives for an escape cut short by the end of the text; like every symbol
  // of NUMSYMBOLS or more it has no glyph.
  static constexpr uint16_t TRUNCATED_ESCAPE = 0xFFFF;

  struct SymbolData {
    Quad* pQuad = nullptr;        // the glyph, not owned; null draws a blank of spaceWidth
    Quad* pAccentQuad = nullptr;  // a composite's accent over the glyph, not owned
    int32_t spacing = 0;          // added after the glyph's width
    int32_t accentX = 0;          // from the glyph's left edge
    int32_t accentY = 0;          // the accent's top edge from the line's top, y upwards
  };

  FontQuad();
  // Writes the cache usage report first.
  ~FontQuad() override;

  // Every frame of the texture becomes the glyph of the next symbol; 0xFFFF continues where
  // the previous texture stopped. The space's frame is used up without becoming a glyph.
  void addSourceTexture(Texture* texture, uint16_t startSymbol);
  // The registered textures "<base>1", "<base>2", ... from symbol 0, then "<base>Extra1", ...
  // from symbol 256; each list stops at the first missing name.
  void loadSourceTextures(std::string baseName);
  // The accented letters of the current language's code page, built from base and accent.
  void setupCompositeChars();
  // accentY -999 places the accent from the accent offsets.
  void setCompositeChar(uint16_t c, uint16_t base, uint16_t accent, int32_t accentY);

  // The symbol starting at index; after an escape index is left on its last byte. Never
  // reads past the text: an escape cut short takes the rest of it as TRUNCATED_ESCAPE.
  uint16_t decodeSymbol(const std::string& text, int& index) const;
  int countSymbols(const std::string& text) const;
  // One line. With a limit: stops at the first symbol that takes the width past *limit,
  // leaving the byte index where that symbol's reading ended in *limit and returning the size
  // without it; *limit is untouched when the text fits.
  TextSize getTextWidth(const std::string& text, int* limit = nullptr) const;
  // A text with colour markers, which take no room.
  TextSize getMarkedTextWidth(const std::string& text) const;

  // Draws in parent's space with its transform and colour.
  void drawText(Renderable* parent, uint32_t flags, const std::string& text);

  // A text as drawn: the box it covers in world units (before the camera), one line high.
  struct DrawnText {
    const FontQuad* font;
    std::string text;
    float left, bottom, right, top;
  };
  // Told of every text drawn, so that a tool or a test can see what the player reads and where.
  static std::function<void(const DrawnText&)> drawnTextObserver;
  void print(float x, float y, float z, uint32_t colour, uint32_t flags, const std::string& text);
  // With text shadows on, first a copy moved by the offset in the shadow colour.
  void printShadowed(Renderable* parent, uint32_t flags, const std::string& text, float shadowX, float shadowY,
                     float shadowZ, uint32_t shadowColour);
  // Centred horizontally, standing on the position.
  void printAligned(float x, float y, float z, uint32_t colour, const std::string& text, float shadowX,
                    float shadowY, float shadowZ, uint32_t shadowColour);

  // The glyph cache.
  FontQuadCacheEntry* getCacheEntry(const std::string& text);
  FontQuadCacheEntry* findFreeCacheEntry();
  FontQuadCacheEntry* createCacheTexture();

  // The entry of a symbol; symbols outside the table share one empty entry.
  const SymbolData& symbol(uint16_t s) const { return s < NUMSYMBOLS ? symbolData[s] : noSymbol; }
  // The advance of a symbol: its whole-pixel width (spaceWidth without glyph) plus spacing.
  int advanceOf(uint16_t s) const;

  int32_t spaceWidth = 4;
  int32_t letterSpacing = 1;
  int32_t lineHeight = 0;
  int32_t capHeight = 0;
  int32_t accentOffsetUpper = 0;
  int32_t accentOffsetLower = 0;
  bool bUseCache = true;
  bool bWhiteCacheBackground = false;
  SymbolData symbolData[NUMSYMBOLS];
  OxaBase cacheTextures;  // children: the cache textures
  OxaBase cacheEntries;   // children: the cache slots, in creation order
  int32_t cacheTTLframes = 2;
  uint16_t nextSymbolToLoad = 0;

 private:
  // Decoding over a byte range, shared by the measuring and drawing passes.
  uint16_t decodeAt(const char* bytes, size_t length, size_t& index) const;
  TextSize measure(const char* bytes, size_t length, int* limit) const;
  void updateMetrics();
  void drawAccents(Renderable* r, const std::string& text);
  void drawGlyphs(Renderable* r, const std::string& text);

  // The filled slots by their text, so that a busy frame does not compare every text with
  // every slot. Texts are unique among filled slots: a slot is filled only on a miss.
  std::unordered_map<std::string, FontQuadCacheEntry*> cacheIndex;

  static const SymbolData noSymbol;
};
