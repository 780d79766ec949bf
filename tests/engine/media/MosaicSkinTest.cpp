#include "engine/media/MosaicSkin.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "TextureFixture.h"
#include "engine/core/Renderable.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Quad.h"

namespace {

// Under the 256 x 256 simulation every texture is one tile of at most 256 x 256 texels, so
// images of a few hundred pixels already become mosaics.
class MosaicSkinTest : public TextureFixture {
 protected:
  void SetUp() override {
    GraphicsSettings s = unlimited();
    s.bSimulate256x256TextureHW = true;
    startWith(s);
  }
  // Every pixel different for images up to 1024 x 1024, opaque.
  static uint32_t unique(int x, int y) { return 0xFF000000u | uint32_t(x) << 10 | uint32_t(y); }
  static MosaicSkin* mosaic(Texture& t, int i) { return static_cast<MosaicSkin*>(t.skins.at(size_t(i))); }
  static std::vector<Texture*> tiles(Texture& t) {
    std::vector<Texture*> out;
    for (OxaBase* c = t.pSubTextures->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      out.push_back(static_cast<Texture*>(c));
    return out;
  }
  static std::vector<int> edges(const Quad* q) {
    const Rect& r = q->textureRect;
    return {r.left, r.top, r.bottom, r.right};
  }
  uint32_t texel(Texture* t, int x, int y) {
    D3DLOCKED_RECT lr;
    EXPECT_EQ(t->dxTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t v = static_cast<const uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x];
    t->dxTexture->UnlockRect(0);
    return v;
  }
  // Pixels of the back buffer over [x0, x0 + w) x [y0, y0 + h) that differ from want(x, y)
  // of the picture; the first one is reported.
  int mismatches(const MemoryImageFile& img, int x0, int y0, int w, int h,
                 const std::function<uint32_t(int, int)>& want) {
    int bad = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(img, x0 + x, y0 + y) != want(x, y) && bad++ == 0)
          ADD_FAILURE() << "picture pixel " << x << "," << y << ": " << std::hex << at(img, x0 + x, y0 + y)
                        << " instead of " << want(x, y);
    return bad;
  }
};

}  // namespace

