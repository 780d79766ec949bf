#include "engine/media/SpriteDrawable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/GlyphFontFixture.h"
#include "engine/media/LabelDrawable.h"

namespace {
struct Step {
  double dt;
  uint32_t alpha;  // of the colour after the tick
  double elapsed;
  bool bDeleted;
};

struct Timing {
  const char* name;
  double delay, duration, fadeIn, fadeOut;
  bool bRemoveWhenDone;
  std::vector<Step> steps;
};

constexpr double FOREVER = 999999.0;
}  // namespace

TEST(SpriteDrawableTest, DefaultsShowAtOnceCentredShadowedAndForever) {
  SpriteDrawable s(1, 2, 3, "ab", nullptr, 0x80123456);
  EXPECT_EQ(s.position, Vector3(1, 2, 3));
  EXPECT_EQ(s.xform._41, 1);
  EXPECT_EQ(s.xform._42, 2);
  EXPECT_TRUE(s.bShadow);
  EXPECT_TRUE(s.bRemoveWhenDone);
  EXPECT_EQ(s.layoutFlags, 5);
  EXPECT_EQ(s.delay, 0);
  EXPECT_EQ(s.duration, FOREVER);
  s.tick(0, 0.1);
  EXPECT_EQ(s.color, 0x80123456u);  // no fade: the caller's alpha stands
  EXPECT_EQ(s.elapsed, 0.1);
}

// Alpha is 255 x the fraction (as a 32-bit float), truncated, and only the top byte changes.
TEST(SpriteDrawableTest, DelayFadeAndRemoval) {
  const Timing cases[] = {
      {"fade in", 0, 2, 0.5, 0, true,
       {{0.25, 127, 0.25, false}, {0.25, 255, 0.5, false}, {1.0, 255, 1.5, false}, {0.5, 255, 2, false},
        {0.1, 255, 2, true}}},
      {"fade out", 0, 1, 0, 0.25, true,
       {{0.5, 255, 0.5, false}, {0.25, 255, 0.75, false}, {0.125, 127, 0.875, false}, {0.125, 0, 1, false},
        {0.1, 0, 1, true}}},
      // No time counts while waiting; the tick that ends the delay counts its whole dt.
      {"delay", 1, 1, 0, 0.25, true, {{0.5, 0x40, 0, false}, {0.375, 0x40, 0, false}, {0.25, 255, 0.25, false}}},
      // A step past the end stops at the end, and the fade-out reaches 0.
      {"overshoot", 0, 1, 0, 0.5, true, {{0.8, 102, 0.8, false}, {5, 0, 1, false}, {5, 0, 1, true}}},
      // Overlapping fades: fade-in wins while it lasts.
      {"overlap", 0, 1, 0.8, 0.8, true, {{0.4, 127, 0.4, false}, {0.5, 31, 0.9, false}}},
      {"kept", 0, 0.5, 0, 0, false, {{0.5, 0x40, 0.5, false}, {0.1, 0x40, 0.5, false}, {0.1, 0x40, 0.5, false}}},
      {"no lifetime", 0, 0, 0, 0, true, {{0.1, 0x40, 0, true}}},
  };
  for (const Timing& c : cases) {
    SpriteDrawable s(0, 0, 0, "ab", nullptr, 0x40A1B2C3);
    s.delay = c.delay, s.duration = c.duration, s.fadeIn = c.fadeIn, s.fadeOut = c.fadeOut;
    s.bRemoveWhenDone = c.bRemoveWhenDone;
    int i = 0;
    for (const Step& step : c.steps) {
      s.tick(0, step.dt);
      EXPECT_EQ(s.color, step.alpha << 24 | 0xA1B2C3u) << c.name << " step " << i;
      EXPECT_DOUBLE_EQ(s.elapsed, step.elapsed) << c.name << " step " << i;
      EXPECT_EQ(s.bDeleted, step.bDeleted) << c.name << " step " << i;
      ++i;
    }
  }
}

TEST(SpriteDrawableTest, TickNeitherRunsTheStateClockNorTheChildren) {
  SpriteDrawable s(0, 0, 0, "ab", nullptr, 0xFFFFFFFF);
  SpriteDrawable* child = new SpriteDrawable(0, 0, 0, "cd", nullptr, 0xFFFFFFFF);
  BasicLink::append(child, &s);
  s.tick(0, 0.5);
  EXPECT_EQ(s.timeInState, 0);
  EXPECT_EQ(child->elapsed, 0);
}

