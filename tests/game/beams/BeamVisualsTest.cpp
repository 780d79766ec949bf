// The beam weapons' drawables: the arc strip's geometry, the crazy beam's tangents, the laser
// shot's fade, and each beam drawn through the real graphics path and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "game/effects/EffectsFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/media/OxaGraphics.h"
#include "game/beams/CrazyBeamVisual.h"
#include "game/beams/ElectricityArcSkin.h"
#include "game/beams/LaserBeamVisual.h"
#include "game/beams/LightningBeamVisual.h"
#include "game/beams/PlasmaBeamVisual.h"
#include "game/core/GameResources.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletTaper.h"
#include "game/quads/ScaledQuad.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t SMOOTH = 0xFF00FF00, NOISE = 0xFFFF00FF, LIGHTNING = 0xFF4080FF, CRAZY = 0xFFFF4000;
// The laser's four frames, one colour each, stacked 16 rows apiece.
constexpr uint32_t LASER[4] = {0xFFFF0000, 0xFF00FFFF, 0xFFFFFF00, 0xFF8040FF};

class BeamVisualsTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    add("plasmaSmooth", SMOOTH);
    add("plasmaNoise", NOISE);
    add("lightning", LIGHTNING);
    add("crazyBeam", CRAZY);
    const std::string path = writeImage("laser.tga", 32, 64, [](int, int y) { return LASER[y / 16]; });
    std::string side;
    for (int i = 0; i < 4; ++i) side += formatString("[Skin %d]\nleft=0\ntop=%d\nwidth=32\nheight=16\n", i, i * 16);
    writeText(path + ".ini", side);
    // With its alpha channel, so the shot's fading opacity blends it.
    textures.push_back(std::make_unique<Texture>(path, TEXTURE_ALPHA));
    engine->pResourceManager->addResource("laser", textures.back().get());
    engine->pResourceManager->addResource("flareSmall:2", white->skins[0]);
  }
  // A one-frame 32 x 16 texture of one colour under its name and its frame's name.
  void add(const std::string& name, uint32_t colour) {
    textures.push_back(std::make_unique<Texture>(writeImage(name + ".tga", 32, 16, [=](int, int) { return colour; }), 0));
    engine->pResourceManager->addResource(name, textures.back().get());
    engine->pResourceManager->addResource(name + ":0", textures.back()->skins[0]);
  }
  // Whether any pixel of the screen column at world x, between the two world y values, is
  // near the colour.
  static bool columnShows(const MemoryImageFile& img, int x, int yFrom, int yTo, uint32_t colour) {
    for (int y = yFrom; y <= yTo; ++y)
      if (near(at(img, 400 + x, 300 - y), colour, 3)) return true;
    return false;
  }
};

}  // namespace

// The strip's rest layout: knot 0 at +L/2, the last at -L/2, the texture at its natural size
// (a 64-unit strip shows the 32-texel frame twice); the bow sags the middle by B x L / 8; a
// strip of length 0 collapses onto x 0 and the window's left edge.
TEST_F(BeamVisualsTest, ArcLaysItsKnotsAlongTheLength) {
  const struct {
    float length, bow;
    int mode;
    float firstX, lastX, firstU, middleBow;
  } cases[] = {
      {64, 0, ElectricityArcSkin::MODE_WAVE, 32, -32, 2, 0},
      {256, 1, ElectricityArcSkin::MODE_RANDOM, 128, -128, 8, -32},
      {256, -0.5f, ElectricityArcSkin::MODE_FLAT, 128, -128, 8, 16},
      {0, 1, ElectricityArcSkin::MODE_WAVE, 0, 0, 0, 0},
      {-20, 1, ElectricityArcSkin::MODE_FLAT, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " mode " << c.mode);
    ElectricityArcSkin arc(7, c.mode);
    arc.attachSource(static_cast<Quad*>(white->skins[0]));
    arc.setLength(c.length, 1.0f, c.bow);
    EXPECT_FLOAT_EQ(arc.width, std::max(c.length, 0.0f));
    EXPECT_FLOAT_EQ(arc.height, 16.0f);
    EXPECT_NEAR(arc.knots[0].x, c.firstX, 1e-4f);
    EXPECT_NEAR(arc.knots[6].x, c.lastX, 1e-4f);
    EXPECT_NEAR(arc.knots[0].u, c.firstU, 1e-5f);
    EXPECT_NEAR(arc.knots[6].u, 0.0f, 1e-5f);
    EXPECT_NEAR(arc.knots[3].bow, c.middleBow, 1e-4f);
    EXPECT_NEAR(arc.knots[0].amplitude, 0.0f, 1e-4f) << "the ends stay put";
    if (c.mode == ElectricityArcSkin::MODE_FLAT) {
      EXPECT_EQ(arc.knots[3].amplitude, 0.0f);
    }
  }
}

