/*
 * Builds three warning drawables directly, drives them with hand-made ticks and reads back their
 * vertices, colour and removal flag. Each test checks the geometry first, then how time or a lost
 * target ends the drawable. The drawables live on the stack, so removal shows as bDeleted and they
 * can still be read afterwards.
 */
#include "game/effects/WarningStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/effects/EffectsFixture.h"
#include "game/beams/ArcDrawable.h"
#include "game/quads/RingQuad.h"
#include "game/quads/StripQuad.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
using WarningDrawablesTest = EffectsFixture;
}  // namespace

// Half a second of fade-in, full opacity, half a second of fade-out, then removal.
TEST_F(WarningDrawablesTest, StripRepeatsByItsCircumferenceAndFadesInAndOut) {
  WarningStrip strip(0, 0, 0, 100, 0xFF00FF00, "SAFE ZONE");
  const auto* ring = static_cast<RingQuad*>(strip.pSkin);
  // Vertices come in pairs, so this index is the first of the pair that closes the ring, and its u
  // counts the repeats round it.
  EXPECT_FLOAT_EQ(ring->vertexBuffer.pVertices[2 * ring->segmentCount].u, 2.25f);
  const float h = skin("warningStrip:0")->height;
  EXPECT_NEAR(ring->vertexBuffer.pVertices[0].x, 100 + h / 2, 1e-4f);
  EXPECT_NEAR(ring->vertexBuffer.pVertices[1].x, 100 - h / 2, 1e-4f);
  struct Step {
    double elapsed;
    uint32_t alpha;
  };
  // A quarter second from either end is half a fade: 0.5 * 255 = 127.5, cut to 127.
  for (const Step s : {Step{0.25, 127}, Step{1.5, 255}, Step{2.75, 127}}) {
    strip.elapsed = s.elapsed;
    // A step of zero recomputes the colour for the elapsed time just set, without adding time or
    // turning the strip.
    strip.tick(0, 0);
    EXPECT_EQ(strip.color >> 24, s.alpha) << s.elapsed;
    EXPECT_EQ(strip.color & 0xFFFFFF, 0x00FF00u);
  }
  EXPECT_EQ(BasicLink::count(&strip), 1) << "the text";
  strip.elapsed = 2.99;
  strip.tick(0, 0.01);
  EXPECT_FALSE(strip.bDeleted);
  strip.tick(0, 0.01);
  EXPECT_TRUE(strip.bDeleted);
  // Only the two steps of 0.01 turned it, at 0.125 a second.
  EXPECT_NEAR(strip.rotation.z, 0.02 * 0.125, 1e-6);
}

TEST_F(WarningDrawablesTest, BeamScrollsAndLeavesWithItsTargetOrItsTime) {
  auto* source = static_cast<Quad*>(skin("warningBeam:1"));
  WarningBeam forever(source, 0.5f);
  forever.getQuad()->setLength(300);
  EXPECT_EQ(forever.getQuad()->width, 300.0f);
  const float u0 = forever.getQuad()->vertexBuffer.pVertices[1].u;
  EXPECT_FLOAT_EQ(u0, 150.0f / float(source->pTexture->width));
  // Ten seconds at a scroll of 0.5 a second move u by 5; the tolerance allows for a hundred
  // rounded additions.
  for (int i = 0; i < 100; ++i) forever.tick(0, 0.1);
  EXPECT_FALSE(forever.bDeleted) << "no lifetime and no target: until its creator removes it";
  EXPECT_NEAR(forever.getQuad()->vertexBuffer.pVertices[1].u, u0 + 5.0f, 1e-3f);

  auto* boss = new OxaBase();
  WarningBeam tied(source, 0);
  tied.target.setTarget(boss);
  tied.bRemoveWithTarget = true;
  tied.tick(0, 0.1);
  EXPECT_FALSE(tied.bDeleted);
  // The beam's reference outlives the boss, so the next tick must find the target gone.
  delete boss;
  tied.tick(0, 0.1);
  EXPECT_TRUE(tied.bDeleted);
}

TEST_F(WarningDrawablesTest, ArcOpensFromItsPointAndEndsWithItsLifetime) {
  ArcDrawable wedge(static_cast<Quad*>(skin("warningBeam:1")), 1000, PI / 8);
  const auto* strip = static_cast<StripQuad*>(wedge.pSkin);
  EXPECT_EQ(strip->segmentCount, 16);
  // 1000 * sin(PI / 8) = 382.68.
  EXPECT_NEAR(strip->height, 382.68f, 0.01f);
  const Vertex* v = strip->vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[0].y - v[1].y, strip->height) << "wide at the far (+x) end";
  EXPECT_FLOAT_EQ(v[30].y, 0.0f) << "a point at the -x end";
  // Half the length towards -x, which puts the origin at the wedge's point.
  EXPECT_EQ(strip->origin, Vector3(-500, 0, 0));
  wedge.lifetime = 1.0;
  // Quarters add up exactly in binary, so the fourth tick lands on 1.0 and that already ends the
  // wedge.
  for (int i = 0; i < 3; ++i) wedge.tick(0, 0.25);
  EXPECT_FALSE(wedge.bDeleted);
  wedge.tick(0, 0.25);
  EXPECT_TRUE(wedge.bDeleted);
}
