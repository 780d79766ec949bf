/*
 * Loads textures from TGA pictures written by the fixture, with or without a side file that cuts
 * them into frames, and compares sizes, frame origins, single texels and pixels on the back
 * buffer. Two routes lead to the result: texel() reads the texture's own memory through a lock,
 * while drawFrame() followed by grab() goes through the device and the camera. Textures find their
 * files through engine->pFileManager, so tests that need archive reading or writing put a manager
 * of their own there before constructing a texture and set the fixture's one back at the end. The
 * death tests feed in broken side data and expect the process to stop with a given message.
 */
#include "engine/media/Texture.h"

#include <cstring>

#include "TextureFixture.h"
#include "engine/core/ArchiveFixture.h"
#include "engine/core/DataStream.h"
#include "engine/media/Quad.h"
#include "platform/d3dx/D3DX8Math.h"

namespace {

// Adds the two ways of looking at a texture to the fixture. SetUp has already started graphics
// without a size limit and with point sampling, which is what lets the tests below compare pixels
// exactly.
class TextureTest : public TextureFixture {
 protected:
  // Draws a frame as its owner would at world (x, y): the origin lands on that point.
  void drawFrame(Quad* q, float x, float y, uint32_t color = 0xFFFFFFFF) {
    // The order matters: adjustXform() puts the frame's own offset into the matrix first, and the
    // world position is then added to the translation row. Assigning _41 and _42 instead would
    // lose the origin, and odd-sized frames would land between pixels.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    q->adjustXform(&m);
    m._41 += x;
    m._42 += y;
    gfx->dxDevice->SetTransform(D3DTS_WORLD, &m);
    q->drawWithColor(color);
  }
  // Reads one texel of level 0 as ARGB, in texture coordinates and not in source pixels: the two
  // differ once a texture has been halved.
  uint32_t texel(Texture& t, int x, int y) {
    D3DLOCKED_RECT lr;
    EXPECT_EQ(t.dxTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Pitch counts bytes and a texel has four, so the row step in 32-bit units is Pitch / 4; it
    // need not equal the texture's width.
    uint32_t v = static_cast<const uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x];
    t.dxTexture->UnlockRect(0);
    return v;
  }
};

}  // namespace

// Each side is rounded up to a power of two on its own, 300 to 512 and 200 to 256. The single
// frame keeps the picture's size and its texture coordinates end where the picture ends, at
// 300/512 and 200/256, so the padding is not drawn.
TEST_F(TextureTest, ImageWithoutSideFileIsOneFrameOnAPowerOfTwoTexture) {
  std::string path = writeImage("wide.tga", 300, 200, pattern);
  Texture t(path, 0);
  EXPECT_EQ(t.requestedWidth, 300);
  EXPECT_EQ(t.requestedHeight, 200);
  EXPECT_EQ(t.realWidth, 512);
  EXPECT_EQ(t.realHeight, 256);
  EXPECT_EQ(t.width, 512);
  EXPECT_EQ(t.scaleFactor, 1);
  // Alpha is on although the flags are 0 and every pixel of the pattern is opaque.
  EXPECT_TRUE(t.bAlpha);
  ASSERT_EQ(t.skins.size(), 1u);
  Quad* q = frame(t, 0);
  EXPECT_EQ(q->getTexture(), &t);
  EXPECT_FLOAT_EQ(q->uLeft, 0);
  EXPECT_FLOAT_EQ(q->uRight, 300.0f / 512);
  EXPECT_FLOAT_EQ(q->vBottom, 200.0f / 256);
  EXPECT_EQ(q->width, 300);
  EXPECT_EQ(q->height, 200);
  EXPECT_EQ(q->origin, Vector3(0, 0, 0));
  // The list of sub-textures is there as a child even for a picture that fits into one texture.
  EXPECT_EQ(t.getLastChild(), t.pSubTextures);
  EXPECT_TRUE(logHas("Texture::Texture(): Loading texture '" + path + "'..."));
  EXPECT_TRUE(logHas("Texture::createEmptyTexture():  Requesting texture: 300x200, format D3DFMT_A8R8G8B8."));
  EXPECT_TRUE(logHas("Texture::createEmptyTexture():  Note! Texture has been resized to 512x256."));

}

