#include "ui/widgets/MenuItem.h"

#include "../WidgetFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaGraphics.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// One screen on the host with one item at (100, 50): a 256 x 32 frame (the fixture's
// editbox frames are 32 high) captioned "AB".
class MenuItemTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    Context::attachTo(&screen, manager);
    item = new MenuItem(100, 50, 0, "AB", "Hint!");
    item->disabledHint = "Off";
    screen.addChild(item);
  }
  void TearDown() override {
    BasicLink::remove(&screen, manager);
    WidgetFixture::TearDown();
  }
  std::unique_ptr<MemoryImageFile> draw(uint32_t background = 0xFF000000) {
    gfx->clear(background);
    screen.renderRoot();
    return grab();
  }
  // The glow's texels are the editbox texture's rows 32 to 63, the frame's rows 0 to 31.
  bool glowShowsAt(const MemoryImageFile& img, int x, int y) { return (at(img, 400 + x, 300 - y) >> 8 & 0xFF) >= 32; }
  MenuScreen screen;
  MenuItem* item = nullptr;
};

}  // namespace

// The frame is the editbox's, 256 wide at its own height; the hover area is that rectangle,
// and follows setWidth.
TEST_F(MenuItemTest, HoverAreaIsTheFrameAndFollowsTheWidth) {
  EXPECT_EQ(item->frameSkin()->source, TextureFixture::frame(*editbox, 0));
  EXPECT_EQ(item->glowSkin()->source, TextureFixture::frame(*editbox, 1));
  EXPECT_EQ(item->pSkin->width, 256.0f);
  EXPECT_EQ(item->pSkin->height, 32.0f);
  EXPECT_EQ(item->frameSkin()->borderLeft, 25);
  EXPECT_EQ(item->frameSkin()->borderRight, 25);
  EXPECT_EQ(item->frameSkin()->borderTop, 0);
  const struct {
    int width;
    float x, y;
    bool inside;
  } cases[] = {{256, 227.5f, 50, true},  {256, 228.5f, 50, false}, {256, -27.5f, 35, true},
               {256, 100, 66.5f, false}, {100, 149.5f, 50, true},  {100, 151, 50, false},
               {100, 60, 50, true},      {100, 49, 50, false}};
  for (const auto& c : cases) {
    item->setWidth(c.width);
    pointAt(&screen, c.x, c.y);
    frame(*manager);
    EXPECT_EQ(item->bHighlighted, c.inside) << c.width << " at " << c.x << "," << c.y;
  }
}

// A quarter second to light up fully and as long to go out; the text colour blends channel by
// channel, truncated. Forced highlight keeps the item lit with the pointer away.
TEST_F(MenuItemTest, HighlightRampsAndBlendsTheTextColour) {
  pointAt(&screen, 100, 50);
  const struct {
    double highlight;
    uint32_t colour;
  } up[] = {{0.25, 0xFFCF9FFF}, {0.5, 0xFFDFBFFF}, {0.75, 0xFFEFDFFF}, {1.0, 0xFFFFFFFF}, {1.0, 0xFFFFFFFF}};
  for (const auto& s : up) {
    frame(*manager);
    EXPECT_DOUBLE_EQ(item->highlight, s.highlight);
    EXPECT_EQ(item->currentColor, s.colour) << std::hex << item->currentColor;
  }
  pointAt(&screen, -300, -200);
  for (double h : {0.75, 0.5, 0.25, 0.0, 0.0}) {
    frame(*manager);
    EXPECT_FALSE(item->bHighlighted);
    EXPECT_DOUBLE_EQ(item->highlight, h);
  }
  EXPECT_EQ(item->currentColor, 0xFFBF80FFu);
  item->bForceHighlight = true;
  for (int i = 0; i < 4; ++i) frame(*manager);
  EXPECT_TRUE(item->bHighlighted);
  EXPECT_DOUBLE_EQ(item->highlight, 1.0);
}

