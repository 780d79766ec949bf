#include "engine/media/FontQuadCacheEntry.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <vector>

#include "FontFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Quad.h"

namespace {

// Glyphs 'A' to 'J', 10 x 14 each (glyphs 1 to 10), letter spacing 1, space 5: line height 14,
// so 17 slots of 15 rows per cache texture.
class FontQuadCacheTest : public FontFixture {
 protected:
  void SetUp() override {
    FontFixture::SetUp();
    font = makeFont();
  }
  FontQuad* makeFont() {
    FontQuad* f = newFont();
    f->spaceWidth = 5;
    f->addSourceTexture(uniformTexture("letters" + std::to_string(fonts.size()), 10, {10, 14}, 1), 'A');
    return f;
  }
  std::vector<FontQuadCacheEntry*> slots(FontQuad* f) const {
    std::vector<FontQuadCacheEntry*> out;
    for (BasicLink* e = f->cacheEntries.firstChild; e; e = e->next) out.push_back(static_cast<FontQuadCacheEntry*>(e));
    return out;
  }
  std::vector<std::string> contents(FontQuad* f) const {
    std::vector<std::string> out;
    for (FontQuadCacheEntry* e : slots(f)) out.push_back(e->contents);
    return out;
  }
  int countSlots(FontQuad* f, const std::string& text) const {
    const std::vector<std::string> all = contents(f);
    return int(std::count(all.begin(), all.end(), text));
  }
  int countInLog(const std::string& text) const {
    const std::string all = log();
    int n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }
  static uint32_t texel(Texture* t, int x, int y) {
    D3DLOCKED_RECT lr;
    EXPECT_EQ(t->dxTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const uint32_t v = static_cast<const uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x];
    t->dxTexture->UnlockRect(0);
    return v;
  }
  void frameNumber(int n) { engine->frameCount = n; }
  // What the texture's GL object holds, and what its system copy holds.
  static std::vector<uint32_t> uploadedTexels(Texture* t) {
    std::vector<uint32_t> px(size_t(t->realWidth) * size_t(t->realHeight));
    EXPECT_TRUE(t->dxTexture->debugReadUploaded(reinterpret_cast<BYTE*>(px.data())));
    return px;
  }
  static std::vector<uint32_t> heldTexels(Texture* t) {
    std::vector<uint32_t> px;
    for (int y = 0; y < t->realHeight; ++y)
      for (int x = 0; x < t->realWidth; ++x) px.push_back(texel(t, x, y));
    return px;
  }

  FontQuad* font = nullptr;
};

}  // namespace

TEST_F(FontQuadCacheTest, CacheTexturesHoldOneSlotPerLineAndASpareRow) {
  struct Case {
    int lineHeight, slots, lastTop, lastBottom;
  };
  const std::vector<Case> cases = {{15, 16, 240, 256}, {16, 15, 238, 255}, {14, 17, 240, 255}, {255, 1, 0, 256}};
  for (const Case& c : cases) {
    FontQuad* f = newFont();
    f->lineHeight = c.lineHeight;
    FontQuadCacheEntry* first = f->createCacheTexture();
    std::vector<FontQuadCacheEntry*> all = slots(f);
    ASSERT_EQ(int(all.size()), c.slots) << c.lineHeight;
    EXPECT_EQ(first, all.front());
    EXPECT_TRUE(logHas(formatString("FontQuad::createCacheTexture(): Creating new cache texture (%d cache entries).",
                                    c.slots)));
    const Rect last = all.back()->pQuad->textureRect;
    EXPECT_EQ(last.top, c.lastTop) << c.lineHeight;
    EXPECT_EQ(last.bottom, c.lastBottom) << c.lineHeight;
    EXPECT_EQ(last.left, 0);
    EXPECT_EQ(last.right, 256);
    for (FontQuadCacheEntry* e : all) {
      EXPECT_EQ(e->pFont, f);
      EXPECT_EQ(e->lastUsedFrame, -1000);
      EXPECT_EQ(e->contents, "");
      EXPECT_EQ(e->pQuad->getTexture(), f->cacheTextures.getFirstChild());
    }
  }
  FontQuad* f = newFont();
  f->lineHeight = 15;
  f->createCacheTexture();
  const Rect third = slots(f)[3]->pQuad->textureRect;
  EXPECT_EQ(third.top, 48);
  EXPECT_EQ(third.bottom, 64);  // rows 48 to 63

  // Cleared to transparent white for fonts that ask for it, else to transparent black.
  f->bWhiteCacheBackground = true;
  f->createCacheTexture();
  Texture* white = static_cast<Texture*>(f->cacheTextures.getLastChild());
  EXPECT_EQ(texel(white, 17, 100), 0x00FFFFFFu);
  EXPECT_EQ(texel(static_cast<Texture*>(f->cacheTextures.getFirstChild()), 17, 100), 0u);
}

