#pragma once
// The screens of the start-up sequence on the UI fixture: the whole text table in English, the
// menu fonts as plain glyph fonts of different heights, and every picture the start-up screens
// draw as a pattern texture. Pictures that a test reads back get a solid colour of their own.
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/media/FontQuad.h"
#include "text/Language.h"

class StartupFixture : public UiFixture {
 protected:
  static constexpr int GLYPH_WIDTH = 10;
  static constexpr int SPACE_WIDTH = 5;
  // Line heights of the three fonts.
  static constexpr int SMALL_HEIGHT = 8;
  static constexpr int MEDIUM_HEIGHT = 16;
  static constexpr int LARGE_HEIGHT = 24;

  void SetUp() override {
    UiFixture::SetUp();
    engineservices::start(*engine, engineservices::LANGUAGE);
    language = engine->pLanguage;
    language->setCurrentLanguage(0);
    addFont("fontSmall", SMALL_HEIGHT);
    addFont("fontMedium", MEDIUM_HEIGHT);
    addFont("fontLarge", LARGE_HEIGHT);
    addTexture("mousePointer", 8, 8);
    addTexture("starfield", 64, 32);
    addTexture("logo", 64, 32, {{0, 0, 64, 16}, {0, 16, 64, 16}});
    addTexture("godcorona1", 32, 32, {}, [](int, int) { return 0xFFFFFFFFu; });
    addTexture("godcorona2", 32, 32, {}, [](int, int) { return 0xFFFFFFFFu; });
    addTexture("corvantis", 40, 40, {}, [](int, int) { return 0xFFFF0000u; });
    addTexture("channelLogo", 40, 40, {}, [](int, int) { return 0xFF0000FFu; });
  }
  void TearDown() override {
    fonts.clear();
    if (engine) engineservices::stop(*engine, engineservices::LANGUAGE);
    language = nullptr;
    UiFixture::TearDown();
  }

  // The letters a to z, each a solid white glyph GLYPH_WIDTH wide, without letter spacing;
  // every other byte is a SPACE_WIDTH blank.
  FontQuad* addFont(const std::string& name, int height) {
    std::vector<std::vector<int>> frames;
    for (int i = 0; i < 26; ++i) frames.push_back({i * GLYPH_WIDTH, 0, GLYPH_WIDTH, height});
    Texture* glyphs = addTexture(name + "Glyphs", 26 * GLYPH_WIDTH, height, frames, [](int, int) { return 0xFFFFFFFFu; });
    auto font = std::make_unique<FontQuad>();
    font->letterSpacing = 0;
    font->spaceWidth = SPACE_WIDTH;
    font->addSourceTexture(glyphs, 'a');
    resources->addResource(name, font.get());
    fonts.push_back(std::move(font));
    return fonts.back().get();
  }
  FontQuad* font(const std::string& name) { return resources->get<FontQuad>(name); }
  std::string text(TextId id) const { return language->getText(id); }

  Language* language = nullptr;
  std::vector<std::unique_ptr<FontQuad>> fonts;
};
