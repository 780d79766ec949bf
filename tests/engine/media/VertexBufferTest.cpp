#include "engine/media/VertexBuffer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "GraphicsFixture.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/Texture.h"

namespace {

// Draws through the default camera onto an 800 x 600 back buffer, as a context would.
class VertexBufferTest : public GraphicsFixture {
 protected:
  void SetUp() override {
    // One-texel textures stay one texel: no 256 x 256 simulation.
    GraphicsSettings s = windowed();
    s.bSimulate256x256TextureHW = false;
    start(s);
    camera = std::make_unique<Camera>();
    camera->render();
    gfx->clear(0xFF000000);
  }
  void TearDown() override {
    camera.reset();
    GraphicsFixture::TearDown();
  }
  std::unique_ptr<MemoryImageFile> grab() {
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    return image;
  }
  static uint32_t at(const MemoryImageFile& img, int x, int y) { return img.pImageData[y * img.width + x]; }
  std::unique_ptr<Camera> camera;
};

}  // namespace

// World (0, 0) to (100, 100) through the default camera and its half-unit alignment covers
// exactly the pixels 400..499 by 200..299: one texel per pixel, no half-covered edge.
TEST_F(VertexBufferTest, FilledRectangleCoversWholePixelsThroughTheDefaultCamera) {
  const float rect[4] = {0, 100, 100, 0};
  drawFilledRect(rect, 0xFF00FF00);
  auto img = grab();
  EXPECT_EQ(at(*img, 400, 200), 0xFF00FF00u);
  EXPECT_EQ(at(*img, 499, 299), 0xFF00FF00u);
  for (auto [x, y] : {std::pair{399, 250}, {500, 250}, {450, 199}, {450, 300}})
    EXPECT_EQ(at(*img, x, y), 0xFF000000u) << x << "," << y;
}

TEST_F(VertexBufferTest, OutlineDrawsTheFourEdgesOnly) {
  const float rect[4] = {-50, 50, 50, -50};
  drawRectOutline(rect, 0xFFFF0000);
  auto img = grab();
  int lit = 0;
  for (int i = 0; i < img->width * img->height; ++i) lit += img->pImageData[i] != 0xFF000000u;
  EXPECT_GT(lit, 350);  // four lines of about 100 pixels
  EXPECT_LT(lit, 450);
  EXPECT_EQ(at(*img, 400, 300), 0xFF000000u);  // the inside stays empty
}

TEST_F(VertexBufferTest, IncompletePrimitivesDrawNothingAndListsDropTheRemainder) {
  VertexBuffer buffer(7);
  for (int i = 0; i < 7; ++i) buffer.pVertices[i] = Vertex{float(i * 10), float((i % 2) * 10), 0, 0xFFFFFFFF, 0, 0};
  buffer.update();
  uint64_t before = gfx->dxDevice->debugDrawCalls;
  buffer.draw(nullptr, 2, 0, 1);  // a line strip of one vertex
  buffer.draw(nullptr, 4, 0, 2);  // a triangle strip of two
  buffer.draw(nullptr, 5, 0, 2);
  EXPECT_EQ(gfx->dxDevice->debugDrawCalls, before);
  int drawnBefore = engine->statVertices;
  buffer.draw(nullptr, 3, 0, -1);  // seven vertices: two triangles
  EXPECT_EQ(gfx->dxDevice->debugDrawCalls, before + 1);
  EXPECT_EQ(engine->statVertices - drawnBefore, 7);
}

