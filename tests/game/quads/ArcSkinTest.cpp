#include "game/quads/ArcSkin.h"

#include "../../engine/media/TextureFixture.h"
#include "engine/core/Renderable.h"

namespace {

// A 64 x 64 pattern texture (every texel's colour names it) whose frame 0 is the 32 x 32 square
// from texel (16, 8): the cuts must follow the frame's place in the texture.
class ArcSkinTest : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    const std::string path = writeImage("panel.tga", 64, 64, pattern);
    writeText(path + ".ini", "[Skin 0]\nleft=16\ntop=8\nwidth=32\nheight=32\n");
    texture = std::make_unique<Texture>(path, 0);
  }
  Quad* source() { return frame(*texture, 0); }
  // The texel that the pixel at world (x, y) shows (the pattern's red and green), or (-1, -1)
  // for a pixel that was left black.
  static std::pair<int, int> texelAt(const MemoryImageFile& img, int x, int y) {
    const uint32_t p = at(img, 400 + x, 300 - y - 1);
    if (p == 0xFF000000u) return {-1, -1};
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)};
  }
  std::unique_ptr<Texture> texture;
};

}  // namespace

// Eight-unit borders on a 32 x 32 frame stretched to 200 x 100: the corners show their 8 x 8
// texels one to one, the edges stretch along their length only, and the frame's 16 x 16
// centre fills the 184 x 84 middle.
TEST_F(ArcSkinTest, BordersKeepTheirSizeAndTheCentreStretches) {
  ArcSkin skin(source());
  skin.setBorders(8, 8, 8, 8);
  EXPECT_EQ(skin.width, 32.0f) << "laid out at the frame's natural size first";
  EXPECT_EQ(skin.height, 32.0f);
  skin.build(200, 100);
  EXPECT_EQ(skin.width, 200.0f);
  EXPECT_EQ(skin.height, 100.0f);
  Renderable owner;
  owner.setSkin(&skin);
  owner.render();
  auto img = grab();
  // World x from -100 to 100 and y from -50 to 50; y here is the row's top edge downwards.
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const std::pair<int, int> topLeft{16 + i, 8 + j}, bottomRight{40 + i, 32 + j};
      const std::pair<int, int> topRight{40 + i, 8 + j}, bottomLeft{16 + i, 32 + j};
      EXPECT_EQ(texelAt(*img, -100 + i, 49 - j), topLeft) << i << "," << j;
      EXPECT_EQ(texelAt(*img, 92 + i, -43 - j), bottomRight) << i << "," << j;
      EXPECT_EQ(texelAt(*img, 92 + i, 49 - j), topRight) << i << "," << j;
      EXPECT_EQ(texelAt(*img, -100 + i, -43 - j), bottomLeft) << i << "," << j;
    }
  // The top edge keeps its eight rows but stretches across; the left edge the other way.
  for (int x = -92; x < 92; x += 7) {
    const auto [u, v] = texelAt(*img, x, 45);
    EXPECT_TRUE(u >= 24 && u < 40 && v == 12) << x << ": " << u << "," << v;
  }
  for (int y = -42; y < 42; y += 5) {
    const auto [u, v] = texelAt(*img, -97, y);
    EXPECT_TRUE(u == 19 && v >= 16 && v < 32) << y << ": " << u << "," << v;
  }
  // The centre stretches over 184 x 84: its first and last texels reach the middle's edges.
  EXPECT_EQ(texelAt(*img, -92, 41), (std::pair<int, int>{24, 16}));
  EXPECT_EQ(texelAt(*img, 91, -42), (std::pair<int, int>{39, 31}));
  EXPECT_EQ(texelAt(*img, 0, 0).first, 32);
  EXPECT_EQ(texelAt(*img, 100, 0), (std::pair<int, int>{-1, -1})) << "nothing beyond the size";
  EXPECT_EQ(texelAt(*img, 0, 50), (std::pair<int, int>{-1, -1}));
  owner.pSkin = nullptr;
}

// The hit test covers the built rectangle; a height of 0 keeps the frame's height; the
// owner's colour tints every band.
TEST_F(ArcSkinTest, SizeHitTestAndTint) {
  ArcSkin skin(source());
  skin.setBorders(8, 0, 0, 8);
  skin.build(120, 0);
  EXPECT_EQ(skin.width, 120.0f);
  EXPECT_EQ(skin.height, 32.0f);
  EXPECT_TRUE(skin.isPointInside(-60, -16, 0));
  EXPECT_TRUE(skin.isPointInside(59.9f, 15.9f, 0));
  EXPECT_FALSE(skin.isPointInside(60, 0, 0));
  EXPECT_FALSE(skin.isPointInside(0, 16, 0));
  EXPECT_FALSE(skin.isPointInside(-61, 0, 0));

  // Without top and bottom borders the whole height is the middle band, still sliced across.
  Renderable owner;
  owner.color = 0xFF00FF00;
  owner.setSkin(&skin);
  owner.render();
  auto img = grab();
  for (int y = -16; y < 16; y += 3) {
    EXPECT_EQ(at(*img, 400 - 60, 300 - y - 1), 0xFF000000u | uint32_t(8 + 15 - y) << 8) << y;
    EXPECT_EQ(at(*img, 400 + 59, 300 - y - 1), 0xFF000000u | uint32_t(8 + 15 - y) << 8) << y;
  }
  owner.pSkin = nullptr;
}
