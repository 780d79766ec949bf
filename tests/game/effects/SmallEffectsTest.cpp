#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "EffectsFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Context.h"
#include "engine/media/OxaGraphics.h"
#include "game/effects/EggBreak.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/GlintParticle.h"
#include "game/quads/GridQuad.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SpinningDebris.h"
#include "game/effects/VentParticle.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// The effects' resources, with "eggBreak" and "feather" as ten-frame textures whose frames
// can be told apart.
class SmallEffectsTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    for (const char* name : {"eggBreak", "feather"}) {
      textures.push_back(std::make_unique<Texture>());
      for (int i = 0; i < 10; ++i) textures.back()->skins.push_back(new Skin());
      engine->pResourceManager->addResource(name, textures.back().get());
    }
    for (const char* name : {"particleVent:0", "glint:0"}) engine->pResourceManager->addResource(name, white->skins[0]);
  }
  Texture* frames(const char* name) { return static_cast<Texture*>(engine->pResourceManager->find(name, true)); }
  int frameOf(Renderable& r, const char* name) {
    const auto& skins = frames(name)->skins;
    for (size_t i = 0; i < skins.size(); ++i)
      if (skins[i] == r.pSkin) return int(i);
    return -1;
  }
};
}  // namespace

TEST_F(SmallEffectsTest, EggBreakPlaysItsFramesOnceAndGoesAtTheEnd) {
  seedGameRandom(7);
  for (int i = 0; i < 50; ++i) {
    EggBreak egg(0, 0, 0);
    EXPECT_GE(egg.speed, 0.75f);
    EXPECT_LT(egg.speed, 1.5f);
  }
  EggBreak egg(3, 4, 0);
  EXPECT_EQ(egg.position, Vector3(3, 4, 0));
  egg.speed = 1.0f;
  egg.tick(0, 0.5);
  EXPECT_EQ(frameOf(egg, "eggBreak"), 4);
  EXPECT_FALSE(egg.bDeleted);
  egg.tick(0, 0.25);
  EXPECT_EQ(frameOf(egg, "eggBreak"), 6);
  egg.tick(0, 0.25);
  EXPECT_EQ(frameOf(egg, "eggBreak"), 9) << "the last frame in the tick that reaches the end";
  EXPECT_TRUE(egg.bDeleted);
}

// A feather of a 2-second life, by its age: the drift eases out over the first second, it sinks
// 64 units a second, the sway's amplitude grows with the life, and it shrinks over the last 15%.
TEST_F(SmallEffectsTest, FeatherDriftsSinksSwaysAndShrinksByItsAge) {
  seedGameRandom(11);
  FeatherParticle f(10, 20, 0, 0, 100, 1);
  f.lifetime = 2.0;
  f.swayPhase = 0;
  f.swayRate = 2;
  f.scale = 1.2f;
  struct Case {
    double age;
    float driftX, fall, swayAmplitude, size;
  };
  const Case cases[] = {{0.5, 75, -32, 4, 1.2f}, {1.0, 100, -64, 8, 1.2f}, {1.9, 100, -121.6f, 15.2f, 0.4f}};
  double age = 0;
  for (const Case& c : cases) {
    f.tick(0, c.age - age);
    age = c.age;
    const float sway = c.swayAmplitude * std::cos(float(c.age) * 2.0f);
    EXPECT_NEAR(f.position.x, 10 + c.driftX + sway, 1e-3) << c.age;
    EXPECT_NEAR(f.position.y, 20 + c.fall, 1e-3) << c.age;
    EXPECT_NEAR(f.Renderable::scale.x, c.size, 1e-4) << c.age;
    EXPECT_NE(f.pSkin, nullptr);
  }
  f.tick(0, 0.1);
  EXPECT_FALSE(f.bDeleted) << "age 2.0 is not above the life";
  f.tick(0, 0.01);
  EXPECT_TRUE(f.bDeleted);
}

TEST_F(SmallEffectsTest, FeatherVariantsScaleLifeAndTint) {
  struct Case {
    int variant;
    double minLife, maxLife;
    float minScale, maxScale;
    uint32_t colour;
  };
  const Case cases[] = {{0, 2, 6, 2.0f, 2.8f, 0xFFFFFFFF}, {1, 1, 3, 1.0f, 1.4f, 0xFFFFFFFF},
                        {2, 1, 3, 0.5f, 0.7f, 0xFFFFDB6A}, {7, 1, 3, 1.0f, 1.4f, 0xFFFFFFFF}};
  seedGameRandom(5);
  for (const Case& c : cases)
    for (int i = 0; i < 40; ++i) {
      const uint32_t before = gameRandomState;
      FeatherParticle f(0, 0, 0, 1, 10, c.variant);
      EXPECT_EQ(drawsBetween(before, gameRandomState), 7);
      EXPECT_GE(f.lifetime, c.minLife) << c.variant;
      EXPECT_LT(f.lifetime, c.maxLife) << c.variant;
      EXPECT_GE(f.scale, c.minScale) << c.variant;
      EXPECT_LT(f.scale, c.maxScale) << c.variant;
      EXPECT_EQ(f.color, c.colour) << c.variant;
      EXPECT_GE(std::fabs(f.spinRate), 0.5f);
      EXPECT_LT(std::fabs(f.spinRate), 3.0f);
      EXPECT_TRUE(f.bSkipVisibility);
    }
}

