#include <vector>

#include "../../platform/SdlEvents.h"
#include "../StartupFixture.h"
#include "ui/startup/StartupBlender.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/startup/CompanyLogo.h"
#include "ui/widgets/ContextManager.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/widgets/FadingSprite.h"
#include "ui/startup/IntroScreen.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/SpiralWipe.h"
#include "engine/media/Starfield.h"
#include "ui/widgets/TitleLogo.h"

namespace {

class StartupSequenceTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    backdrop = std::make_unique<StartupBlender>();
    manager = std::make_unique<ContextManager>();
    app->pContextManager = manager.get();
  }
  void TearDown() override {
    if (app) app->pContextManager = nullptr;
    // The host deletes only the screens it closes; a test may stop with some still open.
    if (manager)
      while (Context* top = manager->getTopScreen()) top->destroy();
    manager.reset();
    backdrop.reset();
    StartupFixture::TearDown();
  }
  template <typename T>
  static std::vector<T*> childrenOf(OxaBase* parent) {
    std::vector<T*> found;
    for (OxaBase* c = parent->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }
  // Frames of `step` seconds until the top screen's clock reaches `seconds`.
  void runTo(double seconds, double step = 0.0625) {
    while (manager->getTopScreen() && manager->getTopScreen()->time < seconds - 1e-9) frame(*manager, step);
  }
  std::unique_ptr<StartupBlender> backdrop;
  std::unique_ptr<ContextManager> manager;
};

}  // namespace

// One star field, the plain kind; the view drifts up 16 units per second, so the stars run
// down the screen.
TEST_F(StartupSequenceTest, BackdropDriftsUpOverItsStarField) {
  StartupBlender& b = *backdrop;
  ASSERT_EQ(BasicLink::count(&b), 1);
  Starfield* field = b.starfield();
  ASSERT_NE(dynamic_cast<Starfield*>(b.getFirstChild()), nullptr);
  EXPECT_FALSE(field->bHyperspace);
  EXPECT_EQ(field->pSkin, resources->find("starfield:0", true));
  field->speed.setValue(8.0f);
  field->direction.setValue(0.0f);
  frame(b, 0.25);
  frame(b, 0.5);
  const SmoothCamera* cam = static_cast<SmoothCamera*>(b.camera);
  EXPECT_FLOAT_EQ(cam->basePoint.y, 12.0f);
  EXPECT_FLOAT_EQ(cam->position.y, 12.0f);  // the camera follows in the same frame
  EXPECT_FLOAT_EQ(cam->position.z, -400.0f);
  EXPECT_FLOAT_EQ(field->offset.x, 6.0f);  // the field itself is ticked too
}

