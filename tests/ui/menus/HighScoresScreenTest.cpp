#include "ui/menus/HighScoresScreen.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "../WidgetFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/DialogBox.h"
#include "ui/menus/HighScoreOptionsScreen.h"
#include "ui/widgets/MenuButton.h"

namespace {

// The host with a plain screen at the bottom, the default table, a backdrop context and the
// beep of a reset.
class HighScoresScreenTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    beep = std::make_unique<Sound>();
    resources->addResource("messageBeep", beep.get());
    openManager();
    Context::attachTo(&below, manager);
    app->settings.resetHighScores();
    app->profiles.highScoreIndex = -1;
  }
  void TearDown() override {
    if (below.owner) BasicLink::remove(&below, manager);
    WidgetFixture::TearDown();
  }
  HighScoresScreen* open() {
    HighScoresScreen* s = new HighScoresScreen(&backdrop);
    Context::attachTo(s, manager);
    frame(*manager);
    return s;
  }
  // The screen rectangle of one colour on the baseline row i of the table, between two x.
  Rect rowExtent(const MemoryImageFile& img, int row, uint32_t colour, int fromX = 0, int toX = 800) {
    const int baseline = 300 - (150 - 30 * row);
    return extentOf(img, colour, Rect{fromX, baseline - 15, baseline + 5, toX});
  }
  // Right-aligned text ends its lit columns the letter spacing short of the anchor.
  int rightEdge(int anchor) const { return anchor - app->pFontMedium->letterSpacing; }
  std::unique_ptr<MemoryImageFile> draw() {
    gfx->bTextShadows = false;
    gfx->clear(0xFF000000);
    manager->renderRoot();
    return grab();
  }

  Context below;
  Context backdrop;
  std::unique_ptr<Sound> beep;
};

}  // namespace

// Title, OK at the lower left, More options at the lower right, over the backdrop.
TEST_F(HighScoresScreenTest, StandardLayout) {
  HighScoresScreen* s = open();
  EXPECT_TRUE(s->bDeleteWhenDone);
  EXPECT_EQ(s->background, &backdrop);
  SpriteDrawable* title = dynamic_cast<SpriteDrawable*>(s->getFirstChild());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Hall of Fame");
  EXPECT_EQ(title->position, Vector3(0, 250, 0));
  EXPECT_EQ(title->layoutFlags, 0x15);
  EXPECT_EQ(title->font, app->pFontLarge);
  BackButton* ok = dynamic_cast<BackButton*>(title->next);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->caption, "OK");
  EXPECT_EQ(ok->position, Vector3(-300, -250, 0));
  EXPECT_EQ(ok->pSkin->width, 160.0f);
  EXPECT_EQ(s->moreOptionsButton->caption, "More options...");
  EXPECT_EQ(s->moreOptionsButton->position, Vector3(252, -250, 0));
  EXPECT_EQ(s->moreOptionsButton->pSkin->width, 256.0f);

  clickAt(s, -300, -250);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), &below);
}

// A fresh table: "..." for every name, the waves 10 down to 1 ending at x = 100, the scores
// with English separators ending at x = 250, all on baselines 150 - 30i.
TEST_F(HighScoresScreenTest, DrawsTheTable) {
  open();
  std::strcpy(app->settings.highScores[3].name, "Zed");
  app->settings.highScores[5].wave = HighScoresScreen::WON_WAVE;
  app->settings.highScores[9].score = 999;
  auto img = draw();
  FontQuad* f = app->pFontMedium;
  for (int i = 0; i < 10; ++i) {
    const HighScoreEntry& e = app->settings.highScores[i];
    const Rect name = rowExtent(*img, i, 0xFFFFFFFF, 0, 300);
    const std::string shownName = i == 3 ? "Zed" : "...";
    EXPECT_EQ(name.left, 150) << i;
    EXPECT_EQ(name.right, 150 + f->getTextWidth(shownName).width - f->letterSpacing) << i;
    const std::string wave = i == 5 ? "WIN" : formatString("%d", e.wave);
    const Rect waveBox = rowExtent(*img, i, 0xFFFFFFFF, 400, 500);
    EXPECT_EQ(waveBox.right, rightEdge(500)) << i;
    EXPECT_EQ(waveBox.left, 500 - f->getTextWidth(wave).width) << i;
    const std::string score = i == 9 ? "999" : formatString("%d,000", 100 - 10 * i);
    const Rect scoreBox = rowExtent(*img, i, 0xFFFFFFFF, 500, 800);
    EXPECT_EQ(scoreBox.right, rightEdge(650)) << i;
    EXPECT_EQ(scoreBox.left, 650 - f->getTextWidth(score).width) << i << " " << score;
    // The baseline: the test glyphs are solid cells standing on it.
    EXPECT_EQ(scoreBox.bottom, 300 - (150 - 30 * i)) << i;
  }
}

