#include "game/effects/SpeechBubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EffectsFixture.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/HudMarker.h"

namespace {
using SmallDrawablesTest = EffectsFixture;
}  // namespace

// 0.1 s a byte, at least 2.5 s, unless the caller gives a time; an empty text hides the bubble.
TEST_F(SmallDrawablesTest, BubbleShowsForATimeThatFollowsTheText) {
  struct Case {
    std::string text;
    double duration, shown;
  };
  const Case cases[] = {{std::string(10, 'a'), 0, 2.5}, {std::string(40, 'a'), 0, 4.0},
                        {std::string(40, 'a'), 1.0, 1.0}, {std::string(5, 'a'), -3, 2.5}};
  for (const Case& c : cases) {
    SpeechBubble bubble(0, false);
    bubble.font = font.get();
    EXPECT_LE(bubble.timeLeft, 0.0) << "hidden until shown";
    bubble.show(c.text, 300, c.duration);
    EXPECT_DOUBLE_EQ(bubble.timeLeft, c.shown) << c.text.size();
    bubble.tick(0, c.shown - 0.01);
    EXPECT_FALSE(bubble.bDeleted);
    bubble.tick(0, 0.02);
    EXPECT_TRUE(bubble.bDeleted) << c.text.size();
  }
  SpeechBubble bubble(1, true);
  bubble.font = font.get();
  EXPECT_EQ(bubble.textColour, 0xFFFF8000u);
  bubble.show("hello", 300, 0);
  bubble.show("", 300, 0);
  EXPECT_EQ(bubble.timeLeft, 0.0);
}

// A short text keeps the bubble at least 40 square; a long one wraps to the width less 20 and
// the frame grows around it. The bubble's bottom-left corner sits at its position.
TEST_F(SmallDrawablesTest, BubbleFramesItsText) {
  SpeechBubble bubble(0, false);
  bubble.font = font.get();
  bubble.show("hi", 300, 0);
  EXPECT_EQ(bubble.pSkin->width, 40.0f);
  EXPECT_EQ(bubble.pSkin->height, 40.0f);
  EXPECT_EQ(bubble.pSkin->origin, Vector3(-20, -20, 0));
  bubble.show("abcdefghij abcdefghij abcdefghij", 140, 0);
  // Lines of 10 letters (100 wide) under the 120-pixel limit: three lines.
  EXPECT_EQ(bubble.pSkin->width, 120.0f);
  EXPECT_EQ(bubble.text->getFirstChild() != nullptr, true);
  EXPECT_EQ(BasicLink::count(bubble.text.get()), 3);
  EXPECT_EQ(bubble.pSkin->height, float(bubble.text->height + 20));
  // Drawn: the frame's corner and the text's letters light the screen above the position.
  bubble.position = Vector3(-60, -40, 0);
  bubble.updateXform();
  bubble.render();
  auto img = grab();
  EXPECT_NE(at(*img, 400 - 58, 300 + 38), 0xFF000000u) << "the frame at its bottom-left corner";
  EXPECT_NE(at(*img, 400, 300 - (-40 + int(bubble.pSkin->height / 2))), 0xFF000000u) << "the text in its middle";
}

// The ship's bubble is scaled to one screen pixel of the game view, which zooms in at a
// wave's start and out after a boss: the letters take that scale with their places, so the
// text stays as wide as the frame that was sized from it, whatever the zoom.
TEST_F(SmallDrawablesTest, BubbleTextTakesTheZoomOfItsFrame) {
  struct Box {
    float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  };
  for (float zoom : {0.5f, 1.0f, 2.0f, 3.0f}) {
    SpeechBubble bubble(0, false);
    bubble.font = font.get();
    bubble.show("abcdefghij abcdefghij abcdefghij", 140, 0);
    bubble.position = Vector3(-100, -100, 0);
    bubble.setScaleXY(zoom);
    bubble.updateXform();
    Box text;
    FontQuad::drawnTextObserver = [&](const FontQuad::DrawnText& d) {
      text.left = std::min(text.left, d.left), text.right = std::max(text.right, d.right);
      text.bottom = std::min(text.bottom, d.bottom), text.top = std::max(text.top, d.top);
    };
    bubble.render();
    FontQuad::drawnTextObserver = nullptr;
    const Box frame{-100, -100, -100 + bubble.pSkin->width * zoom, -100 + bubble.pSkin->height * zoom};
    SCOPED_TRACE(zoom);
    EXPECT_NEAR(text.right - text.left, float(bubble.text->width) * zoom, 1.0f) << "the lines at the frame's zoom";
    EXPECT_NEAR(text.top - text.bottom, float(bubble.text->height) * zoom, 1.0f + zoom);
    EXPECT_GE(text.left, frame.left + 10 * zoom - 1);
    EXPECT_LE(text.right, frame.right - 10 * zoom + 1);
    EXPECT_GE(text.bottom, frame.bottom);
    EXPECT_LE(text.top, frame.top);
  }
}

TEST_F(SmallDrawablesTest, FlaresFlickerAndShrinkAwayByTheirRate) {
  struct Case {
    float scale;
    const char* skin;
    float startScale;
  };
  for (const Case c : {Case{2.0f, "flareSmall:0", 2.0f}, Case{2.5f, "flareBig:0", 1.25f}}) {
    std::unique_ptr<FlareSprite> f(FlareSprite::createBySize(1, 2, 3, 0xFF00FF00, c.scale, 2.0));
    EXPECT_EQ(f->pSkin, skin(c.skin)) << c.scale;
    EXPECT_EQ(f->startScale, c.startScale);
    EXPECT_EQ(f->color, 0xFF00FF00u);
  }
  FlareSprite f(skin("flareBig:0"), 0, 0, 0, 0xFFFFFFFF, 4.0f, 2.0);
  f.tick(0, 0.125);  // a quarter of its life: 0.75 of the size, times a flicker of 0.75 to 1.25
  EXPECT_GE(f.scale.x, 4.0f * 0.75f * 0.75f);
  EXPECT_LE(f.scale.x, 4.0f * 0.75f * 1.25f);
  f.tick(0, 0.375);
  EXPECT_FALSE(f.bDeleted);
  EXPECT_EQ(f.scale.x, 0.0f);
  f.tick(0, 0.01);
  EXPECT_TRUE(f.bDeleted);
}

TEST_F(SmallDrawablesTest, MarkerSlidesInFromItsOwnSideMirrored) {
  const float w = skin("hud:3")->width;
  for (int side : {-1, 1}) {
    HudMarker marker("Bonus", "100", 0xFFFFFFFF, side);
    marker.base = Vector3(300, 200, 0);
    marker.tick(0, 0);
    EXPECT_FLOAT_EQ(marker.position.x, 300 + w * float(side)) << "starts a width out on its own side";
    EXPECT_EQ(marker.scale.x, float(-side));
    marker.tick(0, 0.25);
    EXPECT_FLOAT_EQ(marker.position.x, 300 + 0.25f * w * float(side));
    marker.tick(0, 0.25);
    EXPECT_FLOAT_EQ(marker.position.x, 300);
    marker.tick(0, 5);
    EXPECT_FLOAT_EQ(marker.position.x, 300);
    EXPECT_FALSE(marker.bDeleted) << "until its creator removes it";
  }
}
