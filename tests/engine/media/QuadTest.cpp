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
