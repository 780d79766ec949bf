#include "../SettingsFixture.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/OptionSelector.h"
#include "ui/widgets/Slider.h"

namespace {

// Items are added to the fixture's screen, at its origin.
class OptionItemsTest : public SettingsFixture {
 protected:
  template <typename T>
  T* add(T* item) {
    screen.addChild(item);
    return item;
  }
  bool clickAt(float x, float y) { return SettingsFixture::clickAt(&screen, x, y); }
  // The pointer over a point long enough for the hover to light the item fully.
  void hover(float x, float y) {
    pointAt(&screen, x, y);
    for (int i = 0; i < 4; ++i) frame(*manager);
  }
  std::unique_ptr<MemoryImageFile> draw() {
    gfx->clear(0xFF000000);
    screen.renderRoot();
    return grab();
  }
  // Runs of one colour along the screen row through world y = 0, as world x ranges [from, to).
  std::vector<std::pair<int, int>> runsOnCentreRow(const MemoryImageFile& img, uint32_t colour, int fromX, int toX) {
    std::vector<std::pair<int, int>> runs;
    for (int px = 400 + fromX; px < 400 + toX; ++px) {
      if (at(img, px, 300) != colour) continue;
      if (runs.empty() || runs.back().second != px - 400) runs.push_back({px - 400, px - 400 + 1});
      else runs.back().second++;
    }
    return runs;
  }
};

}  // namespace

// A press over the item clicks, wherever it lands on the item; an arrow zone (a circle of 26
// units 24 units in from each end) steps the value first, and the value is then clamped. A
// value put out of range elsewhere comes back into range at the next press.
TEST_F(OptionItemsTest, SelectorStepsClampsAndAlwaysClicks) {
  int fps = 100;
  OptionSelector* s = add(new OptionSelector(0, 0, 0, "Fps", "", &fps, 25, 125, 5));
  const struct {
    int before;
    float x, y;
    int after;
  } cases[] = {
      {100, 104, 0, 105},  {100, -104, 0, 95},  {125, 104, 0, 125},   {25, -104, 0, 25},
      {100, 0, 0, 100},    {100, 104 - 26, 0, 105},   // the zone's edge is still in it
      {100, 104, 15, 105}, {100, 104 - 27, 0, 100},   // outside the circle
      {200, 0, 0, 125},    {10, 0, 0, 25},
  };
  for (const auto& c : cases) {
    fps = c.before;
    s->bClicked = false;
    const bool sounded = clickAt(c.x, c.y);
    EXPECT_EQ(fps, c.after) << c.before << " at " << c.x << "," << c.y;
    EXPECT_TRUE(s->bClicked) << c.x;
    EXPECT_TRUE(sounded) << c.x;
  }
  // Off the item, or disabled: nothing at all.
  fps = 100;
  s->bClicked = false;
  EXPECT_FALSE(clickAt(200, 0));
  s->bDisabled = true;
  EXPECT_FALSE(clickAt(104, 0));
  EXPECT_EQ(fps, 100);
  EXPECT_FALSE(s->bClicked);
}

// The frame-rate limit walks 25, 30, ..., 125 by the right arrow and stops there, and back.
TEST_F(OptionItemsTest, FrameRateLimitWalksItsWholeRangeAndStops) {
  int fps = 25;
  add(new OptionSelector(0, 0, 0, "Fps", "", &fps, 25, 125, 5));
  for (int expected = 30; expected <= 125; expected += 5) {
    clickAt(104, 0);
    ASSERT_EQ(fps, expected);
  }
  clickAt(104, 0);
  EXPECT_EQ(fps, 125);
  for (int i = 0; i < 25; ++i) clickAt(-104, 0);
  EXPECT_EQ(fps, 25);
}

// On a frame narrower than 100 units the zones overlap: a press in both adds and takes away.
TEST_F(OptionItemsTest, OverlappingArrowZonesCancelOut) {
  int value = 3;
  OptionSelector* s = add(new OptionSelector(0, 0, 0, "", "", &value, 0, 10, 1));
  s->setWidth(80);
  EXPECT_TRUE(clickAt(0, 0));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(clickAt(-30, 0)) << "only in the left zone";
  EXPECT_EQ(value, 2);
}