TEST_F(FontQuadCacheTest, SlotsStayReservedForTheLifetimeAfterTheirLastDraw) {
  frameNumber(10);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
  EXPECT_EQ(slots(font)[0]->lastUsedFrame, 10);
  frameNumber(11);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "BCDE");
  frameNumber(12);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "CDEF");
  std::vector<std::string> got = contents(font);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4), (std::vector<std::string>{"ABCD", "BCDE", "CDEF", ""}));
  frameNumber(13);  // the first slot's reservation has run out
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "DEFG");
  got = contents(font);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4), (std::vector<std::string>{"DEFG", "BCDE", "CDEF", ""}));
  EXPECT_EQ(slots(font)[0]->lastUsedFrame, 13);
  EXPECT_EQ(countInLog("Creating new cache texture"), 1);
}

// Once a text is in a slot its glyphs are not read again: changing the glyph texture after
// the first draw does not change the text drawn from the slot, while the direct path shows it.
TEST_F(FontQuadCacheTest, ATextInASlotIsCopiedOnlyOnce) {
  frameNumber(1);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
  Texture* letters = textures.back().get();
  letters->clear(nullptr, false);
  font->print(0, 40, 0, 0xFFFFFFFF, 0, "ABCD");  // the same frame, another object
  Canvas want;
  for (int y : {0, 40})
    for (int i = 0; i < 4; ++i) want.glyph(1 + i, {10, 14}, 11 * i, y);
  expectScreen(want);
  EXPECT_EQ(countSlots(font, "ABCD"), 1);

  // It goes away for a while and comes back before its slot is taken.
  frameNumber(30);
  gfx->clear(0xFF000000);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
  font->print(0, 40, 0, 0xFFFFFFFF, 0, "ABCD");
  expectScreen(want);
  gfx->clear(0xFF000000);
  font->print(0, 0, 0, 0xFFFFFFFF, TEXT_NOCACHE, "ABCD");
  expectScreen(Canvas());
}

TEST_F(FontQuadCacheTest, MoreTextsThanSlotsWithinTheLifetimeAddCacheTextures) {
  frameNumber(5);
  for (int i = 0; i < 17 + 3; ++i) font->print(0, 0, 0, 0xFFFFFFFF, 0, formatString("AB%02d", i));
  EXPECT_EQ(BasicLink::count(&font->cacheTextures), 2);
  EXPECT_EQ(int(slots(font).size()), 34);
  EXPECT_EQ(countInLog("FontQuad::createCacheTexture(): Creating new cache texture (17 cache entries)."), 2);
  EXPECT_EQ(slots(font)[17]->contents, "AB17");
  EXPECT_EQ(slots(font)[17]->pQuad->getTexture(), font->cacheTextures.getLastChild());
  // Two frames on, every slot drawn in frame 5 is still reserved; the third frame frees them.
  frameNumber(7);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
  EXPECT_EQ(slots(font)[20]->contents, "ABCD");
  frameNumber(8);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCE");
  EXPECT_EQ(slots(font)[0]->contents, "ABCE");
  EXPECT_EQ(countInLog("Creating new cache texture"), 2);
}

