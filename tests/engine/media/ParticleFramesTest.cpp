// The particle atlases of the generated data set cut each frame down to what it draws, about
// the centre of its 64-pixel cell: drawn where a particle is, turned, stretched and tinted as
// smoke and explosions are, with bilinear filtering, a cut frame lights exactly the pixels the
// whole cell lit, in the same colours. So does a frame drawn through the outline of its ink
// instead of its whole rectangle.
#include <cmath>
#include <cstdlib>
#include <string>

#include "TextureFixture.h"
#include "engine/core/Renderable.h"
#include "engine/media/QuadOutline.h"
#include "engine/media/TextureFlags.h"

namespace {

constexpr int CELL = 64;

class ParticleFramesTest : public TextureFixture {
 protected:
  // As the game draws: bilinear filtering, the 256 x 256 simulation.
  void SetUp() override {
    GraphicsSettings s = windowed();
    s.bBilinearFilter = true;
    startWith(s);
  }
  // The picture of one skin drawn through a particle-like owner on black; with capture, what
  // the device received.
  std::unique_ptr<MemoryImageFile> drawn(Skin* skin, IDirect3DDevice8::DebugCapture* capture = nullptr) {
    Renderable owner;
    owner.bSkipVisibility = true;
    owner.color = 0xFFFFA040;
    owner.position = Vector3(13.3f, -7.6f, 0);
    owner.rotation.z = 0.6f;
    owner.scale = Vector3(3.7f, 1.4f, 1);
    owner.updateXform();
    owner.setSkin(skin);
    gfx->clear(background_);
    gfx->dxDevice->debugCapture = capture;
    owner.render();
    gfx->dxDevice->debugCapture = nullptr;
    owner.setSkin(nullptr);
    return grab();
  }
  // A captured triangle's area on the screen, in clip-space units.
  static double triangleArea(const IDirect3DDevice8::DebugCapture::Corner* c) {
    const double ax = c[1].x / c[1].w - c[0].x / c[0].w, ay = c[1].y / c[1].w - c[0].y / c[0].w;
    const double bx = c[2].x / c[2].w - c[0].x / c[0].w, by = c[2].y / c[2].w - c[0].y / c[0].w;
    return std::fabs(ax * by - ay * bx) / 2;
  }
  uint32_t background_ = 0xFF000000u;
};

}  // namespace

TEST_F(ParticleFramesTest, CutFramesDrawTheWholeCellsPixels) {
  for (const char* file : {"gfx/smoke4.tga", "gfx/explosion4.tga"}) {
    Texture texture(std::string(BVM_DATA_TREE "/").append(file), 0);
    ASSERT_EQ(texture.skins.size(), 16u) << file;
    int cutArea = 0, lit = 0;
    for (size_t k = 0; k < texture.skins.size(); ++k) {
      SCOPED_TRACE(std::string(file) + " frame " + std::to_string(k));
      Quad* cut = frame(texture, int(k));
      const Rect r = cut->textureRect;
      // Centred where the cell's centre is, so the pivot stays where it was.
      const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      ASSERT_EQ((r.left + r.right) % 2, 0);
      ASSERT_EQ((r.top + r.bottom) % 2, 0);
      ASSERT_EQ(cx % CELL, CELL / 2);
      ASSERT_EQ(cy % CELL, CELL / 2);
      cutArea += r.width() * r.height();
      Quad whole;
      whole.pTexture = &texture;
      whole.setTextureRect(Rect{cx - CELL / 2, cy - CELL / 2, cy + CELL / 2, cx + CELL / 2});
      auto before = drawn(&whole);
      auto after = drawn(cut);
      int differing = 0, litHere = 0;
      for (int i = 0; i < before->width * before->height; ++i) {
        const uint32_t a = before->pImageData[i], b = after->pImageData[i];
        litHere += (a & 0xFFFFFF) != 0;
        differing += !near(a, b, 1);
      }
      EXPECT_EQ(differing, 0);
      lit += litHere;
    }
    EXPECT_GT(lit, 0) << file;
    // What the cut is for: well under the cells' fragments.
    EXPECT_LT(cutArea, 16 * CELL * CELL * 3 / 4) << file;
  }
}