// The arrows stand 15 units in from the frame's ends, only towards where the value can move,
// and only while the item is lit.
TEST_F(OptionItemsTest, ArrowsShowOnlyTheWaysTheValueCanGo) {
  int fps = 100;
  add(new OptionSelector(0, 0, 0, "", "", &fps, 25, 125, 5));
  auto litAt = [&](int fromX, int toX) { return !runsOnCentreRow(*draw(), 0xFFFFFFFF, fromX, toX).empty(); };
  pointAt(&screen, 0, 200);
  frame(*manager);
  EXPECT_FALSE(litAt(-128, -100));
  EXPECT_FALSE(litAt(100, 128));
  hover(0, 10);
  const struct {
    int value;
    bool left, right;
  } cases[] = {{100, true, true}, {125, true, false}, {25, false, true}};
  for (const auto& c : cases) {
    fps = c.value;
    EXPECT_EQ(litAt(-128, -100), c.left) << c.value;
    EXPECT_EQ(litAt(100, 128), c.right) << c.value;
  }
  fps = 100;
  const auto right = runsOnCentreRow(*draw(), 0xFFFFFFFF, 100, 128);
  ASSERT_EQ(right.size(), 1u);
  // Right-aligned: the glyph's trailing spacing ends at the anchor, 15 units inside the end.
  const int spacing = app->pFontMedium->getTextWidth("\x08").width - MEDIUM.width;
  EXPECT_EQ(right[0].second, 113 - spacing);
  const auto left = runsOnCentreRow(*draw(), 0xFFFFFFFF, -128, -100);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].first, -113) << "starting 15 units inside the left end";
}

// A click on an arrow gives the selector the pointer's focus. Once the pointer has left and the
// highlight has faded, the selector must look exactly as it did before: the outlines that mark
// the focus belong to the unlocked debug views only.
TEST_F(OptionItemsTest, ClickedSelectorLooksAsBeforeOnceThePointerLeaves) {
  int fps = 100;
  add(new OptionSelector(0, 0, 0, "Fps", "", &fps, 25, 125, 5));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      frame(*manager);
      engine->pPointerDispatcher->update(manager);  // as the engine's frame does
    }
  };
  const struct {
    bool bDebugLocked;
    bool bSame;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    engine->bDebugLocked = c.bDebugLocked;
    engine->pPointerDispatcher->setFocus(nullptr);
    pointAt(&screen, 0, 200);
    frames(8);
    const auto before = draw();
    for (float x : {104.0f, -104.0f}) {
      pointAt(&screen, x, 0);
      frames(1);
      sdlevents::button(SDL_BUTTON_LEFT, true);
      frames(1);
      sdlevents::button(SDL_BUTTON_LEFT, false);
      frames(1);
    }
    EXPECT_EQ(fps, 100) << "one step up and one down";
    pointAt(&screen, 0, 200);
    frames(8);
    const auto after = draw();
    int changed = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) changed += at(*before, x, y) != at(*after, x, y);
    if (c.bSame) EXPECT_EQ(changed, 0) << "pixels changed by the click";
    else EXPECT_GT(changed, 0) << "the unlocked debug view outlines the focus";
  }
}

// One bar per unit, 7 units apart from 84 units left of the centre; none at 0.
TEST_F(OptionItemsTest, SliderDrawsOneBarPerUnit) {
  int volume = 0;
  add(new Slider(0, 0, 0, "", "", &volume, 0, 24));
  pointAt(&screen, 0, 200);
  frame(*manager);
  EXPECT_TRUE(runsOnCentreRow(*draw(), 0xFFBF80FF, -128, 128).empty());
  volume = 24;
  const auto bars = runsOnCentreRow(*draw(), 0xFFBF80FF, -128, 128);
  ASSERT_EQ(bars.size(), 24u);
  EXPECT_EQ((bars.front().first + bars.front().second) / 2, -84);
  EXPECT_EQ((bars.back().first + bars.back().second) / 2, 77);
  EXPECT_EQ(bars[1].first - bars[0].first, 7);
}