// Short texts, texts with the cache switched off and unflagged texts give the same pixels by
// either path.
TEST_F(FontQuadCacheTest, CachedAndDirectTextsLookTheSame) {
  addGlyph(font, 0xB4, {4, 3}, 11);
  addGlyph(font, 386, {6, 8}, 12);
  font->setCompositeChar(0xC1, 'A', 0xB4, -999);
  font->setCompositeChar(0xC9, 'E', 0xB4, 0);
  const std::vector<std::string> texts = {"ABCD", "A B  C", "\xC1" "BC\xC9" "D", "J\x1F\x81\x82JIHGF", "  AB", "AJ", "ABC\x1F\x81"};
  const uint32_t flagSets[] = {0, TEXT_CENTERX | TEXT_BOTTOM, TEXT_RIGHT | TEXT_BASELINE};
  auto drawAll = [&](uint32_t extra) {
    gfx->clear(0xFF000000);
    int y = 250;
    for (uint32_t flags : flagSets)
      for (const std::string& t : texts) {
        font->print(float(flags * 7 % 200), float(y), 0, 0xFFFFFF00, flags | extra, t);
        y -= 27;
      }
    return grab();
  };
  frameNumber(1);
  auto cached = drawAll(0);
  EXPECT_GE(int(slots(font).size()), 1);
  auto direct = drawAll(TEXT_NOCACHE);
  int wrong = 0, lit = 0;
  for (int i = 0; i < 800 * 600; ++i) {
    wrong += cached->pImageData[i] != direct->pImageData[i];
    lit += direct->pImageData[i] != 0xFF000000u;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(lit, 2000);
  // Only texts of four bytes or more went to the cache.
  for (const std::string& c : contents(font)) EXPECT_TRUE(c.empty() || c.size() >= 4) << c;
  EXPECT_EQ(countSlots(font, "AJ"), 0);
  // With the cache switched off nothing new is cached.
  gfx->bEnableFontCache = false;
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "JJJJ");
  font->bUseCache = false;
  gfx->bEnableFontCache = true;
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "IIII");
  for (const std::string& c : contents(font)) EXPECT_TRUE(c != "JJJJ" && c != "IIII") << c;
}

// A slot is 256 texels wide: a text of 256 pixels or more is cached in two halves, split
// before a plain byte.
TEST_F(FontQuadCacheTest, WideTextsAreCachedInHalves) {
  FontQuad* wide = newFont();
  wide->addSourceTexture(uniformTexture("wide", 10, {29, 10}, 1), 'A');
  wide->addSourceTexture(glyphTexture("wideExtra", {{19, 10}}, 11), 386);
  frameNumber(1);
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"ABCDEFGHIJ", {"ABCDE", "FGHIJ"}},  // 300 wide
      {"ABCD\x1F\x81\x82" "EFGH", {"ABCD", "\x1F\x81\x82" "EFGH"}},
      {"ABCDEFGH", {"ABCDEFGH"}},  // 240: one slot
  };
  for (const Case& c : cases) {
    gfx->clear(0xFF000000);
    wide->print(-200, 0, 0, 0xFFFFFFFF, 0, c.text);
    auto cached = grab();
    for (const std::string& piece : c.pieces)
      EXPECT_EQ(countSlots(wide, piece), 1) << piece;
    EXPECT_EQ(countSlots(wide, c.text), c.pieces.size() == 1 ? 1 : 0) << c.text;
    gfx->clear(0xFF000000);
    wide->print(-200, 0, 0, 0xFFFFFFFF, TEXT_NOCACHE, c.text);
    auto direct = grab();
    EXPECT_EQ(std::memcmp(cached->pImageData, direct->pImageData, 800 * 600 * 4), 0) << c.text;
  }
  // Glyphs 20 wide and a spacing of -5: 17 of them are 255 wide, but the last one ends at 260.
  FontQuad* tight = newFont();
  tight->letterSpacing = -5;
  tight->addSourceTexture(uniformTexture("tight", 1, {20, 10}, 1), 'A');
  const std::string many(17, 'A');
  ASSERT_EQ(tight->getTextWidth(many).width, 255);
  gfx->clear(0xFF000000);
  tight->print(-200, 100, 0, 0xFFFFFFFF, 0, many);
  auto cached = grab();
  gfx->clear(0xFF000000);
  tight->print(-200, 100, 0, 0xFFFFFFFF, TEXT_NOCACHE, many);
  auto direct = grab();
  EXPECT_EQ(std::memcmp(cached->pImageData, direct->pImageData, 800 * 600 * 4), 0);
  EXPECT_EQ(countSlots(tight, many), 0);
  for (FontQuadCacheEntry* e : slots(tight)) EXPECT_LE(e->pQuad->textureRect.right, 256);
  // Slots never show more than the texture's width.
  for (FontQuadCacheEntry* e : slots(wide)) EXPECT_LE(e->pQuad->textureRect.right, 256);
}