TEST(SpriteDrawableTest, LabelDriftsThroughDelayAndFade) {
  LabelDrawable label(10, 20, 0, "100", nullptr, 0xFFFFFFFF, 0, 40, 0, 1);
  EXPECT_FALSE(label.bShadow);
  EXPECT_EQ(label.layoutFlags, 0x44);
  EXPECT_EQ(label.fadeOut, 0.25);
  EXPECT_EQ(label.duration, 1);
  label.delay = 0.5;
  label.tick(0, 0.25);  // waiting, yet moving
  EXPECT_EQ(label.position, Vector3(10, 30, 0));
  EXPECT_EQ(label.elapsed, 0);
  label.tick(0, 0.25);
  label.tick(0, 0.5);
  EXPECT_EQ(label.color >> 24, 255u);
  label.tick(0, 0.125);
  EXPECT_EQ(label.color >> 24, 127u);
  label.tick(0, 0.125);
  EXPECT_EQ(label.color >> 24, 0u);
  EXPECT_EQ(label.elapsed, 1);
  // 1.25 s of drift at 40 units a second, the transform following.
  EXPECT_EQ(label.position, Vector3(10, 70, 0));
  EXPECT_EQ(label.xform._42, 70);
  label.tick(0, 0.25);
  EXPECT_TRUE(label.bDeleted);
}

namespace {
constexpr uint32_t BACKGROUND = 0xFF808080;

class SpriteDrawableRenderTest : public GlyphFontFixture {
 protected:
  void SetUp() override {
    GlyphFontFixture::SetUp();
    gfx->bTextShadows = true;
    gfx->clear(BACKGROUND);
  }
  // The grey background under black at alpha a.
  static uint32_t shaded(uint32_t a) {
    const uint32_t g = 0x80 * (255 - a) / 255;
    return 0xFF000000u | g << 16 | g << 8 | g;
  }
};
}  // namespace

// "ab" is 20 wide and 16 high, centred on world (0, 0) and hanging from it: pixel columns 390
// to 409, rows 300 to 315. The shadow lies 4 lower, so rows 316 to 319 show only the shadow.
TEST_F(SpriteDrawableRenderTest, ShadowedSpriteDrawsItsShadowBelowTheText) {
  SpriteDrawable s(0, 0, 0, "ab", font.get(), 0xFFFF0000);
  s.render();
  auto img = grab();
  for (int x : {390, 400, 409}) {
    EXPECT_TRUE(near(at(*img, x, 300), 0xFFFF0000, 2)) << std::hex << at(*img, x, 300);
    EXPECT_TRUE(near(at(*img, x, 315), 0xFFFF0000, 2)) << std::hex << at(*img, x, 315);
    EXPECT_TRUE(near(at(*img, x, 316), shaded(64), 2)) << std::hex << at(*img, x, 316);
    EXPECT_TRUE(near(at(*img, x, 319), shaded(64), 2)) << std::hex << at(*img, x, 319);
    EXPECT_EQ(at(*img, x, 320), BACKGROUND);
    EXPECT_EQ(at(*img, x, 299), BACKGROUND);
  }
  EXPECT_EQ(at(*img, 389, 305), BACKGROUND);
  EXPECT_EQ(at(*img, 410, 305), BACKGROUND);
}

TEST_F(SpriteDrawableRenderTest, ShadowFollowsTheTextsAlpha) {
  SpriteDrawable s(0, 0, 0, "ab", font.get(), 0x80FFFFFF);
  s.render();
  auto img = grab();
  // Shadow alpha 128 x 64 / 255 = 32.
  EXPECT_TRUE(near(at(*img, 400, 318), shaded(32), 2)) << std::hex << at(*img, 400, 318);
  EXPECT_TRUE(near(at(*img, 400, 302), 0xFFBFBFBF, 3)) << std::hex << at(*img, 400, 302);
}

TEST_F(SpriteDrawableRenderTest, UnshadowedAndHiddenSpritesDrawNoShadow) {
  struct Case {
    const char* name;
    bool bShadow;
    double delay, elapsed;
    bool bDontRender;
    bool bTextShown;
  } cases[] = {
      {"no shadow", false, 0, 0, false, true},
      {"waiting", true, 0.5, 0, false, false},
      {"finished", true, 0, 999999.0, false, false},
      {"hidden", true, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    gfx->clear(BACKGROUND);
    SpriteDrawable s(0, 0, 0, "ab", font.get(), 0xFFFF0000);
    s.bShadow = c.bShadow, s.delay = c.delay, s.elapsed = c.elapsed, s.bDontRender = c.bDontRender;
    s.render();
    auto img = grab();
    EXPECT_EQ(at(*img, 400, 318), BACKGROUND) << c.name;
    EXPECT_EQ(near(at(*img, 400, 305), 0xFFFF0000, 2), c.bTextShown) << c.name;
  }
}