// A slider puts the settings into effect on each press: the new volume is heard at once.
TEST_F(OptionItemsTest, SliderAppliesTheSettingsOnEachPress) {
  app->settings.maxFps = 50;
  Slider* s = add(new Slider(0, 0, 0, "", "", &app->settings.soundVolume, 0, 24));
  app->settings.soundVolume = 24;
  EXPECT_TRUE(clickAt(104, 0));
  EXPECT_EQ(app->settings.soundVolume, 24);
  EXPECT_TRUE(s->bClicked);
  EXPECT_DOUBLE_EQ(engine->timer.frameDuration, 1.0 / 50) << "applySettings ran";
  app->settings.maxFps = 100;
  clickAt(-104, 0);
  EXPECT_EQ(app->settings.soundVolume, 23);
  EXPECT_DOUBLE_EQ(engine->timer.frameDuration, 1.0 / 100);
}

// The value v shows the text firstTextId + v; the mouse-button selector stops at both ends.
TEST_F(OptionItemsTest, ListSelectorShowsTheTextOfItsValue) {
  int button = 0;
  add(new ListSelector(0, 0, 0, "", "", &button, 0, 2, tid::ENUMCONTROLSMOUSEBUTTON0));
  pointAt(&screen, 0, 200);
  frame(*manager);
  auto shownWidth = [&] {
    const auto runs = runsOnCentreRow(*draw(), 0xFFBF80FF, -128, 128);
    return runs.empty() ? 0 : runs.back().second - runs.front().first;
  };
  const int advance = MEDIUM.width + 1;
  for (int v : {0, 1, 2}) {
    button = v;
    const std::string text = language->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + v);
    EXPECT_EQ(shownWidth(), int(text.size()) * advance - 1) << text;
  }
  EXPECT_STREQ(language->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + 2), "Middle-click");
  clickAt(104, 0);
  EXPECT_EQ(button, 2);
  button = 0;
  clickAt(-104, 0);
  EXPECT_EQ(button, 0);
}

// A press flips the bool and clicks; disabled, the box ignores presses and stays silent. The
// tick mark shows while the bool is set.
TEST_F(OptionItemsTest, CheckBoxFlipsItsBoolUnlessDisabled) {
  bool on = false;
  CheckBox* box = add(new CheckBox(0, 0, 0, "Tick", "", &on));
  EXPECT_EQ(box->pSkin->width, 50.0f);
  EXPECT_TRUE(clickAt(20, 0));
  EXPECT_TRUE(on);
  EXPECT_TRUE(box->bClicked);
  EXPECT_TRUE(clickAt(-20, 0));
  EXPECT_FALSE(on);
  EXPECT_FALSE(clickAt(30, 0)) << "beside the 50-unit frame";
  EXPECT_FALSE(on);
  box->bDisabled = true;
  box->bClicked = false;
  EXPECT_FALSE(clickAt(0, 0));
  EXPECT_FALSE(on);
  EXPECT_FALSE(box->bClicked);

  box->bDisabled = false;
  pointAt(&screen, 0, 200);
  for (int i = 0; i < 4; ++i) frame(*manager);
  EXPECT_TRUE(runsOnCentreRow(*draw(), 0xFFBF80FF, -25, 25).empty());
  on = true;
  const auto mark = runsOnCentreRow(*draw(), 0xFFBF80FF, -25, 25);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0].second - mark[0].first, MEDIUM.width);
  EXPECT_NEAR((mark[0].first + mark[0].second) / 2.0, 0.0, 1.0) << "centred on the box";
  box->bDontRender = true;
  EXPECT_TRUE(runsOnCentreRow(*draw(), 0xFFBF80FF, -25, 25).empty()) << "an invisible box shows no mark";
}
