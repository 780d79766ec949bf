/*
 * Tests FontGDI in two ways: by reading drawn text back from the back buffer, and by sending it
 * mode changes and watching its dxFont pointer.
 */
#include "engine/media/FontGDI.h"

#include "GraphicsFixture.h"
#include "engine/media/MemoryImageFile.h"

namespace {
class FontGDITest : public GraphicsFixture {
 protected:
  void SetUp() override { start(); }
};
}  // namespace

TEST_F(FontGDITest, DrawsWhiteTextWithItsAmpersandFromTheTopLeftCorner) {
  FontGDI font;
  gfx->clear(0xFF000000);
  font.drawText(8, 100, "%s", "A&B");
  bool ok = false;
  std::unique_ptr<MemoryImageFile> img(gfx->grabBackBuffer(&ok));
  ASSERT_TRUE(ok);
  // The bounds start inside out, so the first lit pixel sets them all; with nothing lit, maxX -
  // minX would be -800 and the width check would fail.
  int minX = 800, maxX = 0, minY = 600, maxY = 0, white = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      uint32_t p = img->pImageData[y * 800 + x];
      if ((p & 0xFFFFFF) == 0) continue;
      EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF) << "grey levels of white only";
      white += p == 0xFFFFFFFFu;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  EXPECT_GT(white, 10);
  EXPECT_GE(minX, 8);
  EXPECT_LE(minX, 9);
  EXPECT_GE(minY, 100);
  EXPECT_LE(maxY, 112);
  // Three glyphs side by side: an ampersand taken as a prefix would leave two.
  EXPECT_GT(maxX - minX, 18);
}

TEST_F(FontGDITest, LosingTheDeviceReleasesAndRecreatesTheFontOnly) {
  FontGDI font;
  ID3DXFont* first = font.dxFont;
  ASSERT_NE(first, nullptr);
  // Pausing alone keeps the same font object; only entering MODE_FROZEN releases it, and going
  // back to MODE_PAUSED already recreates it. The second round shows that a recreated font can be
  // released and rebuilt again.
  font.onOXAmodeChange(MODE_OK, MODE_PAUSED);
  font.onOXAmodeChange(MODE_PAUSED, MODE_OK);
  EXPECT_EQ(font.dxFont, first);
  for (int round = 0; round < 2; ++round) {
    font.onOXAmodeChange(MODE_PAUSED, MODE_FROZEN);
    EXPECT_EQ(font.dxFont, nullptr);
    font.drawText(0, 0, "%d", round);  // harmless while frozen
    font.onOXAmodeChange(MODE_FROZEN, MODE_PAUSED);
    EXPECT_NE(font.dxFont, nullptr);
  }
}
