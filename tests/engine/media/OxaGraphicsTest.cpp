/*
 * Drives the graphics object through a real device and checks what comes out: pixels read back
 * from the back buffer or from saved screenshots, log lines, device state and settings. Tests
 * begin with the fixture's start(), which must run before gfx is used, except the settings file
 * test, which starts the services itself in two steps. Images are packed ARGB words in rows from
 * the top, so pixel (x, y) sits at y * width + x. The coverage mask test also draws a small scene
 * of its own, once as a frame and again for the screenshot's mask.
 */
#include "engine/media/OxaGraphics.h"

#include <filesystem>

#include "GraphicsFixture.h"
#include "engine/core/Context.h"
#include "engine/core/FileManager.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/media/MemoryImageFile.h"
#include "platform/d3dx/D3DX8Tex.h"

namespace {

// Handed to the device as raw memory, so the order of the fields is the vertex layout: position,
// diffuse colour, one pair of texture coordinates. Adding or moving a field breaks the draw unless
// the vertex format in force changes with it.
struct Vtx {
  float x, y, z;
  D3DCOLOR c;
  float u, v;
};

// Draws one textured rectangle over the middle of the default view, with the colour through the
// texture factor outside the alpha pass, as the engine's vertex buffers do.
class TexturedRectContext : public Context {
 public:
  // Keeps the bare pointer and takes no reference, so the caller must hold the texture for as long
  // as this context may draw.
  TexturedRectContext(IDirect3DTexture8* t, D3DCOLOR c) : texture(t), colour(c) {}
  void renderContents() override {
    OxaGraphics* g = oxa->pOxaGraphics;
    g->resetWorldTransform();
    // During the alpha pass the factor already in force is left alone; writing the colour here
    // would replace it and spoil the mask.
    if (!g->bAlphaPass) g->dxDevice->SetRenderState(D3DRS_TEXTUREFACTOR, colour);
    g->dxDevice->SetTexture(0, texture);
    // Corners run top left, top right, bottom left, bottom right, the order a strip needs to make
    // two triangles of four vertices. At 800 x 600 the square covers about x 300 to 500 and y 200
    // to 400, so (400, 300) is inside and (10, 10) outside.
    Vtx v[4] = {{-100, 100, 0, colour, 0, 0}, {100, 100, 0, colour, 1, 0}, {-100, -100, 0, colour, 0, 1},
                {100, -100, 0, colour, 1, 1}};
    g->dxDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vtx));
    // Unbound again so that later untextured draws do not sample it and the device is not left
    // holding a texture the test releases.
    g->dxDevice->SetTexture(0, nullptr);
  }
  IDirect3DTexture8* texture;
  D3DCOLOR colour;
};

class OxaGraphicsTest : public GraphicsFixture {};

}  // namespace

TEST_F(OxaGraphicsTest, StartsWindowedAndReportsTheAdapter) {
  start();
  EXPECT_NE(gfx->dxDevice, nullptr);
  EXPECT_EQ(gfx->screenWidth, 800);
  EXPECT_EQ(gfx->screenHeight, 600);
  // The ratio is height over width, 600 / 800 = 0.75, not the more usual 4 / 3.
  EXPECT_FLOAT_EQ(gfx->aspectRatio, 0.75f);
  EXPECT_EQ(gfx->colorBits, 32);
  for (const char* line : {"OxaGraphics::OxaGraphics(): Starting...", "OxaGraphics::dumpAdapterInfo(): Adapter information:",
                           "\tDeviceType: D3DDEVTYPE_HAL", "\tTextureFilterCaps: D3DPTFILTERCAPS_MAGFLINEAR",
                           "\t(unsupported)  D3DPTFILTERCAPS_MAGFAFLATCUBIC", "\tMaxTextureWidth: 4096",
                           "\tMaxPixelShaderValue: 0.000000", "Device validation: PASSED (S_OK, 1 passes required).",
                           "OxaGraphics::OxaGraphics(): Using hardware T&L.", "OxaGraphics::OxaGraphics(): Started."})
    EXPECT_TRUE(logHas(line)) << line;
  EXPECT_FALSE(logHas("\t(unsupported)  D3DDEVTYPE")) << "the device type has no unsupported list";
}