TEST_F(MosaicSkinTest, ImagesLargerThanTheTextureAreCutIntoTilesWithBordersAlongSplitAxes) {
  struct Case {
    int w, h, flags;
    const char* axisLine;
    int realW, realH, tiles, ncols, nrows;
    std::vector<int> rowWidths, columnHeights;
  } cases[] = {
      {600, 300, 0, "Mosaic axis: X Y\r\n", 256, 256, 6, 3, 2, {254, 254, 92}, {254, 46}},
      {300, 200, 0, "Mosaic axis: X \r\n", 256, 256, 2, 2, 1, {254, 46}, {200}},
      {100, 400, 0, "Mosaic axis:  Y\r\n", 256, 256, 2, 1, 2, {100}, {254, 146}},
      // The tiles keep their parent's larger size under the simulation.
      {600, 100, TEXTURE_LARGE, "Mosaic axis: X \r\n", 512, 256, 2, 2, 1, {510, 90}, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    std::string path = writeImage("m.tga", c.w, c.h, unique);
    Texture t(path, c.flags);
    EXPECT_TRUE(logHas("Texture::Texture(): " + std::string(c.axisLine)));
    EXPECT_TRUE(logHas(formatString("Texture::Texture(): Created %d subTextures.", c.tiles)));
    std::vector<Texture*> subs = tiles(t);
    ASSERT_EQ(int(subs.size()), c.tiles);
    for (Texture* s : subs) {
      EXPECT_EQ(s->realWidth, c.realW);
      EXPECT_EQ(s->realHeight, c.realH);
      EXPECT_TRUE(s->bAlpha);
    }
    ASSERT_EQ(t.skins.size(), 1u);
    MosaicSkin* m = mosaic(t, 0);
    EXPECT_EQ(m->getRuntimeClass(), Skin::staticRuntimeClass());
    ASSERT_EQ(m->ncols, c.ncols);
    ASSERT_EQ(m->nrows, c.nrows);
    EXPECT_EQ(m->count, c.ncols * c.nrows);
    EXPECT_EQ(m->vertexBuffer.vertices, 4 * m->count);
    for (int i = 0; i < m->ncols; ++i) EXPECT_EQ(m->parts[size_t(i)]->width, c.rowWidths[size_t(i)]) << i;
    for (int j = 0; j < m->nrows; ++j)
      EXPECT_EQ(m->parts[size_t(j * m->ncols)]->height, c.columnHeights[size_t(j)]) << j;
    EXPECT_EQ(m->width, c.w);
    EXPECT_EQ(m->height, c.h);
    // Each part is a frame of its tile, after the tile's own whole-texture frame; the tiles
    // run row by row, so part k of a whole-image frame is on tile k.
    for (int k = 0; k < m->count; ++k) {
      EXPECT_EQ(m->parts[size_t(k)]->getTexture(), subs[size_t(k)]) << k;
      ASSERT_EQ(subs[size_t(k)]->skins.size(), 2u) << k;
      EXPECT_EQ(subs[size_t(k)]->skins[1], m->parts[size_t(k)]) << k;
    }
  }
}

// Image column x0 + k of a tile is texture column k + 1 along a split axis; the border
// columns hold the neighbouring tile's pixels, or repeat the image's edge, and so do the
// corners that lie beyond the image on both axes.
TEST_F(MosaicSkinTest, TilesHoldTheirPixelsOffsetByTheBorderAndRepeatTheImageEdges) {
  std::string path = writeImage("m.tga", 600, 300, unique);
  Texture t(path, 0);
  std::vector<Texture*> subs = tiles(t);
  ASSERT_EQ(subs.size(), 6u);
  struct Case {
    int tile, x, y, imageX, imageY;
  } cases[] = {
      {0, 1, 1, 0, 0},       {0, 0, 1, 0, 0},       {0, 1, 0, 0, 0},     {0, 0, 0, 0, 0},
      {0, 0, 200, 0, 199},   {0, 100, 0, 99, 0},    {0, 254, 254, 253, 253},
      {0, 255, 255, 254, 254},  // borders towards tiles 1 and 3 hold their first pixels
      {1, 0, 10, 253, 9},    {1, 1, 10, 254, 9},    {1, 255, 0, 508, 0}, {1, 100, 0, 99 + 254, 0},
      {2, 92, 10, 599, 9},   {2, 93, 10, 599, 9},   {2, 93, 0, 599, 0},  {2, 0, 0, 507, 0},
      {3, 0, 0, 0, 253},     {3, 1, 1, 0, 254},     {3, 1, 46, 0, 299},  {3, 1, 47, 0, 299},
      {3, 0, 47, 0, 299},    {4, 0, 47, 253, 299},  {5, 92, 46, 599, 299}, {5, 93, 47, 599, 299},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texel(subs[size_t(c.tile)], c.x, c.y), unique(c.imageX, c.imageY))
        << "tile " << c.tile << " texel " << c.x << "," << c.y;
  // Past the last border nothing was copied.
  EXPECT_EQ(texel(subs[5], 94, 47), 0u);
  EXPECT_EQ(texel(subs[5], 93, 48), 0u);
  EXPECT_EQ(texel(subs[2], 94, 0), 0u);
}

TEST_F(MosaicSkinTest, SideFileFramesBecomeMosaicsOfTheTilesTheyCoverInFrameOrder) {
  std::string path = writeImage("sheet.tga", 300, 200, unique);
  writeText(path + ".ini",
            "[Skin 0]\nleft=250\ntop=3\nwidth=10\nheight=5\n"
            "[Skin 1]\nleft=10\ntop=20\nwidth=7\nheight=30\norigin_adjust_x=2\norigin_adjust_y=3\n"
            "[Skin 2]\nleft=254\ntop=0\nwidth=46\nheight=200\n");
  Texture t(path, 0);
  ASSERT_EQ(t.skins.size(), 3u);
  std::vector<Texture*> subs = tiles(t);
  ASSERT_EQ(subs.size(), 2u);

  MosaicSkin* across = mosaic(t, 0);
  ASSERT_EQ(across->count, 2);
  EXPECT_EQ(across->nrows, 1);
  EXPECT_EQ(edges(across->parts[0]), (std::vector<int>{251, 3, 8, 255}));
  EXPECT_EQ(edges(across->parts[1]), (std::vector<int>{1, 3, 8, 7}));
  EXPECT_EQ(across->parts[0]->getTexture(), subs[0]);
  EXPECT_EQ(across->parts[1]->getTexture(), subs[1]);
  EXPECT_EQ(across->parts[0]->width, 4);
  EXPECT_EQ(across->parts[1]->width, 6);
  EXPECT_EQ(across->width, 10);
  EXPECT_EQ(across->height, 5);
  EXPECT_EQ(across->origin, Vector3(0, 0.5f, 0));  // odd height, as for any frame
  // Side by side in one buffer: part 0 from x -5 to -1, part 1 from -1 to 5.
  const Vertex* v = across->vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[0].x, -5);
  EXPECT_FLOAT_EQ(v[0].y, 2.5f);
  EXPECT_FLOAT_EQ(v[0].u, 251.0f / 256);
  EXPECT_FLOAT_EQ(v[3].x, -1);
  EXPECT_FLOAT_EQ(v[3].y, -2.5f);
  EXPECT_FLOAT_EQ(v[3].v, 8.0f / 256);
  EXPECT_FLOAT_EQ(v[4].x, -1);
  EXPECT_FLOAT_EQ(v[4].u, 1.0f / 256);
  EXPECT_FLOAT_EQ(v[7].x, 5);

  MosaicSkin* inside = mosaic(t, 1);
  EXPECT_EQ(inside->count, 1);
  EXPECT_EQ(edges(inside->parts[0]), (std::vector<int>{11, 20, 50, 18}));
  EXPECT_EQ(inside->origin, Vector3(-2.5f, 3, 0));
  MosaicSkin* lastTile = mosaic(t, 2);  // starts exactly on the second tile
  EXPECT_EQ(lastTile->count, 1);
  EXPECT_EQ(lastTile->parts[0]->getTexture(), subs[1]);
  EXPECT_EQ(edges(lastTile->parts[0]), (std::vector<int>{1, 0, 200, 47}));
  // Tile 0 carries its whole-texture frame and the parts of frames 0 and 1; tile 1 those of 0 and 2.
  EXPECT_EQ(subs[0]->skins.size(), 3u);
  EXPECT_EQ(subs[1]->skins.size(), 3u);

  // Drawn where an owner puts it, in the owner's colour: frame 0 at (0, 0) covers pixels
  // 395..404 and rows 298..302 (odd height: moved down half a unit onto whole pixels).
  across->drawAt(0, 0, 0, 0xFFFFFFFF);
  inside->drawAt(-200, 0, 0, 0xFF0000FF);
  auto img = grab();
  EXPECT_EQ(mismatches(*img, 395, 298, 10, 5, [](int x, int y) { return unique(250 + x, 3 + y); }), 0);
  EXPECT_EQ(at(*img, 394, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 405, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 400, 297), 0xFF000000u);
  EXPECT_EQ(at(*img, 400, 303), 0xFF000000u);
  // Frame 1 of 7 x 30 at (-200, 0): origin adjustments 2 right and 3 down.
  EXPECT_EQ(mismatches(*img, 199, 288, 7, 30, [](int x, int y) { return unique(10 + x, 20 + y) & 0xFF0000FF; }), 0);
  EXPECT_EQ(at(*img, 198, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 206, 300), 0xFF000000u);
}

