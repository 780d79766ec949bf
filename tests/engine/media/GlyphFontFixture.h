#pragma once
// A small glyph font on top of the texture fixture: the letters a to z, each a solid white
// glyph 10 wide and 16 high with no letter spacing, and a space 5 wide, so that a text's width
// is plain arithmetic (every other byte is a 5-wide blank as well).
#include <memory>

#include "TextureFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"

class GlyphFontFixture : public TextureFixture {
 protected:
  static constexpr int GLYPH_WIDTH = 10;
  static constexpr int GLYPH_HEIGHT = 16;
  static constexpr int SPACE_WIDTH = 5;

  void SetUp() override {
    TextureFixture::SetUp();
    const int letters = 26;
    std::string path = writeImage("glyphs.tga", letters * GLYPH_WIDTH, GLYPH_HEIGHT, [](int, int) { return 0xFFFFFFFFu; });
    std::string side;
    for (int i = 0; i < letters; ++i)
      side += formatString("[Skin %d]\nleft=%d\ntop=0\nwidth=%d\nheight=%d\n", i, i * GLYPH_WIDTH, GLYPH_WIDTH,
                           GLYPH_HEIGHT);
    writeText(path + ".ini", side);
    glyphs = std::make_unique<Texture>(path, TEXTURE_ALPHA);
    font = std::make_unique<FontQuad>();
    font->letterSpacing = 0;
    font->spaceWidth = SPACE_WIDTH;
    font->addSourceTexture(glyphs.get(), 'a');
  }
  void TearDown() override {
    font.reset();
    glyphs.reset();
    TextureFixture::TearDown();
  }

  std::unique_ptr<Texture> glyphs;
  std::unique_ptr<FontQuad> font;
};