class BeamVisualsDeathTest : public BeamVisualsTest {};

TEST_F(BeamVisualsDeathTest, ArcOfMoreThanThirtyTwoKnotsIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ElectricityArcSkin(33, 0), "numKnots<=MAXKNOTS");
  ElectricityArcSkin most(ElectricityArcSkin::MAXKNOTS, 0);
  EXPECT_EQ(most.vertexBuffer.vertices, 2 * ElectricityArcSkin::MAXKNOTS);
}

// In flat mode the strip stands still around its bow; in wave mode knot i moves on
// amplitude x sin(phase) with its phase i / (n - 1) turns on and two cycles a second; the
// half-height pinches from the source's half at the middle to half of that at the ends.
TEST_F(BeamVisualsTest, ArcMovesByItsMode) {
  for (int mode : {ElectricityArcSkin::MODE_FLAT, ElectricityArcSkin::MODE_WAVE}) {
    SCOPED_TRACE(mode);
    ElectricityArcSkin arc(5, mode);
    arc.attachSource(static_cast<Quad*>(white->skins[0]));
    arc.pinch = 0.5f;
    arc.setLength(160, 1.0f, 1.0f);
    const double dt = 1.0 / 64;
    for (int step = 1; step <= 20; ++step) {
      arc.tick(0, dt);
      const auto t = static_cast<float>(step * dt);
      for (int i = 0; i < 5; ++i) {
        const float f = float(i) / 4;
        const float half = 8.0f * (0.5f + 0.5f * std::sin(PI * f));
        const float wave = mode == ElectricityArcSkin::MODE_WAVE
                               ? arc.knots[i].amplitude * std::sin(f * 2 * PI + 4 * PI * t)
                               : 0.0f;
        const float y = -20.0f * std::sin(PI * f) + wave;
        EXPECT_NEAR(arc.vertexBuffer.pVertices[2 * i].y, y + half, 1e-3f) << i << " at " << t;
        EXPECT_NEAR(arc.vertexBuffer.pVertices[2 * i + 1].y, y - half, 1e-3f) << i << " at " << t;
        EXPECT_FLOAT_EQ(arc.vertexBuffer.pVertices[2 * i].x, arc.knots[i].x);
      }
    }
  }
}

// The plasma beam thickens with its length, 1 at 256 units; the crazy beam's tangents run
// from half its length for a short beam to an eighth for one as long as the screen is high.
TEST_F(BeamVisualsTest, BeamShapeByLength) {
  PlasmaBeamVisual plasma;
  for (const auto& [length, thickness] : {std::pair{256.0f, 1.0f}, {0.0f, 0.75f}, {1024.0f, 1.75f}, {512.0f, 1.25f}}) {
    plasma.setLength(length, 0, false);
    EXPECT_FLOAT_EQ(plasma.arc->thicknessScale, thickness) << length;
    EXPECT_FLOAT_EQ(plasma.arc->width, length);
    EXPECT_FLOAT_EQ(plasma.arc->origin.x, -length / 2) << "the beam starts at the drawable";
  }
  const float h = 600;
  for (const auto& [length, tangent] : {std::pair{h, h / 8}, {h / 2, 5 * h / 32}, {0.0f, 0.0f}, {2 * h, 2 * h / 8}})
    EXPECT_FLOAT_EQ(CrazyBeamVisual::tangentLength(length, h), tangent) << length;
}

// A laser shot's opacity is 255 - 255 (age / 0.2)^2, truncated: 191 at 0.1 s and 0 at 0.2 s,
// when it marks itself for deletion; each tick shows the age it started with.
TEST_F(BeamVisualsTest, LaserShotFadesOutInAFifthOfASecond) {
  const struct {
    double age;
    uint32_t alpha;
  } table[] = {{0, 255}, {0.05, 239}, {0.1, 191}, {0.15, 111}, {0.199, 2}, {0.2, 0}, {0.5, 0}};
  for (const auto& c : table) EXPECT_EQ(LaserBeamVisual::alphaAt(c.age), c.alpha) << c.age;
  seedGameRandom(3);
  LaserBeamVisual shot(0, 0, 0, 100, 0, 1);
  const double dt = 1.0 / 64;
  int ticks = 0;
  while (!shot.bDeleted && ticks < 100) {
    const double age = shot.timeInState;
    shot.tick(0, dt);
    ++ticks;
    EXPECT_EQ(shot.color >> 24, LaserBeamVisual::alphaAt(age)) << age;
    EXPECT_EQ(shot.bDeleted, age >= LaserBeamVisual::LIFETIME) << age;
  }
  EXPECT_EQ(ticks, 14) << "the first tick that starts at 0.2 s or later";
}

