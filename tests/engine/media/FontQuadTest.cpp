#include "engine/media/FontQuad.h"

#include "FontFixture.h"
#include "engine/media/Quad.h"
#include "text/CodePageText.h"
#include "text/TextIdsFrontEnd.h"

namespace {

using FontQuadTest = FontFixture;

std::string esc(uint8_t hi, uint8_t lo) { return std::string{char(TEXT_ESCAPE), char(hi), char(lo)}; }

}  // namespace

TEST_F(FontQuadTest, FramesBecomeConsecutiveSymbolsAndTheSpaceFrameIsUsedUp) {
  FontQuad* font = newFont();
  font->letterSpacing = 2;
  Texture* first = glyphTexture("first", {{5, 7}, {6, 7}, {7, 9}}, 1);
  Texture* second = glyphTexture("second", {{3, 4}, {4, 4}}, 4);
  font->addSourceTexture(first, 0x1F);
  font->addSourceTexture(second, 0xFFFF);

  EXPECT_EQ(font->symbolData[0x1F].pQuad, first->skins[0]);
  EXPECT_EQ(font->symbolData[0x20].pQuad, nullptr);  // frame 1 is used up by the space
  EXPECT_EQ(font->symbolData[0x20].spacing, 0);
  EXPECT_EQ(font->symbolData[0x21].pQuad, first->skins[2]);
  EXPECT_EQ(font->symbolData[0x22].pQuad, second->skins[0]);
  EXPECT_EQ(font->symbolData[0x23].pQuad, second->skins[1]);
  EXPECT_EQ(font->nextSymbolToLoad, 0x24);
  for (int s : {0x1F, 0x21, 0x22, 0x23}) EXPECT_EQ(font->symbolData[s].spacing, 2) << s;
  for (int s = 0; s < 0x1F; ++s) ASSERT_EQ(font->symbolData[s].pQuad, nullptr) << s;
  EXPECT_EQ(font->symbolData[0x24].pQuad, nullptr);
  // Every glyph hangs from its top-left corner.
  EXPECT_EQ(static_cast<Quad*>(first->skins[2])->origin, Vector3(-3.5f, 4.5f, 0));
  EXPECT_EQ(font->lineHeight, 9);

  // A start symbol restarts loading there, replacing earlier glyphs.
  Texture* third = glyphTexture("third", {{2, 2}}, 7);
  font->addSourceTexture(third, 0x21);
  EXPECT_EQ(font->symbolData[0x21].pQuad, third->skins[0]);
  EXPECT_EQ(font->nextSymbolToLoad, 0x22);
  EXPECT_EQ(font->lineHeight, 7);  // the tallest glyph went with it
}

