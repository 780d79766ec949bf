/*
 * Checks how the standard and minimal themes dress a StyledWidget: which skin each style selects,
 * how the insets become the skin borders, and what a theme's own metrics do. The fixture registers
 * a three-frame texture per skin name and keeps the pointers in a map. Each test calls setStyle on
 * a widget, then skinOf works back from the frames in its slots to a skin name. Bad style numbers
 * and an unregistered skin must end the process, so those calls run as death tests.
 */
#include "ui/widgets/GUItheme.h"

#include <map>

#include "../WidgetFixture.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/GUIthemeMinimal.h"
#include "ui/widgets/GUIthemeStandard.h"
#include "ui/widgets/StyledWidget.h"

namespace {

// Indexed by style number, so the order must follow the style constants. The null at index 0
// stands for STYLE_NONE, which has no skin: SetUp skips it and the expectation table turns it into
// "".
const char* const STANDARD[STYLE_COUNT] = {
    nullptr,          "gui-invisible",      "gui-standard-generic", "gui-standard-thickframe",
    "gui-standard-thinframe", "gui-standard-groove", "gui-standard-panel-bevelinner", "gui-standard-editbox",
    "gui-standard-button", "gui-standard-button-nogroove", "gui-standard-tab", "gui-standard-tab-selected"};

// The catalogue registers no style skin: the tests register each as three 32 x 32 frames.
class GUIthemeTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    for (const char* name : STANDARD)
      if (name) skins[name] = addTexture(name, 96, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}});
    // Registered apart because STANDARD lacks this name; the minimal theme's other skin,
    // "gui-invisible", is already in that table.
    skins["gui-minimal-generic"] = addTexture("gui-minimal-generic", 96, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}});
  }
  // The skin whose frames 1, 2 and 0 the widget's slots show, in that order; "" when the
  // slots do not hold exactly one skin's three frames.
  std::string skinOf(const StyledWidget& w) {
    // A name is returned only if all three slots match the same texture, so an empty slot or a mix
    // of two skins falls through to "".
    for (const auto& [name, texture] : skins) {
      bool all = true;
      const int frames[3] = {1, 2, 0};
      for (int slot = 0; slot < 3; ++slot)
        all = all && w.frameSkins[slot] && w.frameSkins[slot]->source == TextureFixture::frame(*texture, frames[slot]);
      if (all) return name;
    }
    return "";
  }
  std::map<std::string, Texture*> skins;
};

}  // namespace

TEST_F(GUIthemeTest, ThemesStartWithTheirMetricsAndFonts) {
  GUIthemeStandard standard;
  GUIthemeMinimal minimal;
  // Read before any setStyle call, since a style can alter the third metric.
  EXPECT_EQ(std::vector<int32_t>(standard.metrics, standard.metrics + 7), (std::vector<int32_t>{20, 3, 1, 5, 5, 5, 5}));
  EXPECT_EQ(std::vector<int32_t>(minimal.metrics, minimal.metrics + 7), (std::vector<int32_t>{10, 1, 0, 3, 3, 3, 3}));
  EXPECT_EQ(standard.themeFont, app->pFontSmall);
  EXPECT_EQ(minimal.themeFont, app->pFontTiny);
}

