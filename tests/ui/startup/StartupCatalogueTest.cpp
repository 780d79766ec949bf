// The start-up screens over the whole generated data set, loaded as the game loads it: every
// picture, font and text they ask for is there, and the intro and the credits play and draw.
#include "../../game/app/CatalogueFixture.h"
#include "ui/startup/StartupBlender.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/startup/CompanyLogo.h"
#include "ui/menus/CreditsMenuScreen.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/startup/IntroScreen.h"
#include "ui/widgets/MenuScreen.h"
#include "engine/media/Starfield.h"
#include "ui/widgets/TitleLogo.h"

namespace {

class StartupCatalogueTest : public CatalogueFixture {
 protected:
  void frame(double seconds) {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += seconds;
    ++engine->frameCount;
    engine->pOxaInput->poll();
    global->pContextManager->tickRoot(0, 0);
  }
  bool anyLit(const MemoryImageFile& img, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((img.pImageData[y * img.width + x] & 0xFFFFFF) != 0) return true;
    return false;
  }
  std::unique_ptr<MemoryImageFile> draw() {
    gfx->clear(0xFF000000);
    global->pContextManager->renderRoot();
    bool ok = false;
    std::unique_ptr<MemoryImageFile> img(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    return img;
  }
};

}  // namespace

TEST_F(StartupCatalogueTest, StartupScreensPlayOverTheGameData) {
  loadAll(0);
  StartupBlender backdrop;
  backdrop.starfield()->color = 0x00FFFFFF;  // hidden: only the screens' own pictures light pixels
  // Stacked as the game does, top last; the finished loader stays at the bottom.
  MenuScreen* logoScreen = showCompanyLogo();
  IntroScreen* intro = new IntroScreen(&backdrop);
  Context::attachTo(intro, global->pContextManager);
  Context::attachTo(logoScreen, global->pContextManager);

  frame(1.0 / 64);
  frame(1.0);
  EXPECT_TRUE(anyLit(*draw(), 100, 250, 700, 350));  // the two logos
  while (global->pContextManager->getTopScreen() == logoScreen) frame(0.25);
  EXPECT_EQ(global->pContextManager->getTopScreen(), intro);

  // The title logo with its glows at the centre; the copyright line at the bottom.
  while (intro->time < 10.0) frame(0.125);
  auto img = draw();
  EXPECT_TRUE(anyLit(*img, 300, 250, 500, 350));
  EXPECT_TRUE(anyLit(*img, 200, 575, 600, 600));
  // The story has come up from the bottom by 25 s.
  while (intro->time < 25.0) frame(0.25);
  EXPECT_TRUE(anyLit(*draw(), 100, 300, 700, 600));
  intro->bDone = true;
  frame(0.125);
  EXPECT_NE(global->pContextManager->getTopScreen(), intro);

  CreditsMenuScreen* credits = CreditsMenuScreen::create(&backdrop);
  EXPECT_EQ(BasicLink::count(credits->credits->lines), 3 + 2 * 147);
  Context::attachTo(credits, global->pContextManager);
  while (credits->time < 20.0) frame(0.25);
  img = draw();
  EXPECT_TRUE(anyLit(*img, 100, 100, 700, 580));
  EXPECT_TRUE(anyLit(*img, 700, 580, 796, 598));  // the version label
  credits->bDone = true;
  frame(0.125);
}

// With the game's fonts the story is shorter than the intro's marks: the intro closes as its
// last line fades out at the top, leaving no empty star field before the menus.
TEST_F(StartupCatalogueTest, IntroEndsAsTheGameFontsStoryScrollsAway) {
  loadAll(0);
  StartupBlender backdrop;
  IntroScreen* intro = new IntroScreen(&backdrop);
  Context::attachTo(intro, global->pContextManager);
  constexpr double STEP = 0.125;
  CreditsScreen* story = nullptr;
  double goneAt = -1.0, doneAt = -1.0;
  while (global->pContextManager->getTopScreen() == intro && intro->time < 100.0) {
    frame(STEP);
    if (!story)
      for (OxaBase* c = intro->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
        if (auto* s = dynamic_cast<CreditsScreen*>(c)) story = s;
    if (story && goneAt < 0) {
      // Gone: no row left below the top of the view, where a row's last light fades out.
      bool bShowing = false;
      for (OxaBase* c = story->lines->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
        bShowing = bShowing || (!c->bDeleted && static_cast<SpriteDrawable*>(c)->position.y < CreditsScreen::H / 2);
      if (!bShowing) goneAt = intro->time;
    }
    if (intro->bDone) {
      doneAt = intro->time;
      break;
    }
  }
  ASSERT_GT(goneAt, IntroScreen::STORY_AT + 30.0) << "the story scrolled for a while";
  ASSERT_GT(doneAt, 0.0);
  EXPECT_LE(doneAt - goneAt, 2.0 + 2 * STEP) << "the story went at " << goneAt << " s, the intro ended at " << doneAt;
  EXPECT_LE(doneAt, IntroScreen::END_AFTER + STEP);
}
