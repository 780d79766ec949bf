#include "engine/media/Quad.h"

#include "TextureFixture.h"

namespace {

using QuadTest = TextureFixture;

void expectVertex(const Vertex& v, float x, float y, float u, float vv) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, 0);
  EXPECT_FLOAT_EQ(v.u, u);
  EXPECT_FLOAT_EQ(v.v, vv);
}

}  // namespace

TEST_F(QuadTest, TextureRectSetsTheWindowAndTheSizeInSourceTexels) {
  Texture t(256, 256);
  Quad q;
  q.pTexture = &t;
  q.setTextureRect(Rect{32, 0, 64, 96});
  EXPECT_FLOAT_EQ(q.uLeft, 0.125f);
  EXPECT_FLOAT_EQ(q.vTop, 0);
  EXPECT_FLOAT_EQ(q.uRight, 0.375f);
  EXPECT_FLOAT_EQ(q.vBottom, 0.25f);
  EXPECT_EQ(q.width, 64);
  EXPECT_EQ(q.height, 64);
  const Vertex* v = q.vertexBuffer.pVertices;
  ASSERT_EQ(q.vertexBuffer.vertices, 4);
  expectVertex(v[0], -32, 32, 0.125f, 0);
  expectVertex(v[1], 32, 32, 0.375f, 0);
  expectVertex(v[2], -32, -32, 0.125f, 0.25f);
  expectVertex(v[3], 32, -32, 0.375f, 0.25f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
}

TEST_F(QuadTest, ReversedWindowsFlipThePicture) {
  Texture t(256, 256);
  Quad q;
  q.pTexture = &t;
  q.setTextureRect(Rect{0, 64, 0, 32});  // bottom above top: upside down, positive height
  EXPECT_EQ(q.height, 64);
  EXPECT_FLOAT_EQ(q.vertexBuffer.pVertices[0].v, 0.25f);
  q.setTextureRect(Rect{32, 0, 16, 0});  // right left of left: negative width
  EXPECT_EQ(q.width, -32);
  EXPECT_FLOAT_EQ(q.vertexBuffer.pVertices[0].x, 16);
  EXPECT_FLOAT_EQ(q.vertexBuffer.pVertices[0].u, 0.125f);
}

TEST_F(QuadTest, TexelMappedQuadSamplesAroundItsTexelOffset) {
  Texture t(128, 128);
  Quad q;
  q.pTexture = &t;
  q.bTexelMapped = true;
  q.texelOffset = Vector3(-64, -32, 0);
  q.setSize(16, 8);
  const Vertex* v = q.vertexBuffer.pVertices;
  expectVertex(v[0], -8, 4, 56.0f / 128, 28.0f / 128);
  expectVertex(v[3], 8, -4, 72.0f / 128, 36.0f / 128);
}

// Without a texture the quad is a plain rectangle in the owner's colour, on whole pixels
// through the default camera.
TEST_F(QuadTest, UntexturedQuadDrawsARectangleInTheGivenColour) {
  Quad q;
  q.setSize(20, 10);
  gfx->resetWorldTransform();
  q.drawWithColor(0xFF20C040);
  auto img = grab();
  EXPECT_EQ(at(*img, 390, 295), 0xFF20C040u);
  EXPECT_EQ(at(*img, 409, 304), 0xFF20C040u);
  for (auto [x, y] : {std::pair{389, 300}, {410, 300}, {400, 294}, {400, 305}})
    EXPECT_EQ(at(*img, x, y), 0xFF000000u) << x << "," << y;
  EXPECT_EQ(q.vertexBuffer.pVertices[0].color, 0xFF20C040u);
}

// The owner's colour multiplies the texture: a white picture drawn in half-transparent red.
TEST_F(QuadTest, TexturedQuadIsTintedByTheOwnersColour) {
  std::string path = writeImage("white.tga", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
  Texture t(path, 0);
  Quad* q = frame(t, 0);
  gfx->resetWorldTransform();
  q->drawWithColor(0xFFFF0000);
  auto img = grab();
  EXPECT_EQ(at(*img, 398, 298), 0xFFFF0000u);
  EXPECT_EQ(at(*img, 401, 301), 0xFFFF0000u);
  EXPECT_EQ(at(*img, 402, 301), 0xFF000000u);
}

// A frame fitted to its ink leaves out only texels that cannot show: under states where they
// can (added colour, no alpha test), it draws its whole rectangle again.
TEST_F(QuadTest, FittedFrameDrawsItsWholeRectangleWhereTransparentTexelsShow) {
  // Transparent red around a white block of 4 x 4 in the middle of 64 x 64.
  std::string path = writeImage("dot.tga", 64, 64, [](int x, int y) {
    return x >= 30 && x < 34 && y >= 30 && y < 34 ? 0xFFFFFFFFu : 0x00FF0000u;
  });
  Texture t(path, 0);
  Quad* q = frame(t, 0);
  ASSERT_FALSE(q->outline.empty());
  struct Case {
    const char* name;
    bool additive;
    uint32_t corner;  // a pixel inside the rectangle, far from the block
  };
  for (const Case c : {Case{"the game's states", false, 0xFF000000u}, Case{"added colour", true, 0xFFFF0000u}}) {
    SCOPED_TRACE(c.name);
    gfx->setGlobalRenderState();
    if (c.additive) {
      gfx->dxDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
      gfx->dxDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
      gfx->dxDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    }
    gfx->clear(0xFF000000);
    gfx->resetWorldTransform();
    q->drawWithColor(0xFFFFFFFF);
    auto img = grab();
    EXPECT_EQ(at(*img, 400, 300), 0xFFFFFFFFu);
    EXPECT_EQ(at(*img, 372, 275), c.corner);
  }
  gfx->setGlobalRenderState();
}

// The outline follows the window it was fitted in; a window shown anew goes back to four corners.
TEST_F(QuadTest, NewWindowDropsTheOutline) {
  std::string path = writeImage("dot.tga", 64, 64, [](int x, int y) { return x == 20 && y == 40 ? 0xFFFFFFFFu : 0u; });
  Texture t(path, 0);
  Quad* q = frame(t, 0);
  ASSERT_FALSE(q->outline.empty());
  EXPECT_EQ(q->vertexBuffer.vertices, 4 + int(q->outline.size()));
  q->setTextureRect(Rect{0, 0, 32, 32});
  EXPECT_TRUE(q->outline.empty());
  EXPECT_EQ(q->vertexBuffer.vertices, 4);
}