// Each beam drawn from (-100, 0) along +x for 200 units: its texture shows in the middle
// column and nothing shows past its far end. The plasma beam shows its noisy texture while it
// touches; the laser shows its level's frame at its age's opacity, with a flare on each end.
TEST_F(BeamVisualsTest, EachBeamDrawsItsTextureAlongItsLength) {
  struct Beam {
    const char* name;
    std::function<std::unique_ptr<Renderable>()> make;
    uint32_t colour;
    int reach;  // rows either side of the axis the beam may wander to
  };
  const auto placed = [](BeamVisual* b, bool noisy) {
    b->position = Vector3(-100, 0, 0);
    b->updateXform();
    b->setLength(200, 0.5f, noisy);
    return std::unique_ptr<Renderable>(b);
  };
  const Beam beams[] = {
      {"plasma", [&] { return placed(new PlasmaBeamVisual(), false); }, SMOOTH, 30},
      {"plasma touching", [&] { return placed(new PlasmaBeamVisual(), true); }, NOISE, 30},
      {"lightning", [&] { return placed(new LightningBeamVisual(), false); }, LIGHTNING, 40},
      {"crazy beam", [&] { return placed(new CrazyBeamVisual(), false); }, CRAZY, 150},
      {"laser level 0", [&] { return std::make_unique<LaserBeamVisual>(-100, 0, 0, 200, 0, 0); }, LASER[0], 0},
      {"laser level 3", [&] { return std::make_unique<LaserBeamVisual>(-100, 0, 0, 200, 0, 3); }, LASER[3], 0},
  };
  for (const Beam& b : beams) {
    SCOPED_TRACE(b.name);
    seedGameRandom(7);
    gfx->clear(0xFF000000);
    std::unique_ptr<Renderable> r = b.make();
    r->tick(0, 1.0 / 64);
    r->render();
    auto img = grab();
    EXPECT_TRUE(columnShows(*img, 0, -b.reach, b.reach, b.colour));
    for (uint32_t other : {SMOOTH, NOISE, LIGHTNING, CRAZY, LASER[0], LASER[3]})
      if (other != b.colour) {
        EXPECT_FALSE(columnShows(*img, 0, -150, 150, other)) << std::hex << other;
      }
    EXPECT_FALSE(columnShows(*img, 130, -150, 150, b.colour)) << "past the far end";
  }
  // A laser shot half way through its life: its frame at the opacity of its age, the flares
  // at the ends.
  gfx->clear(0xFF000000);
  LaserBeamVisual shot(-100, 0, 0, 200, 0, 2);
  for (int i = 0; i < 7; ++i) shot.tick(0, 1.0 / 64);
  const uint32_t a = LaserBeamVisual::alphaAt(6.0 / 64);
  ASSERT_EQ(shot.color >> 24, a);
  shot.render();
  auto img = grab();
  const auto dim = [&](int shift) { return ((LASER[2] >> shift & 0xFF) * a / 255) << shift; };
  const uint32_t dimmed = 0xFF000000u | dim(16) | dim(8) | dim(0);
  EXPECT_TRUE(near(at(*img, 400, 300), dimmed, 3)) << std::hex << at(*img, 400, 300) << " " << dimmed;
  EXPECT_TRUE(near(at(*img, 400 + 100, 300), 0xFFFFFFFF, 3)) << std::hex << at(*img, 500, 300);
  EXPECT_TRUE(near(at(*img, 400 - 100, 300), 0xFFFFFFFF, 3)) << std::hex << at(*img, 300, 300);
}

// A peer may name the base classes of the electric arcs and the tapered beams, which have no
// picture of their own: on a peer that draws, each is left undrawn, never the program's end.
TEST_F(BeamVisualsTest, BeamsWithoutAPictureOfTheirOwnAreNotDrawn) {
  ASSERT_TRUE(hasGraphicsDevice());
  BulletElectricityArc arc;
  BulletTaper taper;
  for (GameObject* beam : {static_cast<GameObject*>(&arc), static_cast<GameObject*>(&taper)}) {
    beam->netPostReplicate();
    EXPECT_EQ(beam->pSkin, nullptr) << beam->getRuntimeClass()->name;
  }
}