TEST_F(VertexBufferTest, SetColorUploadsOnlyWhenTheColourChanges) {
  VertexBuffer buffer(4);
  for (int i = 0; i < 4; ++i) buffer.pVertices[i] = Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0};
  int writes = engine->statVBufferWrites;
  buffer.setColor(0xFF112233, false);
  buffer.setColor(0xFF112233, false);
  EXPECT_EQ(engine->statVBufferWrites - writes, 1);
  buffer.setColor(0xFF112233, true);
  EXPECT_EQ(engine->statVBufferWrites - writes, 2);
  gfx->bTFACTORSupport = true;
  buffer.setColor(0xFF445566, false);
  EXPECT_EQ(engine->statVBufferWrites - writes, 2);
  EXPECT_EQ(buffer.pVertices[0].color, 0xFF445566u);
  EXPECT_EQ(buffer.pVertices[1].color, 0xFF112233u);
}

TEST_F(VertexBufferTest, TextureFactorDrawsTheWholeBufferInTheFirstColour) {
  gfx->bTFACTORSupport = true;
  gfx->setGlobalRenderState();
  VertexBuffer buffer(4);
  const float c[4][2] = {{0, 100}, {100, 100}, {0, 0}, {100, 0}};
  for (int i = 0; i < 4; ++i) buffer.pVertices[i] = Vertex{c[i][0], c[i][1], 0, i == 0 ? 0xFF0000FFu : 0xFFFF0000u, 0, 0};
  buffer.update();
  gfx->resetWorldTransform();
  buffer.draw(nullptr, 4, 0, 4);
  auto img = grab();
  EXPECT_EQ(at(*img, 400, 200), 0xFF0000FFu);
  EXPECT_EQ(at(*img, 499, 299), 0xFF0000FFu);
}

TEST_F(VertexBufferTest, TextureWithoutAlphaDrawsOpaqueForThatDrawOnly) {
  Texture texture(1, 1);
  D3DLOCKED_RECT lr;
  texture.dxTexture->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0x80FFFFFF;
  texture.dxTexture->UnlockRect(0);
  VertexBuffer buffer(4);
  auto square = [&](float x) {
    const float c[4][2] = {{x, 100}, {x + 100, 100}, {x, 0}, {x + 100, 0}};
    for (int i = 0; i < 4; ++i) buffer.pVertices[i] = Vertex{c[i][0], c[i][1], 0, 0xFFFFFFFF, 0, 0};
    buffer.update();
    buffer.draw(&texture, 4, 0, 4);
  };
  engine->frameCount = 7;  // a ticked frame
  gfx->resetWorldTransform();
  texture.bAlpha = false;
  square(0);
  DWORD blend = 0;
  gfx->dxDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, 1u);
  texture.bAlpha = true;
  square(-200);
  auto img = grab();
  EXPECT_EQ(at(*img, 450, 250) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NEAR(int(at(*img, 250, 250) & 0xFF), 128, 2);
  EXPECT_EQ(engine->statTexturesUsed, 1);  // one texture, counted once in the frame
}

// Opaque textures turn blending off and on again around each of their draws; a row of them still
// goes to the driver as one batch drawn without blending, and the draw after them blends again.
TEST_F(VertexBufferTest, OpaqueTexturesInARowShareOneBatch) {
  Texture texture(1, 1);
  D3DLOCKED_RECT lr;
  texture.dxTexture->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0x80FFFFFF;  // blended, it would show at half strength
  texture.dxTexture->UnlockRect(0);
  VertexBuffer buffer(4);
  auto square = [&](float x) {
    const float c[4][2] = {{x, 100}, {x + 100, 100}, {x, 0}, {x + 100, 0}};
    for (int i = 0; i < 4; ++i) buffer.pVertices[i] = Vertex{c[i][0], c[i][1], 0, 0xFFFFFFFF, 0, 0};
    buffer.update();
    buffer.draw(&texture, 4, 0, 4);
  };
  gfx->resetWorldTransform();
  gfx->dxDevice->flushBatch();
  const uint64_t before = gfx->dxDevice->debugBatchesDrawn;
  texture.bAlpha = false;
  for (float x : {-300.0f, -150.0f, 0.0f}) square(x);
  texture.bAlpha = true;
  square(150);
  auto img = grab();
  EXPECT_EQ(gfx->dxDevice->debugBatchesDrawn - before, 2u) << "the opaque row, then the blended square";
  for (int column : {150, 300, 450}) EXPECT_EQ(at(*img, column, 250) & 0xFFFFFF, 0xFFFFFFu) << column;
  EXPECT_NEAR(int(at(*img, 600, 250) & 0xFF), 128, 2);
}

