#include "ui/startup/CreditsScreen.h"

#include <string>
#include <vector>

#include "../StartupFixture.h"
#include "ui/startup/StartupBlender.h"
#include "engine/media/Camera.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/CreditsMenuScreen.h"

namespace {

class CreditsScreenTest : public StartupFixture {
 protected:
  static std::vector<SpriteDrawable*> rows(const CreditsScreen& s) {
    std::vector<SpriteDrawable*> found;
    for (OxaBase* c = s.lines->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      found.push_back(static_cast<SpriteDrawable*>(c));
    return found;
  }
  static std::vector<std::string> texts(const CreditsScreen& s) {
    std::vector<std::string> found;
    for (SpriteDrawable* r : rows(s)) found.push_back(r->text);
    return found;
  }
};

const std::string SIX_BLANKS = "      ";

}  // namespace

// The list starts 32 above the bottom edge and is seen from below the screen's centre, looking
// at the centre of the list's plane.
TEST_F(CreditsScreenTest, StartsAtTheBottomSeenFromBelow) {
  CreditsScreen s;
  EXPECT_TRUE(s.bDeleteWhenDone);
  EXPECT_EQ(s.scrollVelocity, Vector3(0, 20, 0));
  EXPECT_EQ(s.nextLineY, -268.0f);
  ASSERT_NE(s.lines, nullptr);
  EXPECT_EQ(s.getFirstChild(), s.lines);
  EXPECT_EQ(s.camera->position, Vector3(0, -300, -400));
  EXPECT_EQ(s.camera->target, Vector3(0, 0, 0));
}

// Three copies at every detail level, the front one without its shadow; each row of a heading
// takes 1.15 line heights of the large font.
TEST_F(CreditsScreenTest, HeadingHasThreeCopiesOneBehindTheOther) {
  for (int detail : {0, 1}) {
    app->settings.detail = detail;
    CreditsScreen s;
    s.addHeading("title");
    s.addHeading("next");
    auto r = rows(s);
    ASSERT_EQ(r.size(), 6u) << detail;
    const struct {
      float z;
      uint32_t colour;
      bool shadow;
    } want[] = {{10, 0xFFC0C0C0, true}, {5, 0xFF808080, true}, {0, 0xFFFFFFFF, false}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r[i]->text, "title");
      EXPECT_EQ(r[i]->font, font("fontLarge"));
      EXPECT_EQ(r[i]->layoutFlags, 5);
      EXPECT_EQ(r[i]->position, Vector3(0, -268, want[i].z)) << i;
      EXPECT_EQ(r[i]->color, want[i].colour) << i;
      EXPECT_EQ(r[i]->bShadow, want[i].shadow) << i;
      EXPECT_FLOAT_EQ(r[i + 3]->position.y, -268.0f - 1.15f * LARGE_HEIGHT);
    }
    EXPECT_FLOAT_EQ(s.nextLineY, -268.0f - 2 * 1.15f * LARGE_HEIGHT);
  }
}

// Left and right texts: blank rows, centred single texts, and two columns three blanks either
// side of the centre line (an empty left puts the right text alone in its column). Blank rows
// take their space like any other.
TEST_F(CreditsScreenTest, EntriesLayOutCentredOrInTwoColumns) {
  app->settings.detail = 0;
  const struct {
    const char* left;
    const char* right;
    std::string text;
    float x;
    int flags;
  } cases[] = {
      {"", "", "", 0, 5},
      {"ab", "", "ab", 0, 0x04},
      {"ab", "cd", "ab" + SIX_BLANKS + "cd", -(2 * GLYPH_WIDTH + 3 * SPACE_WIDTH), 0x12},
      {"", "cd", SIX_BLANKS + "cd", -(3 * SPACE_WIDTH), 0x12},
      {"ab", " ", "ab" + SIX_BLANKS + " ", -(2 * GLYPH_WIDTH + 3 * SPACE_WIDTH), 0x12},
  };
  CreditsScreen s;
  for (const auto& c : cases) s.addEntry(c.left, c.right);
  auto r = rows(s);
  ASSERT_EQ(r.size(), std::size(cases));
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i]->text, cases[i].text) << i;
    EXPECT_EQ(r[i]->position.x, cases[i].x) << i;
    EXPECT_FLOAT_EQ(r[i]->position.y, -268.0f - 1.15f * MEDIUM_HEIGHT * float(i)) << i;
    EXPECT_EQ(r[i]->position.z, 0.0f) << i;
    EXPECT_EQ(r[i]->layoutFlags, cases[i].flags) << i;
    EXPECT_EQ(r[i]->font, font("fontMedium")) << i;
    EXPECT_EQ(r[i]->color, 0xFFFFFFFFu) << i;
    EXPECT_FALSE(r[i]->bShadow) << i;
  }
}

