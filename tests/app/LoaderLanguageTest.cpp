#include <ostream>
#include <string>

#include "../platform/SdlEvents.h"
#include "../game/app/CatalogueFixture.h"
#include "engine/media/Camera.h"
#include "ui/startup/ContextAutoConfigure.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// The loading screen driven frame by frame through the screen stack, in multi-language mode.
class LoaderLanguageTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine->pOxaInput->initMouseArea();
    engine->singleLanguage = -1;
    engine->languageMask = "";
    loader = prepare();
    manager = global->pContextManager;
  }
  void frame() {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += 0.0625;
    ++engine->frameCount;
    engine->pOxaInput->poll();
    manager->tickRoot(0.0, 0.0);
  }
  // Frames until the loader is no longer on top (another screen came, or it finished); false
  // when that takes implausibly long.
  bool runWhileLoaderOnTop() {
    for (int i = 0; i < 200; ++i) {
      if (manager->getTopScreen() != loader) return true;
      frame();
    }
    return false;
  }
  // Loading ran to its end: the start-up screens stand over the finished loader.
  bool finished() const {
    return loader->bDone && loader->next && dynamic_cast<ContextAutoConfigure*>(manager->getTopScreen());
  }
  ContextManager* manager = nullptr;
  Loader* loader = nullptr;  // stays, finished, under the start-up screens
};

}  // namespace

TEST_F(LoaderLanguageTest, WithNoLanguageChosenTheLoaderWaitsForAFlagAndUsesItsLanguage) {
  engine->defaultLanguage = -1;
  const int before = engine->pLanguage->currentLanguage;
  ASSERT_TRUE(runWhileLoaderOnTop());
  EXPECT_TRUE(logHas("Loader::loadStuff(): Multilanguage mode (-1)."));
  MenuScreen* screen = dynamic_cast<MenuScreen*>(manager->getTopScreen());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->prev, loader);
  for (int i = 0; i < 5; ++i) frame();  // no click: nothing moves on
  EXPECT_EQ(manager->getTopScreen(), screen);
  EXPECT_FALSE(loader->bDone);
  EXPECT_EQ(engine->pLanguage->currentLanguage, before);

  LanguageFlags* flag = nullptr;
  for (BasicLink* l = screen->firstChild; l; l = l->next)
    if (auto* f = dynamic_cast<LanguageFlags*>(l); f && f->language == 4) flag = f;
  ASSERT_NE(flag, nullptr);
  const Vector3 p = screen->camera->worldToScreen(flag->position.x, flag->position.y, 0.0f);
  engine->pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  frame();
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame();
  EXPECT_EQ(engine->defaultLanguage, 4);
  frame();  // the selection closes; the loader is on top again
  ASSERT_EQ(manager->getTopScreen(), loader);
  ASSERT_TRUE(runWhileLoaderOnTop());
  EXPECT_TRUE(finished());
  EXPECT_EQ(engine->pLanguage->currentLanguage, 4);
  EXPECT_FALSE(logHas("WARNING: "));
}

// A language read from the settings file: a column of the text table loads on; any other
// number is refused and the player is asked.
struct StoredLanguage {
  int stored;
  bool asks;
};
std::ostream& operator<<(std::ostream& out, const StoredLanguage& s) { return out << "stored " << s.stored; }

class LoaderStoredLanguageTest : public LoaderLanguageTest, public testing::WithParamInterface<StoredLanguage> {};

TEST_P(LoaderStoredLanguageTest, AChosenLanguageLoadsOnAndANumberOfNoLanguageAsksAgain) {
  const StoredLanguage c = GetParam();
  engine->defaultLanguage = c.stored;
  ASSERT_TRUE(runWhileLoaderOnTop());
  EXPECT_TRUE(logHas("Loader::loadStuff(): Multilanguage mode (" + std::to_string(c.stored) + ")."));
  EXPECT_EQ(logHas("WARNING: Loader::loadStuff(): defaultLanguage"), c.asks);
  if (c.asks) {
    EXPECT_NE(dynamic_cast<MenuScreen*>(manager->getTopScreen()), nullptr);
    EXPECT_EQ(engine->defaultLanguage, -1);
  } else {
    EXPECT_TRUE(finished());  // loaded to the end without a question
    EXPECT_EQ(engine->pLanguage->currentLanguage, c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, LoaderStoredLanguageTest,
                         testing::Values(StoredLanguage{4, false}, StoredLanguage{0, false}, StoredLanguage{7, true},
                                         StoredLanguage{-3, true}));