// Every pixel of the image comes back on screen where its one frame is drawn, upright.
TEST_F(TextureTest, WholeImageFrameDrawsEveryPixelUpright) {
  std::string path = writeImage("small.tga", 40, 20, pattern);
  Texture t(path, 0);
  EXPECT_EQ(t.realWidth, 64);
  drawFrame(frame(t, 0), 0, 0);
  auto img = grab();
  // A frame is centred on its world point: 40 x 20 around pixel (400, 300) covers columns 380..419
  // and rows 290..309. The four checks after the loop look one pixel beyond each edge.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(at(*img, 380 + x, 290 + y), pattern(x, y)) << x << "," << y;
  EXPECT_EQ(at(*img, 379, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 420, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 400, 289), 0xFF000000u);
  EXPECT_EQ(at(*img, 400, 310), 0xFF000000u);
}

// An odd width shifts the origin by -0.5 in x and an odd height by +0.5 in y, which keeps the
// texels on whole pixels. The adjustments come on top, x negated and y as written: width 7 with
// adjustments 2 and 3 gives (-2.5, 3).
TEST_F(TextureTest, SideFileFramesWithOddSizesAndOriginAdjustments) {
  std::string path = writeImage("sheet.tga", 32, 16, pattern);
  writeText(path + ".ini",
            "[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=8\r\nheight=4\r\n"
            "[Skin 1]\r\nleft=8\r\ntop=2\r\nwidth=7\r\nheight=4\r\n"
            "[Skin 2]\r\nleft=20\r\ntop=5\r\nwidth=7\r\nheight=4\r\norigin_adjust_x=2\r\norigin_adjust_y=3\r\n"
            "[Skin 3]\r\nleft=1\r\ntop=9\r\nwidth=6\r\nheight=7\r\n");
  Texture t(path, 0);
  ASSERT_EQ(t.skins.size(), 4u);
  EXPECT_TRUE(logHas("Texture::loadSkins(): Texture contains 4 sections."));
  EXPECT_EQ(frame(t, 0)->origin, Vector3(0, 0, 0));
  EXPECT_EQ(frame(t, 1)->origin, Vector3(-0.5f, 0, 0));
  EXPECT_EQ(frame(t, 2)->origin, Vector3(-2.5f, 3, 0));
  EXPECT_EQ(frame(t, 3)->origin, Vector3(0, 0.5f, 0));
  Rect r = frame(t, 2)->textureRect;
  // Right and bottom are exclusive, 20 + 7 = 27 and 5 + 4 = 9. The values are listed in the order
  // left, top, bottom, right, the order in which Rect is also initialised below.
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.bottom, r.right}), (std::vector<int>{20, 5, 9, 27}));
  EXPECT_EQ(frame(t, 2)->width, 7);
  EXPECT_EQ(frame(t, 2)->height, 4);

  // Frame 1 (7 wide) stood at world (0, 0): its half-unit origin puts it on whole pixels,
  // columns 397..403 and rows 298..301 showing source pixels (8..14, 2..5).
  drawFrame(frame(t, 1), 0, 0);
  // Frame 2 at (100, 0): the adjustments move the picture 2 right and 3 down.
  drawFrame(frame(t, 2), 100, 0);
  auto img = grab();
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(at(*img, 397 + i, 298 + j), pattern(8 + i, 2 + j)) << i << "," << j;
      // Unadjusted, this frame would start at column 497 and row 298; 2 right and 3 down make it
      // 499 and 301.
      EXPECT_EQ(at(*img, 499 + i, 301 + j), pattern(20 + i, 5 + j)) << i << "," << j;
    }
  EXPECT_EQ(at(*img, 396, 299), 0xFF000000u);
  EXPECT_EQ(at(*img, 404, 299), 0xFF000000u);
  EXPECT_EQ(at(*img, 498, 302), 0xFF000000u);
  EXPECT_EQ(at(*img, 503, 300), 0xFF000000u);
}