TEST_F(OxaGraphicsTest, ClearedColourComesBackFromTheBackBuffer) {
  start();
  // Red, green and blue all differ, so a swapped channel order would show in the comparison.
  gfx->clear(0xFF204060);
  bool ok = false;
  // The caller owns the grabbed image, hence the unique_ptr.
  std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
  ASSERT_TRUE(ok);
  ASSERT_EQ(image->width, 800);
  EXPECT_EQ(image->pImageData[0], 0xFF204060u);
  EXPECT_EQ(image->pImageData[800 * 600 - 1], 0xFF204060u);
}

TEST_F(OxaGraphicsTest, ScreenshotFormatFollowsTheCaseSensitiveExtension) {
  start();
  gfx->clear(0xFF102030);
  std::string dir = home.path() + "/";
  gfx->saveScreenshot(dir + "s.bmp", nullptr);
  gfx->saveScreenshot(dir + "s.jpg", nullptr);
  gfx->saveScreenshot(dir + "s.TGA", nullptr);
  gfx->saveScreenshot(dir + "s.png", nullptr);
  auto bmp = loadImage(dir + "s.bmp", false);
  EXPECT_EQ(bmp->pImageData[1234], 0xFF102030u);
  auto jpg = loadImage(dir + "s.jpg", false);
  EXPECT_EQ(jpg->width, 800);
  // JPEG is lossy, so the middle pixel's red and blue are compared within 3 levels where the
  // bitmap must match exactly.
  uint32_t p = jpg->pImageData[300 * 800 + 400];
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x10, 3);
  EXPECT_NEAR(int(p & 0xFF), 0x30, 3);
  EXPECT_FALSE(std::filesystem::exists(dir + "s.TGA"));
  EXPECT_FALSE(std::filesystem::exists(dir + "s.png"));
  // No root: the mask pass draws nothing, so every pixel is transparent and keeps its colour.
  gfx->saveScreenshot(dir + "a.tga.jpg", nullptr);
  // Alpha 0 with the exact colour cannot come from a JPEG, which stores no alpha: the .tga inside
  // the name decided the format, although the name ends in .jpg.
  auto tga = loadImage(dir + "a.tga.jpg", false);
  EXPECT_EQ(tga->pImageData[0], 0x00102030u);
}

