#include <cmath>

#include "../StartupFixture.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/media/Skin.h"
#include "ui/widgets/CircleMesh.h"
#include "ui/widgets/CircleSprite.h"
#include "ui/widgets/FadingSprite.h"
#include "ui/widgets/TitleLogo.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

class DecorativeSpritesTest : public StartupFixture {
 protected:
  Skin* skin(const std::string& name) { return resources->get<Skin>(name); }
  // Drawn alone inside a plain screen with the default camera (world (0, 0) at pixel (400, 300)).
  std::unique_ptr<MemoryImageFile> draw(Renderable& r) {
    Context screen;
    BasicLink::append(&r, &screen);
    gfx->clear(0xFF000000);
    screen.renderRoot();
    BasicLink::remove(&r, &screen);
    return grab();
  }
};

}  // namespace

// The disc is cut from the source frame's window: the centre maps to its middle, the rim to an
// ellipse through its edges; the rim starts folded onto the centre and the fan closes on itself.
TEST_F(DecorativeSpritesTest, CircleMeshMapsTheFrameWindowOntoAFoldedDisc) {
  Texture* t = addTexture("window", 64, 32, {{16, 8, 32, 16}});
  CircleMesh mesh;
  mesh.build(t->skins[0]);
  EXPECT_EQ(mesh.getTexture(), t);
  EXPECT_EQ(mesh.vertexBuffer.vertices, 66);
  EXPECT_EQ(mesh.width, 32);
  EXPECT_EQ(mesh.height, 16);
  EXPECT_EQ(mesh.radiusX, 16);
  EXPECT_EQ(mesh.radiusY, 8);
  const Vertex* v = mesh.vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[0].u, 0.5f);    // (16 + 48) / 2 of 64
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);    // (8 + 24) / 2 of 32
  for (int i = 0; i < 64; ++i) {
    const double a = i / 64.0 * TWO_PI;
    EXPECT_NEAR(v[i + 1].u, 0.5 + 0.25 * std::cos(a), 1e-6) << i;
    EXPECT_NEAR(v[i + 1].v, 0.5 + 0.25 * std::sin(a), 1e-6) << i;
    EXPECT_EQ(v[i + 1].x, 0.0f) << i;
    EXPECT_EQ(v[i + 1].y, 0.0f) << i;
  }
  EXPECT_EQ(v[65].u, v[1].u);
  EXPECT_EQ(v[65].v, v[1].v);
}

TEST_F(DecorativeSpritesTest, WobbleShapesTheRimAndKeepsTheMapping) {
  Texture* t = addTexture("disc", 32, 21);  // odd height: the half size is a whole pixel
  CircleMesh mesh;
  mesh.build(t->skins[0]);
  EXPECT_EQ(mesh.radiusY, 10);
  for (float phase : {0.0f, 1.0f, 100.0f}) {
    mesh.wobble(phase);
    const Vertex* v = mesh.vertexBuffer.pVertices;
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[0].y, 0.0f);
    for (int i = 0; i < 64; ++i) {
      const double a = i / 64.0 * TWO_PI;
      const double r = 1 + 0.25 * std::cos(5 * a + phase) + 0.125 * std::cos(16 * a + phase);
      EXPECT_NEAR(v[i + 1].x, 16 * r * std::cos(a), 1e-3) << phase << " " << i;
      EXPECT_NEAR(v[i + 1].y, 10 * r * std::sin(a), 1e-3) << phase << " " << i;
      EXPECT_NEAR(v[i + 1].u, 0.5 + 0.5 * std::cos(a), 1e-6);
    }
    EXPECT_EQ(v[65].x, v[1].x);
    EXPECT_EQ(v[65].y, v[1].y);
  }
}

// At phase 0 the rim reaches 1.375 radii to the right and only 0.875 to the left; the picture
// is tinted by the sprite's colour, its middle texel at the centre.
TEST_F(DecorativeSpritesTest, CircleSpriteDrawsTheWobbledDiscInItsColour) {
  Texture* t = addTexture("glow", 64, 64);
  CircleSprite glow(t->skins[0], 0.0f, 1.0);
  glow.color = 0xFF00FFFF;  // no red
  glow.tick(0.0, 0.0);
  auto img = draw(glow);
  const uint32_t centre = at(*img, 400, 300);
  EXPECT_TRUE(near(centre, pattern(32, 32) & 0xFF00FFFF, 2)) << std::hex << centre;
  EXPECT_NE(at(*img, 400 + 40, 300), 0xFF000000u);  // 1.25 radii right: inside
  EXPECT_EQ(at(*img, 400 + 46, 300), 0xFF000000u);  // beyond 1.375 radii
  EXPECT_NE(at(*img, 400 - 26, 300), 0xFF000000u);  // 0.8 radii left: inside
  EXPECT_EQ(at(*img, 400 - 30, 300), 0xFF000000u);  // beyond 0.875 radii
  // Texture rows run with world y, as the disc maps them: higher on the screen is further down
  // the picture.
  const uint32_t above = at(*img, 400, 300 - 16);
  EXPECT_GT(int(above >> 8 & 0xFF), int(centre >> 8 & 0xFF)) << std::hex << above;
}