// The caption beside or on the frame by its location; any other location stops the program
// at the caption.
TEST_F(MenuItemTest, CaptionStandsWhereItsLocationSays) {
  pointAt(&screen, -300, -200);
  frame(*manager);
  const int textWidth = app->pFontMedium->getTextWidth("AB").width;  // 6 + 1 + 6, and the spacing after
  const int shown = 13;
  // Pixel coordinates of the item's centre: world (100, 50).
  const int cx = 500, cy = 250;
  const struct {
    int32_t location;
    int left, top;
  } cases[] = {
      {CAPTION_LEFT, cx - 128 - 5 - textWidth, cy - 5},
      {CAPTION_CENTER, cx - textWidth / 2, cy - 5},
      {CAPTION_RIGHT, cx + 128 + 5, cy - 5},
      {CAPTION_ABOVE, cx - textWidth / 2, cy - 16 - 5 - 10},
  };
  for (const auto& c : cases) {
    item->captionLocation = c.location;
    auto img = draw();
    const Rect r = extentOf(*img, 0xFFBF80FF);
    EXPECT_EQ(r.left, c.left) << c.location;
    EXPECT_EQ(r.top, c.top) << c.location;
    EXPECT_EQ(r.right - r.left, shown) << c.location;
    EXPECT_EQ(r.bottom - r.top, 10) << c.location;
  }
  // Scaled items keep the caption at the same distance in their own space.
  item->captionLocation = CAPTION_RIGHT;
  item->setScaleXY(2.0f);
  auto img = draw();
  EXPECT_EQ(extentOf(*img, 0xFFBF80FF).left, cx + 2 * (128 + 5));

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  item->captionLocation = 7;
  EXPECT_EXIT(draw(), testing::ExitedWithCode(255), "Error: Invalid caption location.\n Function: MenuItem::render");
}

// Under the pointer: the glow over the frame and the hint at the bottom of the screen. A
// disabled item is still highlighted but shows its disabled hint, in its own colour, and no
// glow. The glow goes wherever the item is moved.
TEST_F(MenuItemTest, GlowAndHintUnderThePointerAndWhenDisabled) {
  item->setPosition(-100, -60, 0);
  pointAt(&screen, -100, -60);
  for (int i = 0; i < 4; ++i) frame(*manager);
  const Rect bottom{0, 580, 600, 800};
  const int smallAdvance = SMALL.width + 1;
  auto img = draw();
  EXPECT_TRUE(glowShowsAt(*img, -100, -60));
  Rect hint = extentOf(*img, 0xFFFFFFFF, bottom);
  EXPECT_EQ(hint.bottom, 600 - 4) << "standing 4 units above the bottom edge";
  EXPECT_EQ(hint.right - hint.left, 5 * smallAdvance - 1) << "Hint!";
  EXPECT_EQ((hint.left + hint.right) / 2, 400);
  // Right-aligned: the text's width, which ends with a glyph's spacing, ends at the anchor.
  const int spacing = app->pFontMedium->getTextWidth("AB").width - 13;
  EXPECT_EQ(extentOf(*img, 0xFFFFFFFF, Rect{0, 0, 400, 800}).right, 400 - 100 - 128 - 5 - spacing) << "caption in white";

  item->bDisabled = true;
  frame(*manager);
  EXPECT_TRUE(item->bHighlighted);
  EXPECT_EQ(item->currentColor, 0xFF604080u);
  img = draw();
  EXPECT_FALSE(glowShowsAt(*img, -100, -60));
  hint = extentOf(*img, 0xFFFFFFFF, bottom);
  EXPECT_EQ(hint.right - hint.left, 3 * smallAdvance - 1) << "Off";
  EXPECT_EQ(hint.bottom, 600 - 4);
  EXPECT_NE(extentOf(*img, 0xFF604080).right, 0) << "caption in the disabled colour";

  pointAt(&screen, 300, 200);
  frame(*manager);
  img = draw();
  EXPECT_EQ(extentOf(*img, 0xFFFFFFFF, bottom).right, 0) << "no hint away from the item";
}

// The frame's drop shadow lies 4 units below it while shadows are on and the item casts one.
TEST_F(MenuItemTest, FrameShadowOnlyWithShadowsOn) {
  pointAt(&screen, 300, 200);
  frame(*manager);
  const struct {
    bool shadows, itemShadow, drawn;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    gfx->bTextShadows = c.shadows;
    item->bShadow = c.itemShadow;
    auto img = draw(0xFFFFFFFF);
    // Just below the frame's bottom edge (world y 34), below the frame's centre.
    const uint32_t below = at(*img, 500, 300 - 50 + 16 + 2);
    EXPECT_EQ(below != 0xFFFFFFFFu, c.drawn) << std::hex << below;
    EXPECT_EQ(at(*img, 500, 300 - 50 + 16 + 6), 0xFFFFFFFFu) << "no more than 4 units";
  }
  gfx->bTextShadows = false;
}