// Every style's skin in both themes, cut at the widget's insets (the tabs' own for the tabs);
// STYLE_NONE keeps the skins and insets the widget has. Only the thick frame changes the
// standard theme's third metric, for good.
TEST_F(GUIthemeTest, EachStyleGivesItsSkinCutAtTheInsets) {
  GUIthemeStandard standard;
  GUIthemeMinimal minimal;
  for (int style = 0; style < STYLE_COUNT; ++style) {
    const bool tab = style == STYLE_TAB || style == STYLE_TAB_SELECTED;
    const struct {
      GUItheme* theme;
      std::string skin;
    } themes[] = {{&standard, STANDARD[style] ? STANDARD[style] : ""},
                  {&minimal, style == 0 ? "" : (style == 1 ? "gui-invisible" : "gui-minimal-generic")}};
    for (const auto& t : themes) {
      StyledWidget w;
      w.setInsets(7, 3, 4, 9);
      // A new widget needs a skin first, or STYLE_NONE would have nothing to keep and the null
      // check on the slots below would fail.
      if (style == STYLE_NONE) applyStyleSkin(&w, skins["gui-standard-groove"]);
      ArcSkin* before = w.frameSkins[0];
      t.theme->setStyle(&w, style);
      if (style == STYLE_NONE) {
        // The same pointer, not just an equal skin: the existing object must survive.
        EXPECT_EQ(w.frameSkins[0], before);
        EXPECT_EQ(skinOf(w), "gui-standard-groove");
      } else {
        EXPECT_EQ(skinOf(w), t.skin) << style;
      }
      // Order is left, top, bottom, right, as in setInsets above. A standard tab expects 10, 5, 5,
      // 10; a minimal tab keeps the widget's 7, 3, 4, 9.
      const int32_t want[4] = {tab && t.theme == &standard ? 10 : 7, tab && t.theme == &standard ? 5 : 3,
                               tab && t.theme == &standard ? 5 : 4, tab && t.theme == &standard ? 10 : 9};
      EXPECT_EQ(w.insetLeft, want[0]) << style;
      EXPECT_EQ(w.insetTop, want[1]) << style;
      EXPECT_EQ(w.insetBottom, want[2]) << style;
      EXPECT_EQ(w.insetRight, want[3]) << style;
      for (ArcSkin* s : w.frameSkins) {
        ASSERT_NE(s, nullptr) << style;
        EXPECT_EQ(s->borderLeft, want[0]) << style;
        EXPECT_EQ(s->borderTop, want[1]) << style;
        EXPECT_EQ(s->borderBottom, want[2]) << style;
        EXPECT_EQ(s->borderRight, want[3]) << style;
      }
    }
    // Both themes outlive the loop and styles run in ascending order, so the 2 set by the thick
    // frame must still be there for every later style.
    EXPECT_EQ(standard.metrics[2], style >= STYLE_THICKFRAME ? 2 : 1) << style;
    EXPECT_EQ(minimal.metrics[2], 0) << style;
  }
}

// Applying a second style replaces the widget's skins (the old ones are destroyed).
TEST_F(GUIthemeTest, ASecondStyleReplacesTheSkins) {
  GUIthemeStandard standard;
  StyledWidget w;
  standard.setStyle(&w, STYLE_BUTTON);
  EXPECT_EQ(skinOf(w), "gui-standard-button");
  // Same widget on purpose: a slot left over from the button skin would make skinOf return "".
  standard.setStyle(&w, STYLE_GROOVE);
  EXPECT_EQ(skinOf(w), "gui-standard-groove");
}

TEST_F(GUIthemeTest, UnknownStylesAndMissingSkinsAreFatal) {
  // In this mode the child process re-runs the test from its start, fixture included, up to the
  // statement under test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GUIthemeStandard standard;
  GUIthemeMinimal minimal;
  StyledWidget w;
  // The nearest values outside the valid range 0 to STYLE_COUNT - 1, one on each side.
  for (int style : {-1, STYLE_COUNT}) {
    EXPECT_EXIT(standard.setStyle(&w, style), testing::ExitedWithCode(255),
                "Error: Unhandled style\n Function: GUIthemeStandard::setStyle");
    EXPECT_EXIT(minimal.setStyle(&w, style), testing::ExitedWithCode(255),
                "Error: Unhandled style\n Function: GUIthemeMinimal::setStyle");
  }
  resources->map.erase("gui-standard-thinframe");
  EXPECT_EXIT(standard.setStyle(&w, STYLE_THINFRAME), testing::ExitedWithCode(255),
              "Could not find resource 'gui-standard-thinframe'.");
}