TEST_F(ParticleFramesTest, OutlinedFramesDrawTheWholeFramesPixels) {
  for (const char* file : {"gfx/smoke4.tga", "gfx/explosion4.tga", "gfx/chick.tga", "gfx/godcorona1.tga"}) {
    Texture texture(std::string(BVM_DATA_TREE "/").append(file), 0);
    int outlined = 0;
    for (size_t k = 0; k < texture.skins.size(); ++k) {
      SCOPED_TRACE(std::string(file) + " frame " + std::to_string(k));
      Quad* fitted = frame(texture, int(k));
      if (fitted->outline.empty()) continue;
      ++outlined;
      Quad whole;
      whole.pTexture = &texture;
      whole.setTextureRect(fitted->textureRect);
      whole.origin = fitted->origin;
      ASSERT_TRUE(whole.outline.empty());
      auto before = drawn(&whole);
      IDirect3DDevice8::DebugCapture capture;
      auto after = drawn(fitted, &capture);
      // The outline's fan is what went to the device, not the rectangle.
      size_t corners = 0;
      for (const auto& d : capture.draws) corners += d.corners.size();
      EXPECT_EQ(corners, 3 * (fitted->outline.size() - 2));
      // The fan's triangles interpolate the texel coordinates along other edges than the
      // rectangle's two: where the picture's contrast is high a pixel may round a level or two
      // apart, never more, and the pixels lit are the same.
      int rounded = 0, differing = 0, lit = 0, litAfter = 0;
      for (int i = 0; i < before->width * before->height; ++i) {
        const uint32_t a = before->pImageData[i], b = after->pImageData[i];
        lit += (a & 0xFFFFFF) != 0;
        litAfter += (b & 0xFFFFFF) != 0;
        rounded += !near(a, b, 1);
        differing += !near(a, b, 3);
      }
      EXPECT_EQ(differing, 0);
      EXPECT_LE(rounded * 1000, lit);
      EXPECT_EQ(litAfter, lit);
      EXPECT_GT(lit, 0);
    }
    EXPECT_GT(outlined, 0) << file;
  }
}

// A soft particle's outline leaves out its faint rim as well: drawn over black and over a lit
// background, each frame differs from its whole rectangle by at most the rim's alpha in levels
// of a colour (and the fan's rounding), and the rim outline draws fewer fragments than the
// outline of every inked texel.
TEST_F(ParticleFramesTest, FaintRimLeavesOutOnlyWhatBlendingBarelyShows) {
  const int tolerance = int(FAINT_RIM_ALPHA) + 3;
  for (const char* file : {"gfx/smoke4.tga", "gfx/explosion4.tga"}) {
    Texture exact(std::string(BVM_DATA_TREE "/").append(file), 0);
    Texture rim(std::string(BVM_DATA_TREE "/").append(file), TEXTURE_FAINT_RIM);
    ASSERT_EQ(rim.skins.size(), exact.skins.size()) << file;
    double exactArea = 0, rimArea = 0;
    int overRim = 0;
    for (size_t k = 0; k < rim.skins.size(); ++k) {
      SCOPED_TRACE(std::string(file) + " frame " + std::to_string(k));
      Quad* fitted = frame(rim, int(k));
      Quad whole;
      whole.pTexture = &rim;
      whole.setTextureRect(fitted->textureRect);
      whole.origin = fitted->origin;
      for (uint32_t background : {0xFF000000u, 0xFF6080A0u}) {
        background_ = background;
        auto before = drawn(&whole);
        auto after = drawn(fitted);
        for (int i = 0; i < before->width * before->height; ++i)
          overRim += !near(before->pImageData[i], after->pImageData[i], tolerance);
      }
      IDirect3DDevice8::DebugCapture capture;
      background_ = 0xFF000000u;
      drawn(fitted, &capture);
      for (const auto& d : capture.draws)
        for (size_t c = 0; c + 2 < d.corners.size(); c += 3) rimArea += triangleArea(&d.corners[c]);
      capture = {};
      drawn(frame(exact, int(k)), &capture);
      for (const auto& d : capture.draws)
        for (size_t c = 0; c + 2 < d.corners.size(); c += 3) exactArea += triangleArea(&d.corners[c]);
    }
    EXPECT_EQ(overRim, 0) << file;
    EXPECT_LT(rimArea, exactArea * 0.97) << file;
  }
  background_ = 0xFF000000u;
}