// The whole 600 x 300 picture over six tiles, drawn at the centre: every pixel in place, no
// seam, nothing around it; aligned and hit-tested on its total size like any frame.
TEST_F(MosaicSkinTest, AWholeMosaicFrameDrawsSeamlesslyAndAlignsAndHitsOnItsTotalSize) {
  std::string path = writeImage("big.tga", 600, 300, unique);
  Texture t(path, 0);
  MosaicSkin* m = mosaic(t, 0);
  ASSERT_EQ(m->count, 6);
  m->drawAt(0, 0, 0, 0xFFFFFFFF);
  auto img = grab();
  EXPECT_EQ(mismatches(*img, 100, 150, 600, 300, unique), 0);
  for (int x : {99, 700}) EXPECT_EQ(at(*img, x, 300), 0xFF000000u) << x;
  for (int y : {149, 450}) EXPECT_EQ(at(*img, 400, y), 0xFF000000u) << y;

  // Bottom-left corner on the position (-300, -250): the picture spans pixels 100..699 and
  // rows 250..549 of the screen.
  m->setAlignment(1);
  EXPECT_EQ(m->origin, Vector3(-300, -150, 0));
  EXPECT_EQ(m->getHalfSize(), Vector3(300, 150, 0));
  gfx->clear(0xFF000000);
  Renderable owner;
  owner.bHasInvXform = true;
  owner.setSkin(m);
  owner.setPosition(-300, -250, 0);
  owner.render();
  img = grab();
  EXPECT_EQ(mismatches(*img, 100, 250, 600, 300, unique), 0);
  EXPECT_EQ(at(*img, 100, 249), 0xFF000000u);
  EXPECT_EQ(at(*img, 400, 550), 0xFF000000u);
  EXPECT_FLOAT_EQ(owner.boundingRadius, std::sqrt(300.0f * 300 + 150.0f * 150));
  EXPECT_TRUE(owner.isPointInside(Vector3(-300, -250, 0)));
  EXPECT_TRUE(owner.isPointInside(Vector3(299.5f, 49.5f, 0)));
  EXPECT_FALSE(owner.isPointInside(Vector3(300, 0, 0)));
  EXPECT_FALSE(owner.isPointInside(Vector3(0, 50, 0)));
  EXPECT_FALSE(owner.isPointInside(Vector3(-300.5f, -200, 0)));
}