// At high detail each row has a grey copy behind it, added first, on the same line.
TEST_F(CreditsScreenTest, HighDetailAddsAGreyCopyBehindEachRow) {
  app->settings.detail = 1;
  CreditsScreen s;
  s.addEntry("ab", "cd");
  s.addEntry("", "");
  auto r = rows(s);
  ASSERT_EQ(r.size(), 4u);
  for (int row = 0; row < 2; ++row) {
    const SpriteDrawable* back = r[size_t(2 * row)];
    const SpriteDrawable* front = r[size_t(2 * row + 1)];
    EXPECT_EQ(back->position.z, 5.0f);
    EXPECT_EQ(back->color, 0xFF808080u);
    EXPECT_FALSE(back->bShadow);
    EXPECT_EQ(front->position.z, 0.0f);
    EXPECT_EQ(front->color, 0xFFFFFFFFu);
    EXPECT_EQ(back->text, front->text);
    EXPECT_EQ(back->position.x, front->position.x);
    EXPECT_EQ(back->position.y, front->position.y);
  }
  EXPECT_FLOAT_EQ(s.nextLineY, -268.0f - 2 * 1.15f * MEDIUM_HEIGHT);
}

TEST_F(CreditsScreenTest, RowsFadeInAboveTheBottomAndOutBelowTheTop) {
  const struct {
    float y;
    uint32_t alpha;
  } cases[] = {
      {-400, 0}, {-268, 0}, {-236, 63}, {-204, 127}, {-140, 255}, {0, 255},
      {172, 255},  // exactly 128 below the top: still fully opaque
      {236, 127},  {299, 1},  {300, 0},  {364, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CreditsScreen::alphaAtHeight(c.y, 300, -300), c.alpha) << c.y;
}

// The rows rise 20 units a second from the bottom: a fresh list starts invisible, its first row
// is fully visible after 6.4 s; rows are hidden while transparent and removed 64 past the top.
TEST_F(CreditsScreenTest, ListScrollsUpFadesAndDropsRowsPastTheTop) {
  app->settings.detail = 0;
  CreditsScreen s;
  s.addEntry("ab", "");
  s.addEntry("cd", "");
  frame(s, 0.0);
  auto r = rows(s);
  EXPECT_EQ(r[0]->position.y, -268.0f);
  EXPECT_EQ(r[0]->color >> 24, 0u);
  EXPECT_TRUE(r[0]->bDontRender);
  frame(s, 0.0625);
  EXPECT_FLOAT_EQ(r[0]->position.y, -266.75f);
  EXPECT_EQ(r[0]->xform._42, r[0]->position.y);
  EXPECT_EQ(r[0]->color >> 24, 2u);
  EXPECT_FALSE(r[0]->bDontRender);
  for (int i = 0; i < 12; ++i) frame(s, 0.5);  // 6.0625 s
  EXPECT_EQ(r[0]->color >> 24, uint32_t(255.0f * (-148.0f + 1.25f + 268.0f) / 128.0f));
  EXPECT_FALSE(r[0]->bDontRender);
  frame(s, 0.5);
  EXPECT_EQ(r[0]->color >> 24, 255u);
  EXPECT_EQ(r[0]->color & 0xFFFFFF, 0xFFFFFFu);

  // Move the first row to just below the removal line.
  r[0]->position.y = 362.0f;
  frame(s, 0.0625);
  EXPECT_FALSE(r[0]->bDeleted);
  EXPECT_TRUE(r[0]->bDontRender);
  frame(s, 0.0625);
  EXPECT_TRUE(r[0]->bDeleted);  // at 364.5
  frame(s, 0.0625);
  EXPECT_EQ(rows(s).size(), 1u);
  EXPECT_EQ(rows(s)[0], r[1]);
}

// The game's credits in table order, with only the translators that have a name.
TEST_F(CreditsScreenTest, BuildCreditsListsTheTableInOrder) {
  app->settings.detail = 0;
  using namespace tid;
  CreditsScreen s;
  s.buildCredits();
  std::vector<std::string> want = {text(BRUMVALE), text(BRUMVALE), text(BRUMVALE), text(VANTORELCAPS), "",
                                   text(COPYRIGHT), ""};
  want.push_back(text(CREDITS1A1) + SIX_BLANKS + " ");
  want.push_back(text(CREDITS1A2) + SIX_BLANKS + " ");
  want.push_back(text(CREDITS1A3) + SIX_BLANKS + text(CREDITS1B));
  want.push_back(text(CREDITS2A) + SIX_BLANKS + text(CREDITS2B1));
  want.push_back(text(CREDITS3A) + SIX_BLANKS + text(CREDITS3B));
  want.push_back(text(CREDITS4A) + SIX_BLANKS + text(CREDITS4B));
  // The English table names five translators; the other slots hold "--".
  want.push_back(text(CREDITS5A) + SIX_BLANKS + text(CREDITS5B1));
  for (TextId id = CREDITS5B2; id <= CREDITS5B5; ++id) want.push_back(SIX_BLANKS + text(id));
  want.push_back(text(CREDITS10A) + SIX_BLANKS + text(CREDITS10B00));
  for (TextId id = CREDITS10B01; id <= CREDITS10B131; ++id) want.push_back(SIX_BLANKS + text(id));
  EXPECT_EQ(texts(s), want);
  EXPECT_EQ(text(CREDITS5B6), "--");
  EXPECT_NEAR(s.nextLineY, -268.0 - 1.15 * LARGE_HEIGHT - 1.15 * MEDIUM_HEIGHT * double(want.size() - 3), 0.01);
}

// A translator slot that is empty or starts with "--" adds no row; when the first one goes,
// the job title goes with it.
TEST_F(CreditsScreenTest, BuildCreditsSkipsEmptyTranslatorSlots) {
  app->settings.detail = 0;
  using namespace tid;
  language->texts[0][CREDITS5B1] = "-- unused";
  language->texts[0][CREDITS5B3] = "";
  language->texts[0][CREDITS5B20] = "late name";
  CreditsScreen s;
  s.buildCredits();
  const std::vector<std::string> all = texts(s);
  std::vector<std::string> translators(all.begin() + 13, all.begin() + 17);
  EXPECT_EQ(translators, (std::vector<std::string>{SIX_BLANKS + text(CREDITS5B2), SIX_BLANKS + text(CREDITS5B4),
                                                   SIX_BLANKS + text(CREDITS5B5), SIX_BLANKS + "late name"}));
  for (const std::string& row : all) EXPECT_EQ(row.find(text(CREDITS5A)), std::string::npos) << row;
  EXPECT_EQ(all[17], text(CREDITS10A) + SIX_BLANKS + text(CREDITS10B00));
}

// The main menu's credits: the version in the lower right corner under the list, over the
// menu backdrop, closing by itself after 291 s.
TEST_F(CreditsScreenTest, CreditsMenuScreenShowsTheVersionAndEndsAfterTheList) {
  StartupBlender backdrop;
  CreditsMenuScreen* screen = CreditsMenuScreen::create(&backdrop);
  EXPECT_EQ(screen->duration, 291.0);
  EXPECT_TRUE(screen->bDeleteWhenDone);
  EXPECT_TRUE(screen->bSkippable);
  EXPECT_TRUE(screen->bEscapeEnds);
  EXPECT_EQ(screen->background, &backdrop);
  ASSERT_EQ(BasicLink::count(screen), 2);
  auto* version = dynamic_cast<SpriteDrawable*>(screen->getFirstChild());
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text, "BVM v4.05int");
  EXPECT_EQ(version->font, font("fontSmall"));
  EXPECT_EQ(version->color, 0x80FFFFFFu);
  EXPECT_EQ(version->position, Vector3(396, -298, 0));
  EXPECT_EQ(version->layoutFlags, 0x28);
  EXPECT_FALSE(version->bShadow);
  EXPECT_EQ(screen->getLastChild(), screen->credits);
  ASSERT_NE(screen->credits, nullptr);
  EXPECT_EQ(texts(*screen->credits)[2], text(tid::BRUMVALE));

  ContextManager manager;
  app->pContextManager = &manager;
  Context::attachTo(screen, &manager);
  engine->maxFrameDuration = 300.0;
  frame(manager, 290.0);
  frame(manager, 0.5);
  EXPECT_FALSE(screen->bDone);
  EXPECT_EQ(BasicLink::count(screen->credits->lines), 0);  // the whole list has passed
  frame(manager, 1.0);
  EXPECT_TRUE(screen->bDone);
  frame(manager, 0.0625);
  EXPECT_EQ(manager.getTopScreen(), nullptr);
  app->pContextManager = nullptr;
}