// The spin slows to a stop with the life: over the whole life a feather turns through half of
// what its starting rate would give, and the phase stays within one turn.
TEST_F(SmallEffectsTest, FeatherSpinSlowsToAStop) {
  FeatherParticle f(0, 0, 0, 0, 10, 1);
  f.lifetime = 2.0;
  f.spinRate = -2.5f;
  f.spinPhase = 0.5f;
  float travelled = 0;
  for (int i = 0; i < 199; ++i) {
    const float before = f.spinPhase;
    f.tick(0, 0.01);
    float d = f.spinPhase - before;
    if (d > 0.5f) d -= 1.0f;
    travelled += d;
    ASSERT_GE(f.spinPhase, 0.0f);
    ASSERT_LT(f.spinPhase, 1.0f);
    EXPECT_EQ(frameOf(f, "feather"), int(10 * f.spinPhase));
  }
  EXPECT_NEAR(travelled, -2.5f * 2.0f / 2.0f, 0.05f);
}

TEST_F(SmallEffectsTest, VentParticleCirclesItsPathAndShrinks) {
  VentParticle v(0, 0, 0, 100, 0, 0xFF00FF00, 1.0);
  EXPECT_EQ(v.pSkin, skin("particleVent:0"));
  EXPECT_EQ(v.color, 0xFF00FF00u);
  v.spin = 0;
  v.tick(0, 0.5);
  EXPECT_FLOAT_EQ(v.scale.x, 0.75f);
  EXPECT_FLOAT_EQ(v.spin, 2.0f) << "four radians over the life";
  const float dx = v.position.x - 75, dy = v.position.y;
  EXPECT_NEAR(std::hypot(dx, dy), 10.0f, 1e-3) << "circles at radius 10 round the point 75% along";
  EXPECT_NEAR(std::atan2(dy, dx), 2.0f, 1e-4);
  v.tick(0, 0.5);
  EXPECT_FALSE(v.bDeleted);
  v.tick(0, 0.01);
  EXPECT_TRUE(v.bDeleted);
}

// The vent burst draws exactly as the glint burst: same fan, same distances, same numbers used.
TEST_F(SmallEffectsTest, VentBurstFollowsTheGlintBurstsFan) {
  seedGameRandom(99);
  std::unique_ptr<ParticleBurst> glints(ParticleBurst::ParticleBurstGlint(6, 0, 0, 0, 20, 80, PI / 2, PI, 0, 2.0));
  const uint32_t afterGlints = gameRandomState;
  seedGameRandom(99);
  std::unique_ptr<ParticleBurst> vents(
      ParticleBurst::ParticleBurstVent(6, 0, 0, 0, 20, 80, PI / 2, PI, 0xFF123456, 2.0));
  EXPECT_EQ(gameRandomState, afterGlints);
  const auto g = children<GlintParticle>(glints.get());
  const auto v = children<VentParticle>(vents.get());
  ASSERT_EQ(v.size(), 6u);
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i]->end, g[i]->end) << i;
    EXPECT_EQ(v[i]->spin, g[i]->spin) << i;
    EXPECT_EQ(v[i]->rate, 2.0);
    EXPECT_EQ(v[i]->color, 0xFF123456u);
  }
  for (int i = 0; i < 60 && !vents->bDeleted; ++i) vents->tick(0, 0.01);
  EXPECT_TRUE(vents->bDeleted) << "the burst goes with its last puff";
}

TEST_F(SmallEffectsTest, SpinningDebrisFallsTurnsAndGoesOutOfView) {
  seedGameRandom(3);
  for (int i = 0; i < 40; ++i) {
    SpinningDebris d(white->skins[0], 0, 0, 0, 0, 0, 0);
    EXPECT_GE(std::fabs(d.spin), PI / 4);
    EXPECT_LT(std::fabs(d.spin), 4 * PI);
    EXPECT_EQ(d.color, 0xFFCCCCCCu);
  }
  SpinningDebris up(white->skins[0], 0, 0, 0, 0, 256, 0);
  up.spin = 1.0f;
  float highest = 0;
  // Gravity acts before the move: the 64th step of a second moves at speed 0.
  for (int i = 0; i < 63; ++i) {
    up.tick(0, 1.0 / 64);
    EXPECT_GT(up.position.y, highest) << "still rising at tick " << i;
    highest = up.position.y;
  }
  up.tick(0, 1.0 / 64);
  EXPECT_FLOAT_EQ(up.velocity.y, 0.0f) << "stops rising after one second";
  EXPECT_FLOAT_EQ(up.position.y, highest);
  EXPECT_FLOAT_EQ(up.rotation.z, 1.0f);
  up.tick(0, 1.0 / 64);
  EXPECT_LT(up.position.y, highest);
  // Drawn in view it stays; once a draw finds it outside, its next tick removes it.
  Context context;
  engine->pCurrentContext = &context;
  up.render();
  up.tick(0, 0.001);
  EXPECT_FALSE(up.bDeleted);
  up.position = Vector3(5000, 0, 0);
  up.updateXform();
  up.render();
  up.tick(0, 0.001);
  engine->pCurrentContext = nullptr;
  EXPECT_TRUE(up.bDeleted);
}

