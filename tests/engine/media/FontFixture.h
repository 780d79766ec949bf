#pragma once
// Graphics with a resource registry, a settings file and the text table, and small glyph
// textures written by the tests: each frame a solid glyph whose texels say which glyph and
// which texel they are, so that a drawn text shows where every glyph landed.
#include <memory>
#include <string>
#include <vector>

#include "TextureFixture.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "text/Language.h"

class FontFixture : public TextureFixture {
 protected:
  struct Size {
    int width;
    int height;
  };

  void SetUp() override {
    TextureFixture::SetUp();
    startServices();
  }
  void startServices() {
    engineservices::Options o;
    o.settingsFile = folder + "/settings.ini";
    engineservices::start(*engine, SERVICES, o);
    language = engine->pLanguage;
    language->setCurrentLanguage(0);
  }
  void TearDown() override {
    fonts.clear();
    textures.clear();
    if (engine) engineservices::stop(*engine, SERVICES);
    language = nullptr;
    TextureFixture::TearDown();
  }

  // Texel (x, y) of glyph g (a number given by the test): opaque, g in red, x and y in green
  // and blue.
  static uint32_t glyphTexel(int g, int x, int y) {
    return 0xFF000000u | uint32_t(g * 16 & 0xFF) << 16 | uint32_t(x * 8 & 0xFF) << 8 | uint32_t(y * 8 & 0xFF);
  }

  // A glyph texture with frames of the given sizes side by side, one transparent column
  // between them; frame i is glyph firstGlyph + i.
  Texture* glyphTexture(const std::string& name, const std::vector<Size>& sizes, int firstGlyph, int flags = 0) {
    int w = 0, h = 1;
    std::vector<int> lefts;
    for (const Size& s : sizes) {
      lefts.push_back(w);
      w += s.width + 1;
      h = std::max(h, s.height);
    }
    const std::string path = writeImage(name + ".tga", w, h, [&](int x, int y) -> uint32_t {
      for (size_t i = 0; i < sizes.size(); ++i)
        if (x >= lefts[i] && x < lefts[i] + sizes[i].width && y < sizes[i].height)
          return glyphTexel(firstGlyph + int(i), x - lefts[i], y);
      return 0;
    });
    std::string ini;
    for (size_t i = 0; i < sizes.size(); ++i)
      ini += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(lefts[i]) + "\ntop=0\nwidth=" +
             std::to_string(sizes[i].width) + "\nheight=" + std::to_string(sizes[i].height) + "\n";
    writeText(path + ".ini", ini);
    textures.push_back(std::make_unique<Texture>(path, flags));
    return textures.back().get();
  }
  // n frames of one size.
  Texture* uniformTexture(const std::string& name, int n, Size size, int firstGlyph) {
    return glyphTexture(name, std::vector<Size>(size_t(n), size), firstGlyph);
  }

  // One single-frame glyph texture for symbol s, showing glyph g; returns its quad.
  Quad* addGlyph(FontQuad* font, uint16_t s, Size size, int g) {
    Texture* t = glyphTexture("glyph" + std::to_string(textures.size()), {size}, g);
    font->addSourceTexture(t, s);
    return frame(*t, 0);
  }

  // The screen as a text should leave it: black, with glyphs painted at world positions
  // (top-left corner) as the default camera shows them.
  struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(800 * 600, 0xFF000000u);
    // Glyph g of the given size with its top-left corner at world (x, y), in colour.
    void glyph(int g, Size size, int x, int y, uint32_t colour = 0xFFFFFFFF) {
      for (int ty = 0; ty < size.height; ++ty)
        for (int tx = 0; tx < size.width; ++tx) {
          const int px = 400 + x + tx, py = 300 - y + ty;
          if (px >= 0 && px < 800 && py >= 0 && py < 600) pixels[size_t(py * 800 + px)] = tint(glyphTexel(g, tx, ty), colour);
        }
    }
    // What modulating by a colour of full or empty channels gives: exact.
    static uint32_t tint(uint32_t texel, uint32_t colour) {
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8)
        if (colour >> shift & 0xFF) out |= texel & (0xFFu << shift);
      return out;
    }
  };
  // Every pixel of the screen as the canvas says; reports the first few that differ.
  void expectScreen(const Canvas& want) {
    auto img = grab();
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint32_t got = at(*img, x, y), expected = want.pixels[size_t(y * 800 + x)];
        if (got != expected && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of " << expected;
      }
    EXPECT_EQ(wrong, 0);
  }
  // The smallest screen rectangle holding every pixel that is not black: left, top, right and
  // bottom (exclusive); all zero for a black screen.
  Rect drawnArea() {
    auto img = grab();
    Rect r{800, 600, 0, 0};
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (at(*img, x, y) != 0xFF000000u) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.right == 0 ? Rect{} : r;
  }

  FontQuad* newFont() {
    fonts.push_back(std::make_unique<FontQuad>());
    return fonts.back().get();
  }

  static constexpr unsigned SERVICES =
      engineservices::SETTINGS | engineservices::RESOURCES | engineservices::LANGUAGE;
  Language* language = nullptr;
  std::vector<std::unique_ptr<FontQuad>> fonts;
  std::vector<std::unique_ptr<Texture>> textures;
};
