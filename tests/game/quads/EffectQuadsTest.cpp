#include "game/quads/EffectQuad.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "../../engine/media/TextureFixture.h"
#include "engine/core/Renderable.h"
#include "game/quads/CroppedQuad.h"
#include "game/quads/RingQuad.h"
#include "game/quads/StripQuad.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// A white 64 x 32 texture whose frame 0 is the window (0.25, 0) to (0.75, 1).
class EffectQuadsTest : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    const std::string path = writeImage("white.tga", 64, 32, [](int, int) { return 0xFFFFFFFFu; });
    writeText(path + ".ini", "[Skin 0]\nleft=16\ntop=0\nwidth=32\nheight=32\n");
    texture = std::make_unique<Texture>(path, 0);
  }
  Quad* source() { return frame(*texture, 0); }
  static const Vertex& vertex(const Skin& s, int i) { return s.vertexBuffer.pVertices[i]; }
  std::unique_ptr<Texture> texture;
};
}  // namespace

TEST_F(EffectQuadsTest, StripTapersFromOneEndToTheOther) {
  StripQuad strip(3);
  strip.setSkin(*source());
  strip.setShape(100, 10, 30);
  EXPECT_EQ(strip.width, 100.0f);
  EXPECT_EQ(strip.height, 30.0f);
  const float x[3] = {50, 0, -50}, h[3] = {15, 10, 5}, u[3] = {0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i).x, x[i]) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i).y, h[i]) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i + 1).y, -h[i]) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i).u, u[i]) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i + 1).u, u[i]) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i).v, 0.0f) << i;
    EXPECT_FLOAT_EQ(vertex(strip, 2 * i + 1).v, 1.0f) << i;
  }
  // Drawn through the device: the whole strip, not only its first four vertices, is lit, and
  // the -x end is narrower than the +x end.
  Renderable owner;
  owner.setSkin(&strip);
  owner.render();
  auto img = grab();
  auto lit = [&](int wx, int wy) { return at(*img, 400 + wx, 300 - wy - 1) != 0xFF000000u; };
  EXPECT_TRUE(lit(45, 12));
  EXPECT_TRUE(lit(-45, 3));
  EXPECT_FALSE(lit(-45, 8));
  EXPECT_TRUE(lit(-20, 0));
}

TEST_F(EffectQuadsTest, RingClosesAndWrapsItsTexture) {
  RingQuad ring(4);
  ring.setSkin(*source(), 2.0f);
  ring.setRadii(10, 20);
  EXPECT_EQ(ring.width, 40.0f);
  EXPECT_EQ(ring.height, 40.0f);
  const float ex[4] = {10, 0, -10, 0}, ey[4] = {0, 10, 0, -10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(vertex(ring, 2 * i).x, ex[i], 1e-5f) << i;
    EXPECT_NEAR(vertex(ring, 2 * i).y, ey[i], 1e-5f) << i;
    EXPECT_NEAR(vertex(ring, 2 * i + 1).x, 2 * ex[i], 1e-5f) << i;
    EXPECT_NEAR(vertex(ring, 2 * i + 1).y, 2 * ey[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(vertex(ring, 2 * i).u, i * 0.5f) << i;
  }
  EXPECT_EQ(vertex(ring, 8).x, vertex(ring, 0).x);
  EXPECT_EQ(vertex(ring, 9).y, vertex(ring, 1).y);
  EXPECT_FLOAT_EQ(vertex(ring, 8).u, 2.0f);
  ring.setRadii(20, 10);  // same size, the window's v now runs inward
  EXPECT_EQ(ring.width, 40.0f);
  EXPECT_NEAR(vertex(ring, 0).x, 20.0f, 1e-5f);
  EXPECT_FLOAT_EQ(vertex(ring, 0).v, 0.0f);
}

TEST_F(EffectQuadsTest, CropCutsTheSourceEndsAndClamps) {
  CroppedQuad trail;
  trail.attachSource(source());
  EXPECT_EQ(trail.origin, Vector3(16, 0, 0)) << "the middle of the right edge";
  struct Case {
    float left, right;
    float x0, x1, u0, u1;
  };
  const Case cases[] = {{0, 0, -16, 16, 0.25f, 0.75f},
                        {8, 4, -8, 12, 0.375f, 0.6875f},
                        {32, 0, 16, 16, 0.75f, 0.75f},
                        {100, -5, 16, 16, 0.75f, 0.75f}};
  for (const Case& c : cases) {
    trail.crop(c.left, c.right);
    for (int i : {0, 2}) {
      EXPECT_FLOAT_EQ(vertex(trail, i).x, c.x0) << c.left;
      EXPECT_FLOAT_EQ(vertex(trail, i).u, c.u0) << c.left;
    }
    for (int i : {1, 3}) {
      EXPECT_FLOAT_EQ(vertex(trail, i).x, c.x1) << c.right;
      EXPECT_FLOAT_EQ(vertex(trail, i).u, c.u1) << c.right;
    }
  }
}

TEST_F(EffectQuadsTest, EffectQuadBendsIntoAnArcAndMapsPointsBothWays) {
  EffectQuad q;
  q.segmentCount = 9;
  q.resetVertices();
  q.copyFrom(*source());
  // Stretch it to the width the edge cases name.
  q.halfLength = 50, q.width = 100;
  q.setBend(0.0005f);
  EXPECT_EQ(q.bend, 0.0f) << "a tiny bend is straight";
  q.rebuild();
  EXPECT_FLOAT_EQ(vertex(q, 0).x, 50.0f);
  EXPECT_FLOAT_EQ(vertex(q, 16).x, -50.0f);
  q.setAlignment(6);
  EXPECT_EQ(q.origin, Vector3(50, 0, 0));

  q.setBend(PI);
  const float R = 100 / PI;
  EXPECT_FLOAT_EQ(q.radius, R);
  // The last pair stays where the straight strip's is; the centre line curls around (-50, R).
  EXPECT_NEAR(vertex(q, 16).x, -50.0f, 1e-4f);
  EXPECT_NEAR(vertex(q, 16).y, q.halfWidth, 1e-4f);
  for (int i = 0; i < 18; ++i) {
    const float dx = vertex(q, i).x + 50, dy = vertex(q, i).y - R;
    const float want = i % 2 == 0 ? R - q.halfWidth : R + q.halfWidth;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), want, 1e-3f) << i;
  }
  q.setAlignment(6);
  EXPECT_NEAR(q.origin.x, -50.0f, 1e-4f);
  EXPECT_NEAR(q.origin.y, 2 * R, 1e-4f);
  EXPECT_EQ(q.getHalfSize(), Vector3(-50, q.halfWidth + 200 / PI, 0));

  for (float b : {0.002f, 0.5f, 2.0f, PI, -1.0f}) {
    q.setBend(b);
    // Float precision falls with the radius: a bend of 0.002 has a radius of 50,000.
    const float tol = 2e-3f + std::fabs(q.radius) * 2e-7f;
    for (float x : {-50.0f, -10.0f, 0.0f, 33.0f, 50.0f})
      for (float y : {-8.0f, 0.0f, 8.0f}) {
        const Vector3 back = q.local2skin(q.skin2local(Vector3(x, y, 0)));
        EXPECT_NEAR(back.x, x, tol) << b << " " << x << "," << y;
        EXPECT_NEAR(back.y, y, tol) << b << " " << x << "," << y;
      }
  }
}