TEST_F(StartupSequenceTest, IntroOpensFromBlackAndRunsItsTimeline) {
  app->settings.detail = 1;
  IntroScreen* intro = new IntroScreen(backdrop.get());
  EXPECT_TRUE(intro->bDeleteWhenDone);
  EXPECT_TRUE(intro->bSkippable);
  EXPECT_TRUE(intro->bEscapeEnds);
  EXPECT_FALSE(intro->bShowPointer);
  EXPECT_EQ(intro->background, backdrop.get());
  Context::attachTo(intro, manager.get());
  frame(*manager);
  // Covered at once by the intro, then opened by the host.
  EXPECT_EQ(manager->spiralWipe->target, 0.0f);
  EXPECT_GT(manager->spiralWipe->value, 0.9f);

  runTo(1.9375);
  EXPECT_TRUE(childrenOf<SpriteDrawable>(intro).empty());
  runTo(2.0);
  auto texts = childrenOf<SpriteDrawable>(intro);
  ASSERT_EQ(texts.size(), 1u);
  const SpriteDrawable* presents = texts[0];
  EXPECT_EQ(presents->text, text(tid::OQPRESENTS));
  EXPECT_EQ(presents->font, font("fontMedium"));
  EXPECT_EQ(presents->layoutFlags, 0x15);
  EXPECT_EQ(presents->position, Vector3(0, 0, 0));
  EXPECT_EQ(presents->duration, 3.0);
  EXPECT_EQ(presents->fadeIn, 0.5);
  EXPECT_EQ(presents->fadeOut, 0.5);
  EXPECT_FALSE(presents->bShadow);
  EXPECT_EQ(presents->color & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(presents->color >> 24, 0x20u);  // fading in

  // The presenter line has gone before the copyright line comes.
  runTo(5.9375);
  EXPECT_TRUE(childrenOf<SpriteDrawable>(intro).empty());
  EXPECT_TRUE(childrenOf<TitleLogo>(intro).empty());
  runTo(6.0);
  auto logos = childrenOf<TitleLogo>(intro);
  ASSERT_EQ(logos.size(), 1u);
  EXPECT_EQ(logos[0]->duration, 10.0);
  EXPECT_EQ(logos[0]->fadeIn, 1.0);
  EXPECT_EQ(logos[0]->fadeOut, 1.0);
  EXPECT_EQ(logos[0]->position, Vector3(0, 0, 0));
  texts = childrenOf<SpriteDrawable>(intro);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, text(tid::COPYRIGHT));
  EXPECT_EQ(texts[0]->font, font("fontSmall"));
  EXPECT_EQ(texts[0]->layoutFlags, 0x24);
  EXPECT_EQ(texts[0]->position, Vector3(0, -290, 0));
  EXPECT_EQ(texts[0]->duration, 4.0);
  EXPECT_EQ(texts[0]->fadeIn, 1.0);
  EXPECT_EQ(texts[0]->fadeOut, 0.5);
  EXPECT_FALSE(texts[0]->bShadow);
  EXPECT_EQ(texts[0]->color & 0xFFFFFF, 0xFFFFFFu);

  runTo(14.9375);
  EXPECT_TRUE(childrenOf<CreditsScreen>(intro).empty());
  runTo(15.0);
  auto story = childrenOf<CreditsScreen>(intro);
  ASSERT_EQ(story.size(), 1u);
  // The heading's three copies, then 28 rows of two copies each at high detail.
  EXPECT_EQ(BasicLink::count(story[0]->lines), 3 + 2 * 28);
  EXPECT_EQ(childrenOf<TitleLogo>(intro).size(), 1u);
  runTo(16.125);
  EXPECT_TRUE(childrenOf<TitleLogo>(intro).empty());  // its ten seconds are over

  // A story that takes longer than the screen's marks: the marks close the screen.
  story[0]->scrollVelocity = Vector3(0, 10, 0);
  runTo(87.9375);
  EXPECT_EQ(manager->spiralWipe->target, 0.0f);
  runTo(88.0);
  EXPECT_EQ(manager->spiralWipe->target, 1.0f);
  runTo(90.0);
  EXPECT_FALSE(intro->bDone);
  frame(*manager);
  EXPECT_TRUE(intro->bDone);
  frame(*manager);  // closed and deleted; nothing is left on the stack
  EXPECT_EQ(manager->getTopScreen(), nullptr);
}

// A story whose lines have all scrolled away before the closing mark closes the screen then:
// the wipe starts to cover the empty star field in that frame, and the screen ends as long
// after as it does after the mark.
TEST_F(StartupSequenceTest, IntroClosesOnceItsStoryHasScrolledAway) {
  IntroScreen* intro = new IntroScreen(backdrop.get());
  Context::attachTo(intro, manager.get());
  runTo(15.0);
  auto story = childrenOf<CreditsScreen>(intro);
  ASSERT_EQ(story.size(), 1u);
  const float top = float(CreditsScreen::H / 2);
  auto lastRowBelowTop = [&] {
    for (OxaBase* c = story[0]->lines->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      if (!c->bDeleted && static_cast<SpriteDrawable*>(c)->position.y < top) return true;
    return false;
  };
  // The rows that a frame leaves past the top close the screen in the next.
  bool bShowing = true;
  double openWithoutStory = -1.0;
  while (manager->spiralWipe->target == 0.0f && intro->time < IntroScreen::CLOSE_AT) {
    bShowing = lastRowBelowTop();
    frame(*manager);
    if (manager->spiralWipe->target == 0.0f && !bShowing && openWithoutStory < 0) openWithoutStory = intro->time;
  }
  EXPECT_LT(openWithoutStory, 0.0) << "still open at " << openWithoutStory << " s with the story gone";
  EXPECT_FALSE(bShowing) << "closed at " << intro->time << " while the story showed";
  const double closedAt = intro->time;
  EXPECT_LT(closedAt, 80.0) << "the fixture's story is gone well before the mark";
  EXPECT_EQ(manager->spiralWipe->target, 1.0f);
  runTo(closedAt + 2.0);
  EXPECT_FALSE(intro->bDone);
  frame(*manager);
  EXPECT_TRUE(intro->bDone);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), nullptr);
}

// One long frame crosses several marks: each fires once, in the order of its time.
TEST_F(StartupSequenceTest, IntroFiresEveryMarkOnceInOneLongFrame) {
  engine->maxFrameDuration = 100.0;
  IntroScreen* intro = new IntroScreen(backdrop.get());
  Context::attachTo(intro, manager.get());
  frame(*manager, 16.0);
  std::vector<std::string> kinds;
  for (OxaBase* c = intro->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
    if (auto* s = dynamic_cast<SpriteDrawable*>(c)) kinds.push_back(s->text);
    else if (dynamic_cast<TitleLogo*>(c)) kinds.push_back("logo");
    else if (dynamic_cast<CreditsScreen*>(c)) kinds.push_back("story");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{text(tid::OQPRESENTS), "logo", text(tid::COPYRIGHT), "story"}));
  frame(*manager, 1.0);
  EXPECT_EQ(childrenOf<CreditsScreen>(intro).size(), 1u);  // not built again
  frame(*manager, 75.0);
  EXPECT_EQ(manager->spiralWipe->target, 1.0f);
  EXPECT_TRUE(intro->bDone);
}