// With bilinear filtering a tile's edge texel is blended with the one beyond it: the borders
// (and their corners) must hold the picture, or seams and the outline fade towards
// transparent black. A flat picture drawn off the pixel grid must stay flat everywhere.
TEST_F(MosaicSkinTest, BilinearFilteringShowsNoSeamsOrDarkEdges) {
  TearDown();
  GraphicsSettings s = unlimited();
  s.bSimulate256x256TextureHW = true;
  s.bBilinearFilter = true;
  startWith(s);
  const uint32_t flat = 0xFF80C040;
  std::string path = writeImage("flat.tga", 600, 300, [&](int, int) { return flat; });
  Texture t(path, 0);
  // A quarter off the grid one way or the other: each corner of the picture and of every
  // tile is blended with what lies beyond it for one of these.
  for (float dx : {0.25f, 0.75f})
    for (float dy : {0.25f, 0.75f}) {
      SCOPED_TRACE(testing::Message() << "offset " << dx << "," << dy);
      gfx->clear(0xFF000000);
      mosaic(t, 0)->drawAt(dx, dy, 0, 0xFFFFFFFF);
      auto img = grab();
      int covered = 0, wrong = 0;
      for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
          const uint32_t p = at(*img, x, y);
          if (p == 0xFF000000u) continue;
          ++covered;
          if (!near(p, flat, 1) && wrong++ == 0) ADD_FAILURE() << x << "," << y << ": " << std::hex << p;
        }
      EXPECT_EQ(covered, 600 * 300);
      EXPECT_EQ(wrong, 0);
    }
}

// A mosaic made a few tiles a call (a late picture on the start screen) ends as the one made at
// once: the same tiles in the same order holding the same texels, the same frames over them;
// it says it is whole only after its last tile, and a picture of one texture is whole at once.
TEST_F(MosaicSkinTest, MadeInPartsItEndsAsTheMosaicMadeAtOnce) {
  std::string path = writeImage("parts.tga", 600, 300, unique);
  writeText(path + ".ini",
            "[Skin 0]\nleft=0\ntop=0\nwidth=600\nheight=300\n"
            "[Skin 1]\nleft=250\ntop=200\nwidth=300\nheight=90\norigin_adjust_x=2\n");
  Texture whole(path, 0);
  struct Case {
    int tilesPerCall, calls;
  };
  for (const Case& c : {Case{1, 6}, Case{2, 3}, Case{4, 2}, Case{6, 1}, Case{100, 1}}) {
    SCOPED_TRACE(testing::Message() << c.tilesPerCall << " a call");
    Texture parts(path, 0, true);
    int calls = 0;
    bool bWhole = false;
    while (!bWhole && calls < 10) {
      bWhole = parts.makePart(c.tilesPerCall);
      ++calls;
      if (!bWhole) {
        EXPECT_EQ(int(tiles(parts).size()), calls * c.tilesPerCall);
      }
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(parts.makePart(1)) << "whole stays whole";
    const std::vector<Texture*> want = tiles(whole), got = tiles(parts);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{254, 1}, std::pair{255, 255},
                                 std::pair{128, 47}, std::pair{100, 200}})
        EXPECT_EQ(texel(got[i], x, y), texel(want[i], x, y)) << "tile " << i << " at " << x << "," << y;
    ASSERT_EQ(parts.skins.size(), whole.skins.size());
    for (size_t f = 0; f < parts.skins.size(); ++f) {
      MosaicSkin* a = mosaic(parts, int(f));
      MosaicSkin* b = mosaic(whole, int(f));
      ASSERT_EQ(a->count, b->count) << "frame " << f;
      EXPECT_EQ(a->ncols, b->ncols);
      EXPECT_EQ(a->origin, b->origin);
      for (int p = 0; p < a->count; ++p) {
        EXPECT_EQ(edges(a->parts[size_t(p)]), edges(b->parts[size_t(p)])) << "frame " << f << " part " << p;
        const auto tileIndex = [](const std::vector<Texture*>& ts, const Texture* t) {
          return std::find(ts.begin(), ts.end(), t) - ts.begin();
        };
        EXPECT_EQ(tileIndex(got, a->parts[size_t(p)]->getTexture()), tileIndex(want, b->parts[size_t(p)]->getTexture()));
      }
    }
  }
  // One texture's worth: nothing waits for a part.
  std::string small = writeImage("small.tga", 200, 100, unique);
  Texture one(small, 0, true);
  EXPECT_TRUE(tiles(one).empty());
  EXPECT_TRUE(one.makePart(1));
  EXPECT_EQ(texel(&one, 199, 99), unique(199, 99));
}