// Two cells along, one across: columns at +50, 0, -50 with heights 30, 20, 10, each centred on
// y = 0, stored as one band of top and bottom pairs.
TEST_F(SmallEffectsTest, GridQuadTapersFromOneEndToTheOther) {
  GridQuad grid(2, 1);
  grid.setFromSkin(*static_cast<Quad*>(white->skins[0]));
  ASSERT_EQ(grid.vertexBuffer.vertices, 6);
  grid.rebuild(100, 10, 30);
  EXPECT_EQ(grid.width, 100.0f);
  EXPECT_EQ(grid.height, 30.0f);
  const float expected[6][2] = {{50, 15}, {50, -15}, {0, 10}, {0, -10}, {-50, 5}, {-50, -5}};
  const float u[3] = {grid.uRight, (grid.uLeft + grid.uRight) / 2, grid.uLeft};
  for (int k = 0; k < 6; ++k) {
    const Vertex& v = grid.vertexBuffer.pVertices[k];
    EXPECT_FLOAT_EQ(v.x, expected[k][0]) << k;
    EXPECT_FLOAT_EQ(v.y, expected[k][1]) << k;
    EXPECT_FLOAT_EQ(v.u, u[k / 2]) << k;
    EXPECT_FLOAT_EQ(v.v, k % 2 ? grid.vBottom : grid.vTop) << k;
  }
  // Four rows: each band shares its lower edge with the next band's upper edge.
  GridQuad rows(3, 4);
  rows.setFromSkin(*static_cast<Quad*>(white->skins[0]));
  rows.rebuild(60, 40, 40);
  ASSERT_EQ(rows.vertexBuffer.vertices, 2 * 4 * 4);
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) {
      const Vertex& top = rows.vertexBuffer.pVertices[2 * (4 * r + j)];
      const Vertex& bottom = rows.vertexBuffer.pVertices[2 * (4 * r + j) + 1];
      EXPECT_FLOAT_EQ(top.y, 20 - 10 * float(r)) << r;
      EXPECT_FLOAT_EQ(bottom.y, 10 - 10 * float(r)) << r;
      EXPECT_FLOAT_EQ(bottom.v, rows.vTop + (rows.vBottom - rows.vTop) * float(r + 1) / 4);
    }
}

TEST_F(SmallEffectsTest, GridQuadMapsTexelsByPositionOrByAspect) {
  // The texture is 32 x 16 texels; every column here is 8 high, half the window.
  GridQuad mapped(2, 1);
  mapped.setFromSkin(*static_cast<Quad*>(white->skins[0]));
  mapped.bTexelMapped = true;
  mapped.texelOffset = Vector3(4, 0, 0);
  mapped.rebuild(64, 8, 8);
  const float mappedU[3] = {(32 - 4) / 32.0f, (0 - 4) / 32.0f, (-32 - 4) / 32.0f};
  GridQuad aspect(2, 1);
  aspect.setFromSkin(*static_cast<Quad*>(white->skins[0]));
  aspect.bKeepTexelAspect = true;
  aspect.bTexelMapped = true;  // the aspect rule wins
  aspect.rebuild(64, 8, 8);
  // A column half as high as the window advances twice its width in texture widths: 2 x 32/32.
  const float aspectU[3] = {1.0f, -1.0f, -3.0f};
  for (int j = 0; j < 3; ++j) {
    EXPECT_FLOAT_EQ(mapped.vertexBuffer.pVertices[2 * j].u, mappedU[j]) << j;
    EXPECT_FLOAT_EQ(aspect.vertexBuffer.pVertices[2 * j].u, aspectU[j]) << j;
    EXPECT_FLOAT_EQ(aspect.vertexBuffer.pVertices[2 * j + 1].u, aspectU[j]) << j;
  }
  // Tapering 16 to 8: the thin end advances twice as fast as the full-height one.
  aspect.rebuild(64, 8, 16);
  const float step0 = aspect.vertexBuffer.pVertices[0].u - aspect.vertexBuffer.pVertices[2].u;
  const float step1 = aspect.vertexBuffer.pVertices[2].u - aspect.vertexBuffer.pVertices[4].u;
  EXPECT_FLOAT_EQ(step0, 1.0f);
  EXPECT_FLOAT_EQ(step1, 16.0f / 12.0f);
}