TEST_F(TextureTest, TooLargeImageWithHalveFlagIsHalvedUnderTheSimulatedLimit) {
  // SetUp has already started graphics without the limit, and the simulation is chosen by the
  // settings given at the start, so everything is taken down and started again.
  TearDown();
  GraphicsSettings s = unlimited();
  s.bSimulate256x256TextureHW = true;
  startWith(s);
  ASSERT_TRUE(gfx->bSimulate256x256TextureHW);
  // Left half red, right half blue, a green row at the top.
  std::string path = writeImage("big.tga", 300, 200, [](int x, int y) {
    return y < 2 ? 0xFF00FF00u : x < 150 ? 0xFFFF0000u : 0xFF0000FFu;
  });
  writeText(path + ".ini", "[Skin 0]\nleft=0\ntop=0\nwidth=300\nheight=200\n");
  Texture t(path, TEXTURE_HALVE);
  // 300 exceeds 256, so the picture is stored as 150 x 100 in a 256 x 256 texture. Width and
  // height are the real size times scaleFactor, 512, and so stay in source pixels.
  EXPECT_EQ(t.realWidth, 256);
  EXPECT_EQ(t.realHeight, 256);
  EXPECT_EQ(t.scaleFactor, 2);
  EXPECT_EQ(t.width, 512);
  EXPECT_EQ(t.height, 512);
  Quad* q = frame(t, 0);
  EXPECT_EQ(q->width, 300);  // world units stay source pixels
  EXPECT_EQ(q->height, 200);
  // Halving averages quarters of each channel, so full intensity comes out as 0xFC.
  EXPECT_EQ(texel(t, 10, 10), 0xFCFC0000u);
  EXPECT_EQ(texel(t, 140, 10), 0xFC0000FCu);
  // Source rows 0 and 1, both green, average into texel row 0 without mixing in the colour below.
  EXPECT_EQ(texel(t, 10, 0), 0xFC00FC00u);
  EXPECT_EQ(texel(t, 150, 10), 0u);  // outside the halved 150 x 100 picture

  // Drawn 300 x 200 units large: two screen pixels per texel; 0xFC blended over black.
  drawFrame(q, 0, 0);
  auto img = grab();
  // The halved alpha is 0xFC as well, so a channel shows as 252 * 252 / 255 = 249, which is 0xF9.
  // The picture covers columns 250..549 and rows 200..399.
  EXPECT_TRUE(near(at(*img, 260, 250), 0xFFF90000u, 1)) << std::hex << at(*img, 260, 250);
  EXPECT_TRUE(near(at(*img, 540, 250), 0xFF0000F9u, 1)) << std::hex << at(*img, 540, 250);
  EXPECT_TRUE(near(at(*img, 549, 201), 0xFF00F900u, 1)) << std::hex << at(*img, 549, 201);
  // Row 202 is the first one of texel row 1: the green ends after exactly two screen rows.
  EXPECT_TRUE(near(at(*img, 250, 202), 0xFFF90000u, 1)) << std::hex << at(*img, 250, 202);
  EXPECT_TRUE(near(at(*img, 300, 399), 0xFFF90000u, 1)) << std::hex << at(*img, 300, 399);
  EXPECT_EQ(at(*img, 300, 400), 0xFF000000u);
  EXPECT_EQ(at(*img, 550, 250), 0xFF000000u);
}