// The story: the heading, then paragraphs each after a blank row, every text centred.
TEST_F(StartupSequenceTest, StoryListsTheIntroTextsInOrder) {
  app->settings.detail = 0;  // one copy per row
  CreditsScreen story;
  IntroScreen::addStory(&story);
  std::vector<std::string> rows;
  for (OxaBase* c = story.lines->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
    rows.push_back(static_cast<SpriteDrawable*>(c)->text);
  using namespace tid;
  std::vector<std::string> want = {text(INTRO11), text(INTRO11), text(INTRO11), ""};
  for (TextId id : {INTRO21, INTRO22}) want.push_back(text(id));
  want.push_back("");
  for (TextId id = INTRO33; id <= INTRO36; ++id) want.push_back(text(id));
  want.push_back("");
  for (TextId id = INTRO41; id <= INTRO44; ++id) want.push_back(text(id));
  want.push_back("");
  for (TextId id = INTRO51; id <= INTRO56; ++id) want.push_back(text(id));
  want.push_back("");
  for (TextId id = INTRO61; id <= INTRO65; ++id) want.push_back(text(id));
  want.push_back("");
  want.push_back(text(INTRO71));
  EXPECT_EQ(rows, want);
  EXPECT_EQ(text(INTRO71), "Little did I know that my greatest adventure was yet to come...");
}

// A click before the logo's mark ends the intro in that frame; the host then deletes it.
TEST_F(StartupSequenceTest, IntroSkippedEarlyClosesBeforeItsLogo) {
  IntroScreen* intro = new IntroScreen(backdrop.get());
  Context::attachTo(intro, manager.get());
  runTo(3.0);
  EXPECT_EQ(childrenOf<SpriteDrawable>(intro).size(), 1u);
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame(*manager);
  EXPECT_TRUE(intro->bDone);
  EXPECT_TRUE(childrenOf<TitleLogo>(intro).empty());
  sdlevents::button(SDL_BUTTON_LEFT, false);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), nullptr);
}

TEST_F(StartupSequenceTest, CompanyLogoShowsBothLogosThenBlackUntilItEnds) {
  MenuScreen* screen = showCompanyLogo();
  EXPECT_EQ(screen->duration, 3.5);
  EXPECT_TRUE(screen->bDeleteWhenDone);
  EXPECT_TRUE(screen->bSkippable);
  EXPECT_FALSE(screen->bShowPointer);
  EXPECT_EQ(screen->clearColor, 0xFF000000u);
  auto logos = childrenOf<FadingSprite>(screen);
  ASSERT_EQ(logos.size(), 2u);
  const struct {
    const char* skin;
    float x;
  } want[] = {{"corvantis:0", -150.0f}, {"channelLogo:0", 150.0f}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(logos[i]->pSkin, resources->find(want[i].skin, true));
    EXPECT_EQ(logos[i]->position, Vector3(want[i].x, 0, 0));
    EXPECT_EQ(logos[i]->xform._41, want[i].x);
    EXPECT_EQ(logos[i]->delay, 0.0);
    EXPECT_EQ(logos[i]->duration, 2.5);
    EXPECT_EQ(logos[i]->fadeIn, 0.25);
    EXPECT_EQ(logos[i]->fadeOut, 0.5);
  }
  Context::attachTo(screen, manager.get());
  auto draw = [&] {
    gfx->clear(0xFF00FF00);
    manager->renderRoot();
    return grab();
  };
  runTo(1.0, 0.25);
  auto img = draw();
  EXPECT_EQ(at(*img, 400 - 150, 300), 0xFFFF0000u);
  EXPECT_EQ(at(*img, 400 + 150, 300), 0xFF0000FFu);
  EXPECT_EQ(at(*img, 400, 300), 0xFF000000u);  // the screen's own black
  runTo(3.0, 0.25);
  EXPECT_TRUE(childrenOf<FadingSprite>(screen).empty());
  img = draw();
  EXPECT_EQ(at(*img, 400 - 150, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 400 + 150, 300), 0xFF000000u);
  runTo(3.5, 0.25);
  EXPECT_FALSE(screen->bDone);
  frame(*manager, 0.25);
  EXPECT_TRUE(screen->bDone);
  frame(*manager, 0.25);
  EXPECT_EQ(manager->getTopScreen(), nullptr);
}