TEST_F(OxaGraphicsTest, TgaScreenshotTakesItsAlphaFromTheCoverageMask) {
  GraphicsSettings s = windowed();
  s.bTFACTORSupport = true;
  start(s);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(D3DXCreateTexture(gfx->dxDevice, 1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DLOCKED_RECT lr;
  texture->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0x80FFFFFF;  // half coverage
  texture->UnlockRect(0);
  {
    // The inner scope ends the root's life before the texture it points to is released.
    TexturedRectContext root(texture, 0xFFC8C8C8);
    root.clearColor = 0xFF000000;
    gfx->dxDevice->BeginScene();
    root.renderRoot();
    gfx->dxDevice->EndScene();
    std::string name = home.path() + "/shot.tga";
    // The root is passed in so that it can be drawn a second time for the mask; the frame's own
    // scene has ended by then.
    gfx->saveScreenshot(name, &root);
    auto shot = loadImage(name, false);
    uint32_t inside = shot->pImageData[300 * 800 + 400], outside = shot->pImageData[10 * 800 + 10];
    // The frame drew 200 at half coverage (100); alpha 128 brings it back to 100 / (128 / 255).
    EXPECT_EQ(inside >> 24, 128u);
    // 200 * 128 / 255 is stored as 100, and 100 * 255 / 128 = 199.2 gives 199: the rounding of the
    // frame is not recovered, so 200 would be the wrong expectation.
    EXPECT_EQ((inside >> 16) & 0xFF, 199u);
    EXPECT_EQ(outside, 0x00000000u);
  }
  texture->Release();
}

TEST_F(OxaGraphicsTest, FilterChangeAppliesAtOnceWhileVSyncNeedsAReset) {
  start();
  // Only the filter differs from the running mode here, so no reset is asked for.
  gfx->changePresentationParameters(false, 800, 600, false, false);
  EXPECT_FALSE(engine->bPresentationChangePending);
  EXPECT_FALSE(gfx->bBilinearFilter);
  DWORD filter = 0;
  // Read back from the device, since the flag alone would not prove that the sampler state
  // changed.
  gfx->dxDevice->GetTextureStageState(0, D3DTSS_MAGFILTER, &filter);
  EXPECT_EQ(filter, DWORD(D3DTEXF_POINT));
  // Now only the last argument, vertical sync, differs. The call just marks the change as pending;
  // nothing in this test carries it out.
  gfx->changePresentationParameters(false, 800, 600, false, true);
  EXPECT_TRUE(engine->bPresentationChangePending);
  EXPECT_TRUE(logHas("OxaGraphics::changePresentationParameters(): Restarting to apply configuration."));
}

TEST_F(OxaGraphicsTest, LostDeviceIsRestoredByAReset) {
  start();
  gfx->dxDevice->debugLoseDevice();
  // The two queries are not repeats: the first reports the device as lost, the next as ready to be
  // reset, which is the state a reset needs.
  EXPECT_EQ(gfx->dxDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(gfx->dxDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  ASSERT_TRUE(gfx->restorePresentation(true));
  EXPECT_TRUE(logHas("OxaGraphics::restorePresentation(): dxDevice->Reset() returned S_OK."));
  EXPECT_EQ(gfx->dxDevice->TestCooperativeLevel(), D3D_OK);
  // A reset does not preserve the back buffer, so it is filled anew before being read.
  gfx->clear(0xFF0000FF);
  bool ok = false;
  std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(image->pImageData[5], 0xFF0000FFu);
}

TEST_F(OxaGraphicsTest, SettingsToSaveHoldTheModeInUse) {
  GraphicsSettings s = windowed();
  s.screenWidth = -1;  // the desktop's width, then the windowed size that fits
  s.bUseReferenceDevice = true;
  start(s);
  GraphicsSettings saved = gfx->getSettingsToSave();
  // The request of -1 must not come back: what is saved is the width it was resolved to.
  EXPECT_GT(saved.screenWidth, 0);
  EXPECT_EQ(saved.screenWidth, gfx->screenWidth);
  EXPECT_TRUE(saved.bUseReferenceDevice);
  EXPECT_FALSE(saved.bFullScreen);
}

TEST_F(OxaGraphicsTest, PixelFormatTables) {
  start();
  EXPECT_EQ(OxaGraphics::D3DFORMAT2string(D3DFMT_UNKNOWN), "D3DFMT_UNKNOWN");
  // A value outside the table is printed with its number instead of failing.
  EXPECT_EQ(OxaGraphics::D3DFORMAT2string(D3DFORMAT(99)), "unknown(99)");
  EXPECT_EQ(OxaGraphics::D3DFORMAT2string(D3DFMT_DXT5), "D3DFMT_DXT5");
  EXPECT_EQ(OxaGraphics::D3DFORMAT2string(D3DFMT_INDEX32), "D3DFMT_INDEX32");
  struct Case {
    D3DFORMAT f;
    int bits;
    uint32_t mask;
  };
  // The mask covers the colour bits without alpha or padding: A1R5G5B5 has 15 of them, giving
  // 0x7FFF, and X4R4G4B4 has 12, giving 0xFFF. The two functions cover different formats:
  // A2B10G10R10 has a size but no mask, and R8G8B8 has neither. An unhandled format yields 0 and a
  // log line.
  for (Case c : {Case{D3DFMT_X8R8G8B8, 32, 0xFFFFFF}, Case{D3DFMT_A2B10G10R10, 32, 0}, Case{D3DFMT_R5G6B5, 16, 0xFFFF},
                 Case{D3DFMT_A1R5G5B5, 16, 0x7FFF}, Case{D3DFMT_X4R4G4B4, 16, 0xFFF}, Case{D3DFMT_A8R3G3B2, 16, 0xFF},
                 Case{D3DFMT_R8G8B8, 0, 0}}) {
    EXPECT_EQ(OxaGraphics::D3DFORMAT2bits(c.f), c.bits) << int(c.f);
    EXPECT_EQ(OxaGraphics::D3DFORMAT2colormask(c.f), c.mask) << int(c.f);
  }
  EXPECT_TRUE(logHas("OxaGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_R8G8B8"));
  EXPECT_TRUE(logHas("OxaGraphics::D3DFORMAT2colormask(): Unhandled pixel format: D3DFMT_A2B10G10R10"));
}

TEST_F(OxaGraphicsTest, SettingsFileGetsEveryKeyAndKeepsTheModeThatRan) {
  engine = std::make_unique<Oxa>();
  engineservices::Options o;
  o.settingsFile = "OxaGraphicsTest.cfg";
  o.bDirectDisk = false;
  // Graphics are left out of this first start so that the settings object exists and can be edited
  // before the display reads it.
  engineservices::start(*engine, engineservices::LOGGER | engineservices::FILES | engineservices::SETTINGS, o);
  MemoryIniFile& ini = *engine->pSettings;
  ini.setBool("OxaGraphics", "bFullScreen", false);  // a windowed run, the rest left to defaults
  engineservices::start(*engine, engineservices::GRAPHICS, o);  // the display the settings ask for
  gfx = engine->pOxaGraphics;
  for (const char* key : {"screenWidth", "screenHeight", "texelAlignment.x", "texelAlignment.y", "texelAlignment.z",
                          "bFullScreen", "bBilinearFilter", "bUseReferenceDevice", "bUseHardwareTL", "bUseVSync",
                          "bEnableFontCache", "bBrokenAlphaOp", "bTFACTORSupport", "bSimulate256x256TextureHW"})
    EXPECT_TRUE(ini.hasKey("OxaGraphics", key)) << key;
  // While graphics run, the file still holds the default of -1; the real width replaces it only
  // when they stop.
  EXPECT_EQ(ini.getInt("OxaGraphics", "screenWidth"), -1);
  EXPECT_DOUBLE_EQ(ini.getDouble("OxaGraphics", "texelAlignment.y"), -0.5);
  EXPECT_TRUE(ini.getBool("OxaGraphics", "bSimulate256x256TextureHW"));
  // Copied out before the stop, so that the comparison afterwards does not touch gfx.
  int chosen = gfx->screenWidth;
  EXPECT_GT(chosen, 0);
  engineservices::stop(*engine, engineservices::GRAPHICS);
  EXPECT_EQ(ini.getInt("OxaGraphics", "screenWidth"), chosen);
  EXPECT_FALSE(ini.getBool("OxaGraphics", "bFullScreen"));
  // Settings are stopped last because ini points into them and is read until here.
  engineservices::stop(*engine, engineservices::FILES | engineservices::SETTINGS);
}

// Headless, the program's window is made before the settings are read, at a token size, and the
// offscreen driver's drawing surface keeps the size a window was created with. The back buffer
// still covers the configured mode, at the start and after a reset to another mode: a clear
// reaches every corner, and the window's client area is the mode.
TEST_F(OxaGraphicsTest, HeadlessBackBufferCoversTheConfiguredMode) {
  struct Case {
    int width, height;
    int resetWidth, resetHeight;  // 0: no reset
  };
  const Case cases[] = {{800, 600, 0, 0}, {640, 480, 0, 0}, {800, 600, 640, 480}, {640, 480, 800, 600}};
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " reset to " +
                              std::to_string(c.resetWidth) + "x" + std::to_string(c.resetHeight);
    ASSERT_NE(platform::createMainWindow("Brumvale KV", 100, 100, true), nullptr);
    GraphicsSettings s = windowed();
    s.screenWidth = c.width;
    s.screenHeight = c.height;
    start(s);
    ASSERT_EQ(gfx->screenWidth, c.width) << label;
    int w = c.width, h = c.height;
    if (c.resetWidth) {
      // This only records the new mode; the restorePresentation call after it performs the reset.
      gfx->changePresentationParameters(gfx->bBilinearFilter, c.resetWidth, c.resetHeight, false, gfx->bUseVSync);
      ASSERT_TRUE(gfx->restorePresentation(true)) << label;
      w = c.resetWidth, h = c.resetHeight;
    }
    int clientWidth = 0, clientHeight = 0;
    platform::getWindowClientSize(platform::mainWindow(), &clientWidth, &clientHeight);
    EXPECT_EQ(clientWidth, w) << label;
    EXPECT_EQ(clientHeight, h) << label;
    gfx->clear(0xFF204060);
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    ASSERT_TRUE(ok) << label;
    ASSERT_EQ(image->width, w) << label;
    ASSERT_EQ(image->height, h) << label;
    // The four corners and the centre: for 800 x 600 the indices are 0, 799, 479200, 479999 and
    // 240400. A surface left at the old size would miss at least one.
    for (int at : {0, w - 1, (h - 1) * w, h * w - 1, (h / 2) * w + w / 2})
      EXPECT_EQ(image->pImageData[at], 0xFF204060u) << label << " texel " << at;
    // Each round needs a fresh window and engine, so they are taken down by hand: graphics first,
    // while the logger and the window still exist, and the window last.
    delete engine->pOxaGraphics;
    delete engine->pLogger;
    engine.reset();
    platform::destroyMainWindow();
  }
}