TEST_F(TextureTest, SimulatedHardwareSizes) {
  TearDown();
  GraphicsSettings s = unlimited();
  s.bSimulate256x256TextureHW = true;
  startWith(s);
  struct Case {
    int w, h, flags, realW, realH;
  } cases[] = {
      {16, 16, 0, 256, 256}, {300, 40, 0, 256, 256}, {100, 600, TEXTURE_LARGE, 256, 512},
      {300, 40, TEXTURE_LARGE, 512, 256}, {16, 16, TEXTURE_LARGE, 256, 256},
  };
  // Without TEXTURE_LARGE every case comes out as 256 x 256, even 300 wide. With it a side may
  // reach 512 but does not go below 256: 300 becomes 512, 16 becomes 256, and 600 becomes 512
  // instead of 1024. The requested size is kept unchanged throughout.
  for (const Case& c : cases) {
    Texture t;
    t.createEmptyTexture(c.w, c.h, c.flags);
    EXPECT_EQ(t.realWidth, c.realW) << c.w << "x" << c.h;
    EXPECT_EQ(t.realHeight, c.realH) << c.w << "x" << c.h;
    EXPECT_EQ(t.requestedWidth, c.w);
  }
}

TEST_F(TextureTest, EmptyTextureHasOneFrameOverItsRequestedSize) {
  Texture t(100, 60);
  EXPECT_EQ(t.realWidth, 128);
  EXPECT_EQ(t.realHeight, 64);
  ASSERT_EQ(t.skins.size(), 1u);
  EXPECT_EQ(frame(t, 0)->width, 100);
  EXPECT_EQ(frame(t, 0)->height, 60);
  EXPECT_FLOAT_EQ(frame(t, 0)->uRight, 100.0f / 128);
  // The last texel lies in the padding outside 100 x 60 and is still cleared to transparent black.
  EXPECT_EQ(texel(t, 127, 63), 0u);
}

TEST_F(TextureTest, ClearFillsOnlyItsRectangleWithTransparentBlackOrTheColourMask) {
  Texture t(8, 8);
  MemoryImageFile image(8, 8);
  for (int i = 0; i < 64; ++i) image.pImageData[i] = 0xFF123456;
  t.copyImageData(&image, nullptr, nullptr);
  // The initialiser order is left, top, bottom, right, with the last two exclusive: 4 is the
  // bottom and 5 the right. Reading it as left, top, right, bottom would swap the extents.
  Rect r{2, 1, 4, 5};  // columns 2..4, rows 1..3
  t.clear(&r, true);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(texel(t, x, y), inside ? 0x00FFFFFFu : 0xFF123456u) << x << "," << y;
    }
  // A null rectangle means the whole texture, and false selects plain zero. Texel (3, 2) held
  // 0x00FFFFFF from the first clear, so it shows that cleared texels are overwritten too.
  t.clear(nullptr, false);
  EXPECT_EQ(texel(t, 7, 7), 0u);
  EXPECT_EQ(texel(t, 3, 2), 0u);
}

TEST_F(TextureTest, CopyImageDataPlacesARectangleAtATexelPosition) {
  Texture t(16, 16);
  std::string path = writeImage("src.tga", 8, 8, pattern);
  MemoryImageFile image(path, false);
  Rect source{2, 3, 6, 5};  // columns 2..4, rows 3..5
  Point dest{10, 1};
  t.copyImageData(&image, &source, &dest);
  // The 3 x 3 block moves from (2, 3) to (10, 1), so its last source pixel (4, 5) arrives at (12,
  // 3). The neighbours on the right and left must stay empty.
  EXPECT_EQ(texel(t, 10, 1), pattern(2, 3));
  EXPECT_EQ(texel(t, 12, 3), pattern(4, 5));
  EXPECT_EQ(texel(t, 13, 1), 0u);
  EXPECT_EQ(texel(t, 9, 1), 0u);
}