// The wobble phase is the speed times the context's time, not a sum of steps; a spin turns the
// roll and updates the transform, no spin leaves both alone.
TEST_F(DecorativeSpritesTest, CircleSpriteWobblesByTimeAndSpinsBySteps) {
  Texture* t = addTexture("glow", 32, 32);
  CircleSprite still(t->skins[0], 0.0f, 2.0);
  still.position = Vector3(5, 0, 0);  // not applied unless the transform is updated
  still.tick(3.0, 0.25);
  still.tick(3.0, 0.25);
  CircleMesh reference;
  reference.build(t->skins[0]);
  reference.wobble(6.0f);
  for (int i = 0; i < 66; ++i) {
    EXPECT_FLOAT_EQ(still.mesh()->vertexBuffer.pVertices[i].x, reference.vertexBuffer.pVertices[i].x) << i;
    EXPECT_FLOAT_EQ(still.mesh()->vertexBuffer.pVertices[i].y, reference.vertexBuffer.pVertices[i].y) << i;
  }
  EXPECT_EQ(still.rotation.z, 0.0f);
  EXPECT_EQ(still.xform._41, 0.0f);

  CircleSprite spinning(t->skins[0], 2.0f, 1.0);
  spinning.rotation.z = 0.5f;
  spinning.tick(0.0, 0.25);
  spinning.tick(0.0, 0.25);
  EXPECT_FLOAT_EQ(spinning.rotation.z, 1.5f);
  EXPECT_NEAR(spinning.xform._11, std::cos(1.5), 1e-6);
  EXPECT_TRUE(spinning.bOwnsSkin);
  EXPECT_EQ(spinning.pSkin, spinning.mesh());
}

namespace {
struct FadeCase {
  const char* name;
  double delay, duration, fadeIn, fadeOut;
  std::vector<std::pair<double, int>> steps;  // dt, then the alpha after the tick (-1: deleted)
};
}  // namespace

TEST_F(DecorativeSpritesTest, FadingSpriteWaitsFadesHoldsAndLeaves) {
  const FadeCase cases[] = {
      // No fades: full alpha from the first tick after the delay.
      {"no fades", 0.5, 1.0, 0, 0, {{0.25, 0x40}, {0.25, 255}, {0.5, 255}, {0.25, 255}, {0.01, -1}}},
      {"in and out", 0, 2.0, 0.5, 1.0, {{0.25, 127}, {0.5, 255}, {0.25, 255}, {0.5, 127}, {0.5, 0}, {0.01, -1}}},
      // A fade-in longer than the whole life never reaches full alpha.
      {"long fade-in", 0, 1.0, 4.0, 0, {{0.5, 31}, {0.5, 63}, {0.01, -1}}},
      // A big step past the end clamps the fade at 0, and the next tick removes it.
      {"overshoot", 0, 1.0, 0, 0.5, {{0.75, 127}, {3.0, 0}, {0.01, -1}}},
  };
  for (const FadeCase& c : cases) {
    FadingSprite s;
    s.color = 0x40FFFFFF;
    s.delay = c.delay, s.duration = c.duration, s.fadeIn = c.fadeIn, s.fadeOut = c.fadeOut;
    int n = 0;
    for (auto [dt, alpha] : c.steps) {
      s.tick(0.0, dt);
      ++n;
      if (alpha < 0) {
        EXPECT_TRUE(s.bDeleted) << c.name << " tick " << n;
      } else {
        EXPECT_FALSE(s.bDeleted) << c.name << " tick " << n;
        EXPECT_EQ(int(s.color >> 24), alpha) << c.name << " tick " << n;
        EXPECT_EQ(s.color & 0xFFFFFF, 0xFFFFFFu) << c.name;
      }
    }
  }
}

TEST_F(DecorativeSpritesTest, FadingSpriteDrawsItsSkinOnlyAfterTheDelay) {
  FadingSprite s;
  s.setSkin(skin("corvantis:0"));
  s.delay = 1.0;
  s.tick(0.0, 0.5);
  EXPECT_EQ(at(*draw(s), 400, 300), 0xFF000000u);
  s.tick(0.0, 0.5);
  EXPECT_EQ(at(*draw(s), 400, 300), 0xFFFF0000u);
}