TEST_F(FontQuadCacheTest, SlotsLayTheTextOutFromTheirTopLeftCorner) {
  frameNumber(1);
  FontQuadCacheEntry* e = font->getCacheEntry("AB C");
  EXPECT_EQ(e->contents, "AB C");
  const Rect r = e->pQuad->textureRect;
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.bottom, r.right}), (std::vector<int>{0, 0, 14, 37}));
  EXPECT_EQ(e->pQuad->width, 37);  // without the last spacing
  EXPECT_EQ(e->pQuad->origin, Vector3(-18.5f, 7, 0));
  Texture* cache = e->pQuad->getTexture();
  EXPECT_EQ(texel(cache, 0, 0), glyphTexel(1, 0, 0));
  EXPECT_EQ(texel(cache, 11 + 9, 13), glyphTexel(2, 9, 13));
  EXPECT_EQ(texel(cache, 10, 5), 0u);  // the letter spacing stays clear
  EXPECT_EQ(texel(cache, 27, 0), glyphTexel(3, 0, 0));
  EXPECT_EQ(e->lastUsedFrame, -1000);  // found or filled, but not drawn yet

  // Never drawn, so free at once: only blanks now, as wide as the blanks and no rows high,
  // and nothing of the earlier text is left in the slot.
  FontQuadCacheEntry* blanks = font->getCacheEntry("    ");
  EXPECT_EQ(blanks, e);
  EXPECT_EQ(blanks->pQuad->textureRect.right, 20);
  EXPECT_EQ(blanks->pQuad->textureRect.bottom - blanks->pQuad->textureRect.top, 0);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(texel(cache, x, y), 0u) << x << "," << y;
}

// Frames of a halved glyph texture are in source pixels; the copy takes the halved texels of
// the same glyph.
TEST_F(FontQuadCacheTest, HalvedGlyphTexturesCopyTheirOwnGlyphs) {
  TearDown();
  GraphicsSettings s = unlimited();
  s.bSimulate256x256TextureHW = true;
  startWith(s);
  startServices();
  // Four glyphs 40 x 16 at 0, 40, 80 and 120 of a 320-pixel image: halved once.
  const std::string path = writeImage("big.tga", 320, 16, [](int x, int y) {
    return x < 160 ? glyphTexel(1 + x / 40, x % 40, y) : 0xFF808080u;
  });
  writeText(path + ".ini",
            "[Skin 0]\nleft=0\ntop=0\nwidth=40\nheight=16\n[Skin 1]\nleft=40\ntop=0\nwidth=40\nheight=16\n"
            "[Skin 2]\nleft=80\ntop=0\nwidth=40\nheight=16\n[Skin 3]\nleft=120\ntop=0\nwidth=40\nheight=16\n");
  textures.push_back(std::make_unique<Texture>(path, TEXTURE_HALVE));
  Texture* big = textures.back().get();
  ASSERT_EQ(big->scaleFactor, 2);
  FontQuad* f = newFont();
  f->addSourceTexture(big, 'A');
  frameNumber(1);
  FontQuadCacheEntry* e = f->getCacheEntry("BCBC");
  Texture* cache = e->pQuad->getTexture();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 20; ++x) {
      ASSERT_EQ(texel(cache, x, y), texel(big, 20 + x, y)) << x << "," << y;        // 'B'
      ASSERT_EQ(texel(cache, 41 + x, y), texel(big, 40 + x, y)) << x << "," << y;   // 'C'
      ASSERT_EQ(texel(cache, 123 + x, y), texel(big, 40 + x, y)) << x << "," << y;  // the second 'C'
    }
  EXPECT_EQ(texel(cache, 30, 2), 0u);
}