TEST_F(FontQuadTest, CapHeightFallsBackFromAToSmallAToZero) {
  struct Case {
    std::vector<int> symbols;  // glyphs 1, 2, 3, ... 1 to 3 high in turn
    int capHeight;
  };
  const std::vector<Case> cases = {
      {{'0', 'a', 'A'}, 3}, {{'0', 'a'}, 2}, {{'0'}, 1}, {{'B'}, 0}, {{'a', '0'}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    FontQuad* font = newFont();
    for (size_t i = 0; i < c.symbols.size(); ++i)
      font->addSourceTexture(glyphTexture("cap" + std::to_string(n++), {{4, int(i) + 1}}, 1), uint16_t(c.symbols[i]));
    EXPECT_EQ(font->capHeight, c.capHeight) << n;
  }
  // Without any of the three the value is left as it was.
  FontQuad* font = newFont();
  font->capHeight = 5;
  font->addSourceTexture(glyphTexture("capless", {{4, 9}}, 1), 'x');
  EXPECT_EQ(font->capHeight, 5);
  EXPECT_EQ(font->lineHeight, 9);
}

TEST_F(FontQuadTest, WidthsCountEveryAdvanceIncludingTheLastSpacing) {
  FontQuad* font = newFont();
  font->spaceWidth = 6;
  font->addSourceTexture(glyphTexture("ab", {{10, 12}, {8, 9}}, 1), 'A');  // 'A' and 'B'
  font->addSourceTexture(glyphTexture("b", {{8, 14}}, 3), 'b');
  font->addSourceTexture(glyphTexture("extra", {{20, 5}}, 4), 386);
  struct Case {
    std::string text;
    int width, height;
  };
  const std::vector<Case> cases = {
      {"", 0, 0},
      {"Ab", 20, 14},
      {"A b", 26, 14},           // the space: spaceWidth, no spacing
      {"AzB", 26, 12},           // a byte without glyph is a blank of spaceWidth
      {"A" + esc(0x81, 0x82), 32, 12},   // the extra glyph 386
      {esc(0x81, 0x83), 6, 0},   // 387 has no glyph
      {esc(0xFF, 0xFF), 6, 0},   // beyond the table: no glyph either
      {"A\x1F", 17, 12},         // an escape cut short is one blank
      {"A\x1F\x81", 17, 12},
  };
  for (const Case& c : cases) {
    TextSize size = font->getTextWidth(c.text);
    EXPECT_EQ(size.width, c.width) << c.text;
    EXPECT_EQ(size.height, c.height) << c.text;
  }

  FontQuad* tight = newFont();
  tight->letterSpacing = -2;
  tight->addSourceTexture(glyphTexture("tight", {{10, 12}, {8, 9}}, 1), 'A');
  EXPECT_EQ(tight->getTextWidth("AB").width, 14);
}

TEST_F(FontQuadTest, LimitStopsAtTheSymbolThatOverflowsAndNamesItsLastByte) {
  FontQuad* font = newFont();
  font->addSourceTexture(uniformTexture("abc", 3, {10, 12}, 1), 'A');
  font->addSourceTexture(glyphTexture("extra", {{10, 14}}, 4), 386);
  struct Case {
    std::string text;
    int limitIn, limitOut, width;
  };
  const std::vector<Case> cases = {
      {"ABC", 15, 1, 11},
      {"ABC", 22, 2, 22},                    // exactly full still fits
      {"ABC", 33, 33, 33},                   // fits: the limit is left alone
      {"ABC", 0, 0, 0},
      {"A" + esc(0x81, 0x82) + "B", 15, 3, 11},  // the escape's last byte
  };
  for (const Case& c : cases) {
    int limit = c.limitIn;
    TextSize size = font->getTextWidth(c.text, &limit);
    EXPECT_EQ(limit, c.limitOut) << c.text << " " << c.limitIn;
    EXPECT_EQ(size.width, c.width) << c.text << " " << c.limitIn;
  }
}

TEST_F(FontQuadTest, EscapesAreOneSymbolAndNothingIsReadPastTheText) {
  FontQuad* font = newFont();
  std::string text = "a" + esc(0x81, 0x82);
  int index = 1;
  EXPECT_EQ(font->decodeSymbol(text, index), 386);
  EXPECT_EQ(index, 3);
  index = 0;
  EXPECT_EQ(font->decodeSymbol(text, index), 'a');
  EXPECT_EQ(index, 0);
  EXPECT_EQ(font->countSymbols(text), 2);
  // Only the low seven bits of both bytes count.
  std::string low = esc(0x01, 0x7F);
  index = 0;
  EXPECT_EQ(font->decodeSymbol(low, index), 256 + 128 + 127);
  index = 0;
  EXPECT_EQ(font->decodeSymbol(esc(0xFF, 0xFF), index), 256 + 127 * 128 + 127);

  // Cut short: the rest of the text is one symbol without glyph, and a byte beyond the text
  // (the terminating zero) never becomes part of it.
  for (std::string cut : {std::string("\x1F"), std::string("\x1F\x81"), std::string("ab\x1F\x85")}) {
    index = int(cut.find('\x1F'));
    EXPECT_EQ(font->decodeSymbol(cut, index), FontQuad::TRUNCATED_ESCAPE) << cut.size();
    EXPECT_EQ(index, int(cut.size()) - 1);
    EXPECT_EQ(font->countSymbols(cut), int(cut.find('\x1F')) + 1);
  }
  index = 5;
  EXPECT_EQ(font->decodeSymbol("abc", index), FontQuad::TRUNCATED_ESCAPE);
  EXPECT_EQ(font->countSymbols(""), 0);
}

TEST_F(FontQuadTest, ColourMarkersTakeNoRoom) {
  FontQuad* font = newFont();
  font->addSourceTexture(glyphTexture("ab", {{10, 12}, {8, 15}}, 1), 'A');
  const std::string marker = "\x1E{FF8000}";
  ASSERT_EQ(int(marker.size()), TEXT_COLOUR_MARKER_LENGTH);
  struct Case {
    std::string text;
    int width, height;
  };
  const std::vector<Case> cases = {
      {"", 0, 0},
      {marker, 0, 0},
      {"A" + marker + "B", 20, 15},
      {marker + "A" + marker + marker + "A", 22, 12},
      {"AB\x1E{FF", 20, 15},  // a marker cut short ends the text
      {"A\x1E", 11, 12},
  };
  for (const Case& c : cases) {
    TextSize size = font->getMarkedTextWidth(c.text);
    EXPECT_EQ(size.width, c.width) << c.text;
    EXPECT_EQ(size.height, c.height) << c.text;
  }
  // Outside marked texts the marker byte is an ordinary symbol.
  EXPECT_EQ(font->getTextWidth("A" + marker).width, 11 + 9 * 4);
}

namespace {

// A small font: 'A' 10 x 12, 'B' 8 x 9, 'b' 8 x 14, the dotless 0x7F 4 x 10, the acute 0xB4
// 4 x 3 and the extra glyph 386 6 x 8, letter spacing 1 and a space 5 wide.
class FontDrawTest : public FontFixture {
 protected:
  void SetUp() override {
    FontFixture::SetUp();
    font = newFont();
    font->spaceWidth = 5;
    addGlyph(font, 'A', A, 1);
    addGlyph(font, 'B', B, 2);
    addGlyph(font, 'b', b, 3);
    addGlyph(font, 0x7F, dotless, 4);
    addGlyph(font, 0xB4, acute, 5);
    addGlyph(font, 386, extra, 6);
  }
  void clearScreen() { gfx->clear(0xFF000000); }

  static constexpr Size A{10, 12}, B{8, 9}, b{8, 14}, dotless{4, 10}, acute{4, 3}, extra{6, 8};
  FontQuad* font = nullptr;
};

}  // namespace

TEST_F(FontDrawTest, DirectPathHangsEveryGlyphFromTheLineAndSkipsBlanks) {
  EXPECT_EQ(font->lineHeight, 14);
  font->print(-50, 20, 0, 0xFFFFFFFF, TEXT_NOCACHE, "Ab A\x1F\x81\x82" "B");
  Canvas want;
  want.glyph(1, A, -50, 20);
  want.glyph(3, b, -39, 20);
  want.glyph(1, A, -25, 20);  // after the blank of 5
  want.glyph(6, extra, -14, 20);
  want.glyph(2, B, -7, 20);
  expectScreen(want);
}

// The text takes the parent's transform and colour: a parent scaled by 2 and tinted red.
TEST_F(FontDrawTest, TextFollowsTheParentsTransformAndColour) {
  Renderable parent;
  parent.bSkipVisibility = true;
  parent.color = 0xFFFF0000;
  parent.scale = Vector3(2, 2, 1);
  parent.setPosition(100, -10, 0);
  font->drawText(&parent, TEXT_NOCACHE, "AB");
  EXPECT_EQ(drawnArea().left, 500);
  EXPECT_EQ(drawnArea().top, 310);
  EXPECT_EQ(drawnArea().right, 500 + 2 * 19);
  EXPECT_EQ(drawnArea().bottom, 310 + 2 * 12);
  auto img = grab();
  EXPECT_EQ(at(*img, 501, 311), Canvas::tint(glyphTexel(1, 0, 0), 0xFFFF0000));
  EXPECT_EQ(at(*img, 500 + 22 + 15, 310 + 17), Canvas::tint(glyphTexel(2, 7, 8), 0xFFFF0000));
}

TEST_F(FontDrawTest, FlagsMoveTheLineByItsWidthAndHeights) {
  // "AB": 20 wide with its last spacing, glyphs 19 wide; line 14, capitals 12.
  struct Case {
    uint32_t flags;
    int x, y;  // world position of the line's top-left corner
  };
  const std::vector<Case> cases = {
      {0, 0, 0},
      {0x01 | 0x02 | 0x100, 0, 0},  // bits without meaning
      {TEXT_RIGHT, -20, 0},
      {TEXT_CENTERX, -10, 0},
      {TEXT_RIGHT | TEXT_CENTERX, -30, 0},
      {TEXT_CENTERY, 0, 7},
      {TEXT_BOTTOM, 0, 14},
      {TEXT_CENTERY | TEXT_BOTTOM, 0, 21},
      {TEXT_BASELINE, 0, 12},
      {TEXT_BOTTOM | TEXT_BASELINE | TEXT_CENTERX, -10, 26},
  };
  for (const Case& c : cases) {
    clearScreen();
    font->print(0, 0, 0, 0xFFFFFFFF, c.flags | TEXT_NOCACHE, "AB");
    Rect r = drawnArea();
    EXPECT_EQ(r.left, 400 + c.x) << std::hex << c.flags;
    EXPECT_EQ(r.top, 300 - c.y) << std::hex << c.flags;
    EXPECT_EQ(r.width(), 19) << std::hex << c.flags;
  }
  // Odd sizes halve towards zero.
  font->addSourceTexture(glyphTexture("odd", {{7, 15}}, 7), 'C');
  clearScreen();
  font->print(0, 0, 0, 0xFFFFFFFF, TEXT_CENTERX | TEXT_CENTERY | TEXT_NOCACHE, "C");
  EXPECT_EQ(drawnArea().left, 400 - 4);
  EXPECT_EQ(drawnArea().top, 300 - 7);
}

// Accents go first and the base over them, both in the parent's colour, and never through
// the cache.
TEST_F(FontDrawTest, CompositesDrawTheAccentUnderTheBaseGlyph) {
  font->setCompositeChar(0xC1, 'A', 0xB4, -999);  // above the line: accentY 3 + 1
  font->setCompositeChar(0xC2, 'A', 0xB4, 0);     // on the line's top, under the base
  EXPECT_EQ(font->symbolData[0xC1].accentX, 3);
  EXPECT_EQ(font->symbolData[0xC1].accentY, 4);
  EXPECT_EQ(font->symbolData[0xC1].spacing, 1);
  for (uint32_t flags : {TEXT_NOCACHE, 0u}) {
    clearScreen();
    font->print(0, 0, 0, 0xFF00FF00, flags, "B\xC1\xC2" "B");
    Canvas want;
    want.glyph(2, B, 0, 0, 0xFF00FF00);
    want.glyph(5, acute, 9 + 3, 4, 0xFF00FF00);
    want.glyph(1, A, 9, 0, 0xFF00FF00);
    want.glyph(5, acute, 20 + 3, 0, 0xFF00FF00);
    want.glyph(1, A, 20, 0, 0xFF00FF00);
    want.glyph(2, B, 31, 0, 0xFF00FF00);
    expectScreen(want);
  }
}

TEST_F(FontDrawTest, ShadowsComeFirstOnlyWhenTextShadowsAreOn) {
  Renderable parent;
  parent.bSkipVisibility = true;
  parent.color = 0xFFFFFFFF;
  parent.setPosition(10, 10, 0);
  font->printShadowed(&parent, TEXT_NOCACHE, "A", 2, -2, 0, 0xFF0000FF);
  Canvas plain;
  plain.glyph(1, A, 10, 10);
  expectScreen(plain);

  gfx->bTextShadows = true;
  clearScreen();
  font->printShadowed(&parent, TEXT_NOCACHE, "A", 2, -2, 0, 0xFF0000FF);
  Canvas shadowed;
  shadowed.glyph(1, A, 12, 8, 0xFF0000FF);
  shadowed.glyph(1, A, 10, 10);
  expectScreen(shadowed);
  EXPECT_EQ(parent.position, Vector3(10, 10, 0));
  EXPECT_EQ(parent.color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(parent.xform._41, 10);

  // Centred and standing on the point.
  clearScreen();
  font->printAligned(0, 0, 0, 0xFFFFFFFF, "AB", 2, -2, 0, 0xFF0000FF);
  Canvas aligned;
  aligned.glyph(1, A, -10 + 2, 14 - 2, 0xFF0000FF);
  aligned.glyph(2, B, 1 + 2, 14 - 2, 0xFF0000FF);
  aligned.glyph(1, A, -10, 14);
  aligned.glyph(2, B, 1, 14);
  expectScreen(aligned);
}

TEST_F(FontQuadTest, CompositesCentreTheAccentAndPlaceItByTheOffsets) {
  FontQuad* font = newFont();
  font->accentOffsetUpper = 2;
  font->accentOffsetLower = 4;
  addGlyph(font, 'e', {9, 8}, 1);
  addGlyph(font, 'E', {9, 12}, 2);
  addGlyph(font, 0x7F, {4, 10}, 3);
  addGlyph(font, 'i', {3, 10}, 4);
  addGlyph(font, 0xB4, {4, 3}, 5);
  addGlyph(font, 0xA8, {8, 2}, 6);
  struct Case {
    uint16_t base, accent;
    int32_t accentY;
    int accentXOut, accentYOut;
  };
  const std::vector<Case> cases = {
      {'e', 0xB4, -999, 3, 0},   // (9 + 1 - 4) / 2; 3 - 4 + 1
      {'E', 0xB4, -999, 3, 2},   // upper-case base: the upper offset
      {0x7F, 0xB4, -999, 0, 0},  // the dotless i counts as a small letter
      {'i', 0xA8, -999, -2, -1}, // wider than its base: -2.0; 2 - 4 + 1
      {'E', 0xA8, 0, 1, 0},      // a given position is kept
      {'E', 0xA8, 7, 1, 7},
  };
  for (const Case& c : cases) {
    font->symbolData[0xC0].spacing = 9;
    font->setCompositeChar(0xC0, c.base, c.accent, c.accentY);
    const FontQuad::SymbolData& d = font->symbolData[0xC0];
    EXPECT_EQ(d.pQuad, font->symbolData[c.base].pQuad);
    EXPECT_EQ(d.pAccentQuad, font->symbolData[c.accent].pQuad);
    EXPECT_EQ(d.accentX, c.accentXOut) << c.base << " " << c.accent;
    EXPECT_EQ(d.accentY, c.accentYOut) << c.base << " " << c.accent;
    EXPECT_EQ(d.spacing, 1);
  }
  // A base without glyph is a blank of spaceWidth to centre over.
  font->setCompositeChar(0xC0, 'q', 0xB4, 0);
  EXPECT_EQ(font->symbolData[0xC0].pQuad, nullptr);
  EXPECT_EQ(font->symbolData[0xC0].accentX, 0);
  EXPECT_EQ(font->getTextWidth("\xC0").width, 4);
}

TEST_F(FontQuadTest, CodePagesDefineTheirOwnComposites) {
  auto fullFont = [&](const std::string& name) {
    FontQuad* font = newFont();
    font->addSourceTexture(uniformTexture(name, 256, {3, 4}, 1), 0);
    return font;
  };
  auto composites = [](FontQuad* font) {
    int n = 0;
    for (const FontQuad::SymbolData& d : font->symbolData) n += d.pAccentQuad != nullptr;
    return n;
  };

  FontQuad* western = fullFont("western");  // column 0 is code page 1252
  Quad* ownGlyph = western->symbolData[0xED].pQuad;
  western->setupCompositeChars();
  EXPECT_EQ(composites(western), 54);
  EXPECT_NE(western->symbolData[0xED].pQuad, ownGlyph);
  EXPECT_EQ(western->symbolData[0xED].pQuad, western->symbolData[0x7F].pQuad);
  EXPECT_EQ(western->symbolData[0xED].pAccentQuad, western->symbolData[0xB4].pQuad);
  EXPECT_EQ(western->symbolData[0xED].accentY, 5);
  EXPECT_EQ(western->symbolData[0xC7].pAccentQuad, western->symbolData[0xB8].pQuad);
  EXPECT_EQ(western->symbolData[0xC7].accentY, 0);  // the cedilla hangs from the line
  EXPECT_EQ(western->symbolData[0x9F].pQuad, western->symbolData['Y'].pQuad);
  EXPECT_EQ(western->symbolData[0xFF].pAccentQuad, western->symbolData[0xA8].pQuad);
  EXPECT_EQ(western->symbolData[0xD7].pAccentQuad, nullptr);

  language->setCurrentLanguage(5);  // code page 1251
  FontQuad* cyrillic = fullFont("cyrillic");
  cyrillic->setupCompositeChars();
  EXPECT_EQ(composites(cyrillic), 0);

  language->texts[5][tid::LANGUAGECODEPAGE] = "1250";
  FontQuad* central = fullFont("central");
  central->setupCompositeChars();
  EXPECT_EQ(composites(central), 16);
  EXPECT_EQ(central->symbolData[0xA5].pQuad, central->symbolData['A'].pQuad);
  EXPECT_EQ(central->symbolData[0xA5].pAccentQuad, central->symbolData[0xB2].pQuad);
  EXPECT_EQ(central->symbolData[0xA5].accentY, 0);
  EXPECT_EQ(central->symbolData[0xAF].pAccentQuad, central->symbolData[0xFF].pQuad);
  EXPECT_EQ(central->symbolData[0xAF].accentY, 5);
  EXPECT_EQ(central->symbolData[0xC0].pAccentQuad, nullptr);
}

TEST_F(FontQuadTest, RegisteredTexturesAreLoadedByNumberUpToTheFirstGap) {
  ResourceManager* resources = engine->pResourceManager;
  resources->addResource("fnt1", uniformTexture("t1", 3, {4, 4}, 1));
  resources->addResource("fnt2", uniformTexture("t2", 2, {4, 4}, 4));
  resources->addResource("fnt4", uniformTexture("t4", 1, {4, 4}, 6));
  resources->addResource("fntExtra1", uniformTexture("e1", 2, {4, 4}, 7));
  resources->addResource("fntExtra2", uniformTexture("e2", 1, {4, 4}, 9));
  FontQuad* font = newFont();
  font->loadSourceTextures("fnt");
  auto glyphOf = [&](const char* name, int i) { return frame(*resources->get<Texture>(name), i); };
  EXPECT_EQ(font->symbolData[0].pQuad, glyphOf("fnt1", 0));
  EXPECT_EQ(font->symbolData[2].pQuad, glyphOf("fnt1", 2));
  EXPECT_EQ(font->symbolData[3].pQuad, glyphOf("fnt2", 0));
  EXPECT_EQ(font->symbolData[4].pQuad, glyphOf("fnt2", 1));
  EXPECT_EQ(font->symbolData[5].pQuad, nullptr);  // "fnt3" is missing, so "fnt4" is never read
  EXPECT_EQ(font->symbolData[256].pQuad, glyphOf("fntExtra1", 0));
  EXPECT_EQ(font->symbolData[257].pQuad, glyphOf("fntExtra1", 1));
  EXPECT_EQ(font->symbolData[258].pQuad, glyphOf("fntExtra2", 0));
  EXPECT_EQ(font->symbolData[259].pQuad, nullptr);
  EXPECT_EQ(font->nextSymbolToLoad, 259);

  // A font with no texture at all simply has no glyphs.
  FontQuad* empty = newFont();
  empty->loadSourceTextures("none");
  EXPECT_EQ(empty->lineHeight, 0);
  EXPECT_EQ(empty->getTextWidth("ab").width, 8);
}

TEST_F(FontQuadTest, CacheLifetimeComesFromTheSettingsFile) {
  MemoryIniFile* settings = engine->pSettings;
  EXPECT_EQ(newFont()->cacheTTLframes, 2);
  EXPECT_EQ(settings->getInt("FontQuad", "cacheTTLframes"), 2);  // written for the player to see
  settings->setInt("FontQuad", "cacheTTLframes", 5);
  EXPECT_EQ(newFont()->cacheTTLframes, 5);
  settings->setInt("FontQuad", "cacheTTLframes", 0);
  EXPECT_EQ(newFont()->cacheTTLframes, 0);
  // The file is the player's: a value that would overflow the frame arithmetic or grow the
  // cache without end is refused.
  for (int bad : {-1, 2147483647}) {
    settings->setInt("FontQuad", "cacheTTLframes", bad);
    EXPECT_EQ(newFont()->cacheTTLframes, 2);
    EXPECT_TRUE(logHas("WARNING: FontQuad::FontQuad(): cacheTTLframes " + std::to_string(bad) + " is outside"));
  }
}

using FontQuadDeathTest = FontFixture;

TEST_F(FontQuadDeathTest, TooManyGlyphsAndAccentsWithoutGlyphAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FontQuad* font = newFont();
  Texture* two = uniformTexture("two", 2, {3, 3}, 1);
  EXPECT_DEATH(font->addSourceTexture(two, 1023), "Statement: nextSymbolToLoad<NUMSYMBOLS\n Function: FontQuad::addSourceTexture");
  font->addSourceTexture(two, 'A');
  EXPECT_DEATH(font->setCompositeChar(0xC1, 'A', 0xB4, -999),
               "Statement: symbolData\\[c\\].pAccentQuad!=NULL\n Function: FontQuad::setCompositeChar");
}

// A Cyrillic column: its code page defines no composites, so the letters at 0xC0 and up keep
// the glyphs of their own texture, by either drawing path.
TEST_F(FontQuadTest, CyrillicTextsDrawTheirOwnGlyphs) {
  language->setCurrentLanguage(5);
  ASSERT_STREQ(language->getText(tid::LANGUAGECODEPAGE), "1251");
  FontQuad* font = newFont();
  font->addSourceTexture(uniformTexture("cyrillic", 4, {9, 11}, 1), 0xC0);
  addGlyph(font, 0xB4, {4, 3}, 5);
  font->setupCompositeChars();
  const std::string text = R("БВАГ Б");
  ASSERT_EQ(text, "\xC1\xC2\xC0\xC3\x20\xC1");
  Canvas want;
  for (auto [g, x] : {std::pair{2, 0}, {3, 10}, {1, 20}, {4, 30}, {2, 44}}) want.glyph(g, {9, 11}, x - 100, 50);
  for (uint32_t flags : {TEXT_NOCACHE, 0u}) {
    gfx->clear(0xFF000000);
    font->print(-100, 50, 0, 0xFFFFFFFF, flags, text);
    expectScreen(want);
  }
  EXPECT_EQ(BasicLink::count(&font->cacheEntries), 256 / 12);  // the cached path was taken
}