// The base follows the sprite's fade at once; three seconds after the delay the upper layer
// and the glows grow within a second, easing out, and all parts take the logo's alpha.
TEST_F(DecorativeSpritesTest, TitleLogoGrowsItsGlowsThreeSecondsAfterTheDelay) {
  TitleLogo logo;
  EXPECT_EQ(logo.logoBase.pSkin, skin("logo:0"));
  EXPECT_EQ(logo.logoTop.pSkin, skin("logo:1"));
  EXPECT_EQ(logo.glowRed.color, 0xFFFF0000u);
  EXPECT_EQ(logo.glowOrange.color, 0xFFFF8000u);
  EXPECT_FLOAT_EQ(logo.glowRed.rotation.z, PI_F32);
  EXPECT_FLOAT_EQ(logo.glowOrange.rotation.z, PI_F32);
  EXPECT_EQ(logo.glowRed.rotationSpeed, 0.0f);
  EXPECT_EQ(logo.glowRed.wobbleSpeed, 1.0);
  logo.duration = 10.0;
  logo.fadeIn = 1.0;
  logo.fadeOut = 1.0;
  struct Step {
    double dt;
    int base, grown;  // alphas
    float redX;       // the red glow's post-scale x
  } steps[] = {
      {0.5, 127, 0, 0.0f},    {0.5, 255, 0, 0.0f},      {2.0, 255, 0, 0.0f},
      {0.5, 255, 191, 2.25f},  // x = 0.5: e = 0.75
      {0.5, 255, 255, 3.0f},  {5.0, 255, 255, 3.0f},
      {0.5, 127, 127, 3.0f},  // the logo's fade-out scales the grown parts too
  };
  for (const Step& s : steps) {
    logo.tick(0.0, s.dt);
    EXPECT_EQ(int(logo.color >> 24), s.base) << logo.phase;
    EXPECT_EQ(int(logo.logoBase.color >> 24), s.base) << logo.phase;
    EXPECT_EQ(int(logo.logoTop.color >> 24), s.grown) << logo.phase;
    EXPECT_EQ(int(logo.glowRed.color >> 24), s.grown) << logo.phase;
    EXPECT_EQ(int(logo.glowOrange.color >> 24), s.grown) << logo.phase;
    EXPECT_FLOAT_EQ(logo.glowRed.postScale.x, s.redX) << logo.phase;
    EXPECT_FLOAT_EQ(logo.glowRed.postScale.y, s.redX * 2 / 3) << logo.phase;
    EXPECT_FLOAT_EQ(logo.glowOrange.postScale.x, s.redX * 0.8f) << logo.phase;
    EXPECT_FLOAT_EQ(logo.glowOrange.postScale.z, s.redX * 0.8f / 3) << logo.phase;
  }
}

TEST_F(DecorativeSpritesTest, ShortTitleLogoLeavesBeforeItsGlowsAreGrown) {
  TitleLogo logo;
  logo.duration = 3.5;
  int most = 0;
  while (!logo.bDeleted) {
    logo.tick(0.0, 0.125);
    most = std::max(most, int(logo.glowRed.color >> 24));
  }
  EXPECT_GT(most, 0);
  EXPECT_LT(most, 255);
}

// Moving and scaling the logo moves every part; the base and the upper layer are drawn over
// the glows, and nothing is drawn while the delay runs.
TEST_F(DecorativeSpritesTest, TitleLogoPartsFollowTheLogoAndDrawOverTheGlows) {
  TitleLogo logo;
  logo.delay = 0.5;
  logo.tick(0.0, 0.25);
  EXPECT_EQ(at(*draw(logo), 400, 300), 0xFF000000u);
  logo.setPosition(100.0f, 50.0f, 0.0f);
  logo.setScaleXY(2.0f);
  for (Renderable* part : {static_cast<Renderable*>(&logo.logoBase), static_cast<Renderable*>(&logo.logoTop),
                           static_cast<Renderable*>(&logo.glowRed), static_cast<Renderable*>(&logo.glowOrange)}) {
    EXPECT_FLOAT_EQ(part->xform._41, 100.0f);
    EXPECT_FLOAT_EQ(part->xform._42, 50.0f);
  }
  for (int i = 0; i < 40; ++i) logo.tick(double(i), 0.125);  // grown
  auto img = draw(logo);
  // Both logo layers are the same opaque size, so the upper one shows: texel (8, 16 + 4) of the
  // pattern for the point 16 units (8 texels) right of the logo's left edge and 8 (4) below its top.
  EXPECT_TRUE(near(at(*img, 400 + 100 - 64 + 16, 300 - 50 - 16 + 8), pattern(8, 16 + 4), 2));
  // Right of the logo, inside the white glow pictures tinted red or orange (the red one reaches
  // at least 0.875 x 3 x 2 x 16 = 84 units along x).
  EXPECT_GT(int(at(*img, 400 + 100 + 80, 300 - 50) >> 16 & 0xFF), 0xF0);
}