TEST_F(FontQuadCacheTest, ShutdownReportsTheUsageAndTheContentsWhenUnlocked) {
  frameNumber(1);
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "EFGH");
  FontQuad* unused = makeFont();
  ASSERT_TRUE(engine->bDebugLocked);
  fonts.clear();
  EXPECT_TRUE(logHas("FontQuad::~FontQuad(): Cache usage: 1 textures (17 entries)."));
  EXPECT_TRUE(logHas("FontQuad::~FontQuad(): Cache usage: 0 textures (0 entries)."));
  EXPECT_FALSE(logHas("Contents:"));
  (void)unused;

  engine->bDebugLocked = false;
  font = makeFont();
  font->print(0, 0, 0, 0xFFFFFFFF, 0, "IJIJ");
  fonts.clear();
  const std::string all = log();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(all, m, std::regex("Contents: IJIJ\r?\n")));
  EXPECT_EQ(countInLog("FontQuad::~FontQuad(): Contents: "), 17);  // empty slots included
}

using FontQuadCacheDeathTest = FontQuadCacheTest;

TEST_F(FontQuadCacheDeathTest, ACacheTextureWithoutSlotsIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  font->lineHeight = 256;
  EXPECT_DEATH(font->createCacheTexture(), "Statement: result!=NULL\n Function: FontQuad::createCacheTexture");
}

// A text written into a slot reaches the GL texture as that slot's strip alone, whether the
// frame's draws already sample the texture or it has not been drawn since the last present;
// the strip shows the new glyphs and every other slot what it showed before.
TEST_F(FontQuadCacheTest, ARewrittenSlotUploadsOnlyItsStrip) {
  struct Case {
    const char* label;
    bool presentBefore;
  };
  const Case cases[] = {{"drawn this frame", false}, {"not drawn since the last present", true}};
  int frame = 10;
  for (const Case& c : cases) {
    FontQuad* f = makeFont();
    frameNumber(++frame);
    f->print(0, 0, 0, 0xFFFFFFFF, 0, "ABCD");
    f->print(0, 0, 0, 0xFFFFFFFF, 0, "EFGH");
    Texture* cache = static_cast<Texture*>(f->cacheTextures.getFirstChild());
    const std::vector<uint32_t> before = uploadedTexels(cache);
    ASSERT_EQ(before, heldTexels(cache)) << c.label;
    if (c.presentBefore) gfx->flip();

    const uint64_t sent = gfx->dxDevice->debugTexelsUploaded;
    f->print(0, 0, 0, 0xFFFFFFFF, 0, "IJAB");  // the third slot: rows 30 to 44
    EXPECT_EQ(slots(f)[2]->contents, "IJAB") << c.label;
    EXPECT_EQ(gfx->dxDevice->debugTexelsUploaded - sent, 256u * 15u) << c.label;
    const std::vector<uint32_t> after = uploadedTexels(cache);
    EXPECT_EQ(after, heldTexels(cache)) << c.label;
    EXPECT_EQ(after[30 * 256], glyphTexel(9, 0, 0)) << c.label;
    EXPECT_EQ(after[43 * 256 + 11 + 9], glyphTexel(10, 9, 13)) << c.label;
    for (int y = 0; y < 256; ++y) {
      if (y >= 30 && y < 45) continue;
      for (int x = 0; x < 256; ++x)
        ASSERT_EQ(after[size_t(y * 256 + x)], before[size_t(y * 256 + x)]) << c.label << " " << x << "," << y;
    }
  }
}
