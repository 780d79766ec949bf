#include "engine/media/FontQuad.h"

#include "FontFixture.h"
#include "engine/media/Quad.h"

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