// Each draw picks its own blending and alpha test, as the device receives them, and leaves
// the states as it found them: a picture without alpha skips blending, and the alpha test too
// unless the draw's colour could hide fragments through alpha 0.
TEST_F(VertexBufferTest, EachDrawChoosesBlendingAndAlphaTestForItself) {
  struct Case {
    const char* what;
    bool textured, textureAlpha, textureFactor, alphaPass;
    uint32_t colour, lastVertexColour;
    DWORD blendBefore;
    bool blend, alphaTest;
    uint32_t pixel;  // at the square's middle, over black
  };
  const Case cases[] = {
      {"picture with alpha", true, true, true, false, 0xFFFFFFFF, 0xFFFFFFFF, 1, true, true, 0x808080},
      {"opaque picture in full alpha", true, false, true, false, 0xFFFFFFFF, 0xFFFFFFFF, 1, false, false, 0xFFFFFF},
      {"opaque picture fading", true, false, true, false, 0x80FFFFFF, 0x80FFFFFF, 1, false, true, 0xFFFFFF},
      {"opaque picture hidden by alpha 0", true, false, true, false, 0x00FFFFFF, 0x00FFFFFF, 1, false, true, 0},
      {"the factor's colour decides, not the vertices'", true, false, true, false, 0xFFFFFFFF, 0x00FFFFFF, 1, false,
       false, 0xFFFFFF},
      {"vertex colours: one vertex in part alpha", true, false, false, false, 0xFFFFFFFF, 0x00FFFFFF, 1, false, true,
       0xFFFFFF},
      {"vertex colours: all in full alpha", true, false, false, false, 0xFFFFFFFF, 0xFFFFFFFF, 1, false, false,
       0xFFFFFF},
      {"the alpha pass keeps its test", true, false, true, true, 0xFFFFFFFF, 0xFFFFFFFF, 1, false, true, 0xFFFFFF},
      {"opaque picture where the caller turned blending off", true, false, true, false, 0xFFFFFFFF, 0xFFFFFFFF, 0,
       false, false, 0xFFFFFF},
      {"untextured", false, true, true, false, 0x80FFFFFF, 0x80FFFFFF, 1, true, true, 0x808080},
  };
  Texture texture(1, 1);
  D3DLOCKED_RECT lr;
  texture.dxTexture->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0x80FFFFFF;  // blended, it shows at half strength
  texture.dxTexture->UnlockRect(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfx->bTFACTORSupport = c.textureFactor;
    gfx->bAlphaPass = c.alphaPass;
    gfx->setGlobalRenderState();
    gfx->resetWorldTransform();
    gfx->dxDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blendBefore);
    gfx->clear(0xFF000000);
    texture.bAlpha = c.textureAlpha;
    VertexBuffer buffer(4);
    const float corner[4][2] = {{0, 100}, {100, 100}, {0, 0}, {100, 0}};
    for (int i = 0; i < 4; ++i)
      buffer.pVertices[i] = Vertex{corner[i][0], corner[i][1], 0, i == 3 ? c.lastVertexColour : c.colour, 0, 0};
    buffer.update();
    IDirect3DDevice8::DebugCapture capture;
    gfx->dxDevice->debugCapture = &capture;
    buffer.draw(c.textured ? &texture : nullptr, 4, 0, 4);
    gfx->dxDevice->debugCapture = nullptr;
    ASSERT_EQ(capture.draws.size(), 1u);
    EXPECT_EQ(capture.draws[0].state.blend, c.blend);
    EXPECT_EQ(capture.draws[0].state.alphaTest, c.alphaTest);
    DWORD blend = 9, alphaTest = 9;
    gfx->dxDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    gfx->dxDevice->GetRenderState(D3DRS_ALPHATESTENABLE, &alphaTest);
    EXPECT_EQ(blend, c.blendBefore) << "blending as the caller left it";
    EXPECT_EQ(alphaTest, 1u) << "the alpha test on again";
    if (c.alphaPass) continue;  // the alpha pass draws the mask, not the colours
    auto img = grab();
    const uint32_t p = at(*img, 450, 250) & 0xFFFFFF;
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(p >> shift & 0xFF), int(c.pixel >> shift & 0xFF), 2) << std::hex << p;
  }
  texture.bAlpha = true;
}

