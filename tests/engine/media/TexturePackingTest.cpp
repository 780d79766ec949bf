// Pictures under the 256 x 256 simulation, with the device packing their textures and without:
// the same pixels on screen, a mosaic's tiles drawn in one GL draw when packed, and no texture
// keeping a system-memory copy of its texels once loaded.
#include <vector>

#include "TextureFixture.h"
#include "engine/media/MosaicSkin.h"

namespace {

class TexturePackingTest : public TextureFixture {
 protected:
  void SetUp() override {
    GraphicsSettings s = unlimited();
    s.bSimulate256x256TextureHW = true;
    s.bBilinearFilter = true;
    startWith(s);
  }
  static std::vector<Texture*> tiles(Texture& t) {
    std::vector<Texture*> out;
    for (OxaBase* c = t.pSubTextures->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      out.push_back(static_cast<Texture*>(c));
    return out;
  }
  // Smooth enough for filtering to mix neighbours, every pixel different, alpha varied.
  static uint32_t picture(int x, int y) {
    return uint32_t(0x80 + (x * 7 + y) % 128) << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
           uint32_t((x + y) & 0xFF);
  }
};

}  // namespace

// A 600 x 300 picture (six tiles) and a small sprite, drawn between whole pixels and shrunk so
// that filtering reads across the tiles' borders: the packed textures give the very pixels the
// textures alone give, in one GL draw for the six tiles and the sprite instead of seven.
TEST_F(TexturePackingTest, PackedTilesAndSpritesDrawAsAloneInOneBatch) {
  const std::string big = writeImage("big.tga", 600, 300, picture);
  const std::string small = writeImage("small.tga", 40, 30, picture);
  std::unique_ptr<MemoryImageFile> shots[2];
  uint64_t batches[2];
  for (int packed = 0; packed < 2; ++packed) {
    gfx->dxDevice->packTextures = packed == 1;
    Texture mosaic(big, 0), sprite(small, 0);
    ASSERT_EQ(tiles(mosaic).size(), 6u);
    for (Texture* tile : tiles(mosaic)) EXPECT_EQ(tile->dxTexture->debugPacked(), packed == 1);
    EXPECT_EQ(sprite.dxTexture->debugPacked(), packed == 1);
    gfx->clear(0xFF102030);
    gfx->dxDevice->flushBatch();
    const uint64_t before = gfx->dxDevice->debugBatchesDrawn;
    MosaicSkin* m = static_cast<MosaicSkin*>(mosaic.skins.at(0));
    // Somewhat further than the screen's plane: a little smaller than pixel for texel.
    m->drawAt(10.3f, -4.6f, 37.0f, 0xFFFFFFFF);
    sprite.skins.at(0)->drawAt(-250.4f, 200.7f, 0, 0xFFFFFFFF);
    gfx->dxDevice->flushBatch();
    batches[packed] = gfx->dxDevice->debugBatchesDrawn - before;
    shots[packed] = grab();
  }
  EXPECT_EQ(batches[0], 7u) << "a GL draw a texture";
  EXPECT_EQ(batches[1], 1u) << "one for all";
  int differing = 0;
  for (int y = 0; y < shots[0]->height; ++y)
    for (int x = 0; x < shots[0]->width; ++x)
      if (at(*shots[0], x, y) != at(*shots[1], x, y) && differing++ < 3)
        ADD_FAILURE() << x << "," << y << ": " << std::hex << at(*shots[1], x, y) << " packed, " << at(*shots[0], x, y)
                      << " alone";
  EXPECT_EQ(differing, 0);
}

// Loaded pictures go up to the device at once and keep no copy of their texels in memory,
// packed or not: every tile of a mosaic and a small picture in its 256 x 256 texture.
TEST_F(TexturePackingTest, LoadedTexturesKeepNoCopyOfTheirTexels) {
  const std::string big = writeImage("big.tga", 600, 300, picture);
  const std::string small = writeImage("small.tga", 40, 30, picture);
  for (bool pack : {false, true}) {
    SCOPED_TRACE(pack ? "packed" : "alone");
    gfx->dxDevice->packTextures = pack;
    Texture mosaic(big, 0), sprite(small, 0);
    for (Texture* tile : tiles(mosaic)) EXPECT_FALSE(tile->dxTexture->debugHoldsCopy());
    EXPECT_FALSE(sprite.dxTexture->debugHoldsCopy());
    // The texels are still there to read: a lock brings them back.
    D3DLOCKED_RECT lr;
    ASSERT_EQ(sprite.dxTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* texels = static_cast<const uint32_t*>(lr.pBits);
    EXPECT_EQ(texels[5 * (lr.Pitch / 4) + 7], picture(7, 5));
    EXPECT_EQ(texels[29 * (lr.Pitch / 4) + 39], picture(39, 29));
    EXPECT_EQ(texels[30 * (lr.Pitch / 4) + 40], 0u) << "past the picture: transparent black";
    sprite.dxTexture->UnlockRect(0);
  }
}