// The shape at the frame's start is kept for the previous-frame mappings, however often the
// bend changes within the frame; an unchanged bend rebuilds nothing.
TEST_F(EffectQuadsTest, EffectQuadKeepsTheFramesFirstShape) {
  EffectQuad q;
  q.copyFrom(*source());
  engine->frameCount = 5;
  q.setBend(1.0f);
  EXPECT_EQ(q.bendFrame, 5);
  EXPECT_EQ(q.previousBend, 0.0f);
  q.setBend(2.0f);
  EXPECT_EQ(q.previousBend, 0.0f);
  const Vector3 p(5, 3, 0);
  EXPECT_EQ(q.local2skinAlt(p), p) << "the frame started straight";
  engine->frameCount = 6;
  EXPECT_EQ(q.local2skinAlt(p), q.local2skin(p)) << "an older saved shape is not used";
  const int writes = engine->statVBufferWrites;
  q.setBend(2.0f);
  EXPECT_EQ(engine->statVBufferWrites, writes);
  EXPECT_EQ(q.previousBend, 2.0f);
}

// A strip given only a texture (as the effects make theirs) has every vertex flat, at depth 0
// and white, whatever the memory of its vertex array held before: a stale depth draws it smaller
// and elsewhere.
TEST_F(EffectQuadsTest, EffectQuadFromATextureAloneDrawsFlatAtDepthZero) {
  static Vertex* volatile stale = nullptr;
  for (int round = 0; round < 4; ++round) {
    // A freed block of the array's size holding a far depth, for the next array to be given.
    stale = new Vertex[4];
    for (int i = 0; i < 4; ++i) stale[i] = Vertex{1, 2, 300, 0, 5, 6};
    delete[] stale;
    auto* q = new EffectQuad();
    q->copyFrom(*source());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(vertex(*q, i).z, 0.0f) << round << " " << i;
      EXPECT_EQ(vertex(*q, i).color, 0xFFFFFFFFu) << round << " " << i;
    }
    Renderable owner;
    owner.pSkin = q;
    owner.bOwnsSkin = true;
    owner.updateXform();
    gfx->clear(0xFF000000);
    owner.render();
    auto img = grab();
    // The 32-unit square: lit to within a pixel of its edges, dark beyond them.
    for (const auto& [x, y, lit] : {std::tuple{0, 0, true}, {15, 15, true}, {-16, -16, true}, {17, 0, false},
                                    {0, -18, false}})
      EXPECT_EQ(at(*img, 400 + x, 300 - y - 1) != 0xFF000000u, lit) << round << " " << x << "," << y;
  }
}