// The overlay is translucent white whatever stage 0 does for the object: modulating, as the
// global state, or selecting the texture alone, as a white object leaves it (which, without a
// texture, would be plain white); the object's stage states stand again after it.
TEST_F(VertexBufferTest, DebugLevelOverlaysTexturedDrawsInTranslucentWhite) {
  Texture texture(1, 1);
  D3DLOCKED_RECT lr;
  texture.dxTexture->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0xFF000080;
  texture.dxTexture->UnlockRect(0);
  for (DWORD op : {D3DTOP_MODULATE, D3DTOP_SELECTARG1}) {
    SCOPED_TRACE(op);
    gfx->clear(0xFF000000);
    gfx->dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, op);
    gfx->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    VertexBuffer buffer(4);
    const float c[4][2] = {{0, 100}, {100, 100}, {0, 0}, {100, 0}};
    for (int i = 0; i < 4; ++i) buffer.pVertices[i] = Vertex{c[i][0], c[i][1], 0, 0xFFFFFFFF, 0, 0};
    buffer.update();
    gfx->resetWorldTransform();
    engine->debugLevel = 64;
    buffer.draw(&texture, 4, 0, 4);
    engine->debugLevel = 0;
    auto img = grab();
    uint32_t p = at(*img, 450, 250);
    // Blue 0x80 under a quarter of white: about 0x80 + (0xFF - 0x80) / 4 in blue, 0x40 in red.
    EXPECT_NEAR(int(p & 0xFF), 0x9F, 3);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x40, 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer.pVertices[i].color, 0xFFFFFFFFu);
    DWORD colourOp = 0, alphaOp = 0;
    gfx->dxDevice->GetTextureStageState(0, D3DTSS_COLOROP, &colourOp);
    gfx->dxDevice->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    EXPECT_EQ(colourOp, op);
    EXPECT_EQ(alphaOp, op);
  }
}

// Untextured geometry is drawn in its vertices' colour and alpha, also where the stage selects
// the texture alone.
TEST_F(VertexBufferTest, UntexturedDrawsTakeTheirVerticesColour) {
  gfx->dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  gfx->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  const float rect[4] = {0, 100, 100, 0};
  drawFilledRect(rect, 0x80FF0000);
  auto img = grab();
  const uint32_t p = at(*img, 450, 250);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 3) << "half of red over black";
  EXPECT_EQ(p & 0xFFFF, 0u);
}

TEST(VertexBufferDeathTest, UnknownPrimitiveTypeIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Oxa engine;
        engine.pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
        VertexBuffer buffer(3);
        buffer.update();
        buffer.draw(nullptr, 6, 0, 3);
      },
      testing::ExitedWithCode(255), "Error: Unknown primitive type 6\n Function: VertexBuffer::draw\\(\\)");
}