// The preload form is what the archive carries: written in archive-building mode beside the
// side file, then read from an archive instead of the text.
TEST_F(TextureTest, ArchiveBuildingWritesThePreloadFormThatTheArchiveReadsBack) {
  std::string path = writeImage("sheet.tga", 32, 16, pattern);
  writeText(path + ".ini",
            "[Skin 0]\nleft=0\ntop=0\nwidth=8\nheight=4\n"
            "[Skin 1]\nleft=20\ntop=5\nwidth=7\nheight=4\norigin_adjust_x=2\norigin_adjust_y=-3\n");
  std::string plain = writeImage("plain.tga", 5, 3, pattern);
  {
    // Constructing a texture while this manager is installed is what writes the preload file and
    // enters it in wadMap. A picture without a side file gets one as well.
    FileManager builder(true);
    engine->pFileManager = &builder;
    Texture a(path, 0);
    Texture b(plain, TEXTURE_ALPHA);
    EXPECT_TRUE(builder.wadMap.count(path + ".ini.preload"));
    EXPECT_TRUE(builder.wadMap.count(plain + ".ini.preload"));
    EXPECT_FALSE(builder.wadMap.count(path + ".ini"));  // the text stays out of the archive
    builder.wadMap.clear();  // nothing to write at the end
    // Set back before the block ends, since builder is destroyed there and the engine would
    // otherwise keep a dangling pointer.
    engine->pFileManager = files;
  }
  std::string bytes = testsupport::readFile(path + ".ini.preload");
  // A 20-byte header, with the frame count at offset 16, is followed by 24 bytes a frame: left,
  // top, width, height and the two adjustments as 32-bit integers. The second frame therefore
  // starts at 20 + 24 = 44.
  ASSERT_EQ(bytes.size(), 20u + 2 * 24);
  auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(i32(0), 1);
  EXPECT_EQ(i32(4), 32);
  EXPECT_EQ(i32(8), 16);
  EXPECT_EQ(bytes[12], 1);
  EXPECT_EQ(i32(16), 2);
  EXPECT_EQ((std::vector<int>{i32(44), i32(48), i32(52), i32(56), i32(60), i32(64)}),
            (std::vector<int>{20, 5, 7, 4, 2, -3}));
  std::string plainBytes = testsupport::readFile(plain + ".ini.preload");
  ASSERT_EQ(plainBytes.size(), 44u);
  EXPECT_EQ(plainBytes[28], 5);  // the whole image as its one frame

  // Read back from an archive; the side file's text is not even present there.
  std::string wad = folder + "/T.dat";
  writeText(wad, archivetest::buildArchive({{"sheet.tga", testsupport::readFile(path)},
                                            {"sheet.tga.ini.preload", bytes}}));
  FileManager reader;
  engine->pFileManager = &reader;
  ASSERT_TRUE(reader.useWad(wad));
  {
    Texture t("sheet.tga", 0);
    ASSERT_EQ(t.skins.size(), 2u);
    EXPECT_TRUE(logHas("Texture::loadSkins(): Texture contains 2 sections (preload)."));
    EXPECT_EQ(frame(t, 1)->origin, Vector3(-2.5f, -3, 0));
    EXPECT_EQ(frame(t, 1)->textureRect.right, 27);
    drawFrame(frame(t, 1), 0, 0);
    auto img = grab();
    // Centred, the frame would start at (397, 298); the adjustments 2 and -3 move it 2 right and 3
    // up, to (399, 295).
    EXPECT_EQ(at(*img, 399, 295), pattern(20, 5));
    EXPECT_EQ(at(*img, 405, 298), pattern(26, 8));
    EXPECT_EQ(at(*img, 398, 296), 0xFF000000u);
  }
  engine->pFileManager = files;
}