// Seen from below at an angle: the same row looks wider near the bottom of the screen than near
// the top.
TEST_F(CreditsScreenTest, RowsLookSmallerHigherUpTheScreen) {
  app->settings.detail = 0;
  CreditsScreen s;
  s.addEntry("abcdefghij", "");
  s.addEntry("abcdefghij", "");
  auto r = rows(s);
  r[0]->position.y = -120.0f;
  r[1]->position.y = 120.0f;
  frame(s, 0.0);
  ASSERT_EQ(r[0]->color >> 24, 255u);
  ASSERT_EQ(r[1]->color >> 24, 255u);
  gfx->clear(0xFF000000);
  s.renderRoot();
  auto img = grab();
  // The widest lit span of each half of the picture.
  auto widest = [&](int y0, int y1) {
    int best = 0;
    for (int y = y0; y < y1; ++y) {
      int left = -1, right = -1;
      for (int x = 0; x < 800; ++x)
        if ((at(*img, x, y) & 0xFFFFFF) != 0) right = x, left = left < 0 ? x : left;
      if (left >= 0) best = std::max(best, right - left + 1);
    }
    return best;
  };
  const int lower = widest(300, 600), upper = widest(0, 300);
  EXPECT_GT(upper, 20);
  EXPECT_GT(lower, upper + upper / 5) << lower << " " << upper;
}