TEST(Camera, ViewPointsRectanglesAndConversions) {
  Camera camera;
  EXPECT_EQ(camera.position, Vector3(0, 0, -400));
  EXPECT_EQ(camera.viewPosition, Vector3(0.5f, -0.5f, -400));
  EXPECT_EQ(camera.viewTarget, Vector3(0.5f, -0.5f, 0));
  ViewRect r = camera.getViewRect(0);
  EXPECT_EQ(r.left, -400);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, -300);
  r = camera.getViewRect(100);
  EXPECT_EQ(r.left, -500);
  EXPECT_EQ(r.top, 375);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.bottom, -375);
  EXPECT_EQ(camera.screenToWorld(0, 0, 0), Vector3(-400, -300, 0));
  EXPECT_EQ(camera.screenToWorld(400, 300, 0), Vector3(0, 0, 0));
  EXPECT_EQ(camera.worldToScreen(400, 300, 0), Vector3(800, 600, 0));
  // At z = 400 the scale is 2 but the offsets stay those of the target's depth.
  EXPECT_EQ(camera.screenToWorld(0, 0, 400), Vector3(-400, -300, 400));
  EXPECT_TRUE(std::isinf(camera.worldToScreen(10, 10, -400).x));
  camera.position.x = -3.7f;
  camera.tick(0, 0);
  EXPECT_FLOAT_EQ(camera.viewPosition.x, -3.0f + 0.5f);  // toward zero, not floor
}

// Where the picture's transparent texels cannot show, a fitted frame may leave them out: the
// texture's alpha reaches the alpha test or the blend, and either drops or weighs away alpha 0.
TEST_F(VertexBufferTest, TransparentTexelsAreUnseenOnlyWhereAlphaZeroChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states;
    std::vector<std::pair<D3DTEXTURESTAGESTATETYPE, DWORD>> stage;
    bool unseen;
  };
  constexpr auto TEST = D3DRS_ALPHATESTENABLE, FUNC = D3DRS_ALPHAFUNC, REF = D3DRS_ALPHAREF;
  constexpr auto BLEND = D3DRS_ALPHABLENDENABLE, SRC = D3DRS_SRCBLEND, DST = D3DRS_DESTBLEND;
  constexpr auto OP = D3DTSS_ALPHAOP, ARG1 = D3DTSS_ALPHAARG1, ARG2 = D3DTSS_ALPHAARG2;
  const Case cases[] = {
      {"the game's own states", {}, {}, true},
      {"the alpha test alone", {{BLEND, 0}}, {}, true},
      {"blending by source alpha alone", {{TEST, 0}}, {}, true},
      {"additive by source alpha", {{TEST, 0}, {DST, D3DBLEND_ONE}}, {}, true},
      {"the test passing alpha 0", {{BLEND, 0}, {FUNC, D3DCMP_GREATEREQUAL}}, {}, false},
      {"the test at or above a level", {{BLEND, 0}, {FUNC, D3DCMP_GREATEREQUAL}, {REF, 8}}, {}, true},
      {"additive colour", {{TEST, 0}, {SRC, D3DBLEND_ONE}, {DST, D3DBLEND_ONE}}, {}, false},
      {"neither test nor blending", {{TEST, 0}, {BLEND, 0}}, {}, false},
      {"alpha from the vertices", {}, {{OP, D3DTOP_SELECTARG2}}, false},
      {"alpha of the texture selected", {}, {{OP, D3DTOP_SELECTARG1}}, true},
      {"the texture's alpha complemented", {}, {{ARG1, D3DTA_TEXTURE | 0x10}}, false},
      {"alpha added", {}, {{OP, D3DTOP_ADD}}, false},
      {"the texture second in the product", {}, {{ARG1, D3DTA_DIFFUSE}, {ARG2, D3DTA_TEXTURE}}, true},
  };
  IDirect3DDevice8* device = gfx->dxDevice;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gfx->setGlobalRenderState();
    for (auto [state, value] : c.states) device->SetRenderState(state, value);
    for (auto [state, value] : c.stage) device->SetTextureStageState(0, state, value);
    EXPECT_EQ(VertexBuffer::transparentTexelsUnseen(), c.unseen);
  }
  gfx->setGlobalRenderState();
}