// Catalogue textures of the generated data set, read from its archives as the game reads them.
TEST_F(TextureTest, GeneratedCatalogueTexturesLoadFromTheArchives) {
  FileManager reader;
  engine->pFileManager = &reader;
  const std::string game = BVM_GAME_DIR;
  ASSERT_TRUE(reader.useWad(game + "/BVM.dat"));
  int checked = 0;
  for (const auto& [name, entry] : reader.wadMap) {
    const std::string suffix = ".tga.ini.preload";
    // The length is tested first, because a shorter name would make the unsigned subtraction wrap
    // around.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // Drops the 12 characters of ".ini.preload" and keeps ".tga", which leaves the picture's own
    // name.
    const std::string image = name.substr(0, name.size() - 12);
    if (!reader.existsInWad(image)) continue;
    int size = 0;
    DataStream* s = reader.open(name, &size);
    std::string bytes(size_t(size), '\0');
    s->read(bytes.data(), size);
    delete s;
    int32_t n;
    std::memcpy(&n, bytes.data() + 16, 4);
    Texture t(image, 0);
    EXPECT_EQ(int(t.skins.size()), n) << image;
    for (Skin* skin : t.skins) {
      Quad* q = static_cast<Quad*>(skin);
      EXPECT_GT(q->width, 0) << image;
      EXPECT_LE(q->textureRect.right, t.requestedWidth) << image;
      EXPECT_LE(q->textureRect.bottom, t.requestedHeight) << image;
    }
    if (++checked == 6) break;
  }
  // Also fails when the archive offers fewer than six such pictures, so the loop cannot pass by
  // finding nothing.
  EXPECT_EQ(checked, 6);
  engine->pFileManager = files;
}

using TextureDeathTest = TextureTest;

// Side files that would make frames lie outside the image, or leave a gap, are refused.
TEST_F(TextureDeathTest, BrokenSideFilesAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each report is a regular expression searched for in the dying process's error output. The
  // first case has two sections, so frames 0 and 1 are looked up and the gap shows as a missing
  // key in 'Skin 1'. In the last, left + width exceeds the int range, so a bounds check relying on
  // that sum could be fooled by a wrapped value.
  struct Case {
    const char* ini;
    const char* report;
  } cases[] = {
      {"[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n[Skin 2]\nleft=0\ntop=0\nwidth=4\nheight=4\n",
       "Key 'left' could not be found in section 'Skin 1'"},
      {"[Skin 0]\nleft=0\ntop=0\nwidth=4\n", "Key 'height' could not be found in section 'Skin 0'"},
      {"[Skin 0]\nleft=30\ntop=0\nwidth=4\nheight=4\n", "Frame 0 of texture .* does not lie inside its 32x16 image"},
      {"[Skin 0]\nleft=0\ntop=-1\nwidth=4\nheight=4\n", "does not lie inside"},
      {"[Skin 0]\nleft=0\ntop=0\nwidth=0\nheight=4\n", "does not lie inside"},
      {"[Skin 0]\nleft=2147483647\ntop=0\nwidth=2\nheight=4\n", "does not lie inside"},
  };
  std::string path = writeImage("bad.tga", 32, 16, pattern);
  for (const Case& c : cases) {
    writeText(path + ".ini", c.ini);
    EXPECT_DEATH({ Texture t(path, 0); }, c.report) << c.ini;
  }
}

TEST_F(TextureDeathTest, DamagedPreloadAndRectanglesOnHalvedTexturesAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string path = writeImage("p.tga", 4, 4, pattern);
  std::string header(20, '\0');
  header[0] = 1;
  // Three records would need 20 + 3 * 24 = 92 bytes, but the entry ends after the header's 20.
  header[16] = 3;  // three records announced, none present
  std::string wad = folder + "/P.dat";
  writeText(wad, archivetest::buildArchive({{"p.tga", testsupport::readFile(path)}, {"p.tga.ini.preload", header}}));
  EXPECT_DEATH(
      {
        FileManager reader;
        engine->pFileManager = &reader;
        reader.useWad(wad);
        Texture t("p.tga", 0);
      },
      "Texture side file 'p.tga.ini.preload' is damaged");

  // Runs only in the death test's child process, so switching the simulation on directly does not
  // affect the parent's graphics. The 300-wide picture is halved to scaleFactor 2, and copying
  // with a source rectangle is then refused.
  auto rectangleOnHalvedTexture = [&] {
    gfx->bSimulate256x256TextureHW = true;
    std::string big = writeImage("h.tga", 300, 20, pattern);
    Texture t(big, TEXTURE_HALVE);
    MemoryImageFile image(4, 4);
    Rect r{0, 0, 4, 4};
    t.copyImageData(&image, &r, nullptr);
  };
  EXPECT_DEATH(rectangleOnHalvedTexture(), "scaleFactor==1");
}