// The wave column carries its heading one row above the table, ending where the waves end: the
// wave banner's word without its number.
TEST_F(HighScoresScreenTest, WaveColumnHasItsHeading) {
  open();
  EXPECT_EQ(HighScoresScreen::waveHeading(), "Wave");
  auto img = draw();
  FontQuad* f = app->pFontSmall;
  const int baseline = 300 - (150 + 30);
  const Rect heading = extentOf(*img, HighScoresScreen::HEADING_COLOUR, Rect{400, baseline - 15, baseline + 5, 500});
  EXPECT_EQ(heading.right, 500 - f->letterSpacing);
  EXPECT_EQ(heading.left, 500 - f->getTextWidth("Wave").width);
  EXPECT_EQ(heading.bottom, baseline);
}

// The newest row pulses between two greens by the screen's clock; no newest row, no pulse.
TEST_F(HighScoresScreenTest, NewestRowPulses) {
  HighScoresScreen* s = open();
  app->profiles.highScoreIndex = 2;
  for (int k = 0; k < 4; ++k) {
    frame(*manager, 0.05);
    EXPECT_EQ(s->highlightColour, lerpColor(0xFF80FF00, 0xFFC0FF80, float(0.5 + 0.5 * std::sin(16 * s->time))));
  }
  auto img = draw();
  EXPECT_EQ(rowExtent(*img, 1, s->highlightColour, 500, 800).right, 0);
  EXPECT_EQ(rowExtent(*img, 2, s->highlightColour, 500, 800).right, rightEdge(650));
  EXPECT_EQ(rowExtent(*img, 2, 0xFFFFFFFF, 0, 800).right, 0) << "the whole row";

  app->profiles.highScoreIndex = -1;
  img = draw();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rowExtent(*img, i, s->highlightColour, 0, 800).right, 0) << i;
}

// More options opens the reset screen over the same backdrop; NO there changes nothing, YES
// beeps, restores the default table and drops the highlight, and the table shows it at once.
TEST_F(HighScoresScreenTest, ResetAfterConfirmation) {
  HighScoresScreen* s = open();
  app->settings.insertHighScore("Top", 500000, 42, 1, true);
  app->profiles.highScoreIndex = 0;
  clickAt(s, 252, -250);
  HighScoreOptionsScreen* options = dynamic_cast<HighScoreOptionsScreen*>(manager->getTopScreen());
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->bDeleteWhenDone);
  EXPECT_EQ(options->background, &backdrop);
  EXPECT_EQ(options->resetButton->caption, "Reset scores");
  EXPECT_EQ(options->resetButton->hint, "Clears all high scores");
  EXPECT_EQ(options->resetButton->position, Vector3(0, 0, 0));

  beep->lastStartTime = -1;
  clickAt(options, 0, 0);
  answer(1);
  frame(*manager);
  EXPECT_EQ(app->settings.highScores[0].score, 500000);
  EXPECT_EQ(app->profiles.highScoreIndex, 0);
  EXPECT_EQ(beep->lastStartTime, -1);

  clickAt(options, 0, 0);
  answer(0);
  frame(*manager);
  EXPECT_NE(beep->lastStartTime, -1);
  EXPECT_EQ(app->profiles.highScoreIndex, -1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(app->settings.highScores[i].score, 100000 - 10000 * i);
    EXPECT_EQ(app->settings.highScores[i].wave, 10 - i);
    EXPECT_EQ(app->settings.highScores[i].name[0], '\0');
  }

  clickAt(options, 0, -250);  // OK
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), s);
  auto img = draw();
  EXPECT_EQ(rowExtent(*img, 0, 0xFFFFFFFF, 500, 800).left,
            650 - app->pFontMedium->getTextWidth("100,000").width);
}
