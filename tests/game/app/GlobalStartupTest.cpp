// The application object's second half of start-up, at the end of loading the generated data
// set: the start-up screens over the main menu, and the run from there as a player sees it.
#include <string>
#include <vector>

#include "../../platform/SdlEvents.h"
#include "CatalogueFixture.h"
#include "engine/media/Camera.h"
#include "ui/CompanyLogo.h"
#include "ui/ControlsScreen.h"
#include "ui/ContextAutoConfigure.h"
#include "ui/DialogBox.h"
#include "ui/EnterNameScreen.h"
#include "ui/HighScoresScreen.h"
#include "ui/IntroScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/MenuButton.h"
#include "ui/OptionsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/StartupBlender.h"

namespace {

class GlobalStartupTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine->pOxaInput->initMouseArea();
    loadAll(0);
    manager = global->pContextManager;
  }
  void frame(double seconds = 0.0625) {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += seconds;
    ++engine->frameCount;
    engine->pOxaInput->poll();
    manager->tickRoot(0.0, 0.0);
    gfx->dxDevice->BeginScene();
    manager->renderRoot();
    gfx->dxDevice->EndScene();
  }
  std::vector<Context*> screens() const {
    std::vector<Context*> out;
    for (BasicLink* l = manager->firstChild; l; l = l->next) out.push_back(static_cast<Context*>(l));
    return out;
  }
  // A press of the left button on a point of a screen's world, then the release.
  void clickAt(Context* screen, Vector3 at) {
    const Vector3 p = screen->camera->worldToScreen(at.x, at.y, 0.0f);
    engine->pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
    frame();
    sdlevents::button(SDL_BUTTON_LEFT, true);
    frame();
    sdlevents::button(SDL_BUTTON_LEFT, false);
    frame();
  }
  void press(SDL_Scancode key) {
    sdlevents::key(key, true);
    frame();
    sdlevents::key(key, false);
    frame();
  }
  // A named player (no name entry in the way), then Escape through the start-up screens.
  MainMenuScreen* skipToMainMenu() {
    global->profiles.current().name[0] = 'A';
    frame();
    for (int i = 0; i < 10 && !dynamic_cast<MainMenuScreen*>(manager->getTopScreen()); ++i) press(SDL_SCANCODE_ESCAPE);
    return dynamic_cast<MainMenuScreen*>(manager->getTopScreen());
  }
  ContextManager* manager = nullptr;
};

}  // namespace

TEST_F(GlobalStartupTest, TheStartUpScreensStandOverTheMainMenuInReverseOrderOfShowing) {
  const std::vector<Context*> s = screens();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_NE(dynamic_cast<Loader*>(s[0]), nullptr);
  EXPECT_TRUE(s[0]->bDone);
  auto* menu = dynamic_cast<MainMenuScreen*>(s[1]);
  ASSERT_NE(menu, nullptr);
  auto* intro = dynamic_cast<IntroScreen*>(s[2]);
  ASSERT_NE(intro, nullptr);
  // The company logo is a plain menu screen on black.
  EXPECT_EQ(typeid(*s[3]), typeid(MenuScreen));
  EXPECT_EQ(s[3]->clearColor, 0xFF000000u);
  EXPECT_NE(dynamic_cast<ContextAutoConfigure*>(s[4]), nullptr);
  for (Context* c : s) EXPECT_FALSE(c == s[0] ? false : c->bDone);

  // The intro and the menus share the one backdrop; the menu has the shared foreground.
  ASSERT_NE(global->pStartupBlender, nullptr);
  EXPECT_EQ(intro->background, global->pStartupBlender);
  EXPECT_EQ(menu->background, global->pStartupBlender);
  EXPECT_EQ(menu->foreground, global->pMenuForeground);
  EXPECT_TRUE(intro->bDeleteWhenDone && intro->bSkippable && !intro->bShowPointer && intro->bEscapeEnds);
  // Nothing to start a game with yet.
  EXPECT_TRUE(menu->startButton->bDisabled);
  EXPECT_TRUE(logHas("Global::initPostLoader(): Global initialization complete at t="));
}

// With no input at all: the measurement closes at once, the logos after 3.5 s, the intro after
// its 90 s; on a first start the nameless player is then asked for a name, which cannot be
// escaped, and the main menu greets the player once it is given.
TEST_F(GlobalStartupTest, UntouchedTheStartUpRunsToTheNameEntryAndThenTheMainMenu) {
  for (int i = 0; i < 10 && !dynamic_cast<MenuScreen*>(manager->getTopScreen()); ++i) frame();
  ASSERT_EQ(typeid(*manager->getTopScreen()), typeid(MenuScreen)) << "the measurement should have closed";
  for (int i = 0; i < 60 && !dynamic_cast<IntroScreen*>(manager->getTopScreen()); ++i) frame(0.1);
  ASSERT_NE(dynamic_cast<IntroScreen*>(manager->getTopScreen()), nullptr);
  for (int i = 0; i < 2000 && !dynamic_cast<EnterNameScreen*>(manager->getTopScreen()); ++i) frame(0.1);
  auto* entry = dynamic_cast<EnterNameScreen*>(manager->getTopScreen());
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(screens().size(), 3u) << "the loader, the main menu and the name entry";
  ASSERT_NE(dynamic_cast<MainMenuScreen*>(screens()[1]), nullptr);
  press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(manager->getTopScreen(), entry) << "a name must be given";
  for (SDL_Scancode k : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A}) press(k);
  press(SDL_SCANCODE_RETURN);
  frame();
  auto* menu = dynamic_cast<MainMenuScreen*>(manager->getTopScreen());
  ASSERT_NE(menu, nullptr);
  EXPECT_STREQ(global->profiles.current().name, "ada");
  frame();
  EXPECT_EQ(manager->getTopScreen(), menu) << "no second name entry once the player has a name";
  EXPECT_FALSE(manager->bQuitRequested);
}

// Skipping through the start-up with Escape, then leaving the game: Escape on the main menu asks
// first; NO keeps the menu, YES closes it, and with it the finished loader, which ends the run.
TEST_F(GlobalStartupTest, EscapeSkipsTheStartUpAndTheMainMenuAsksBeforeTheRunEnds) {
  MainMenuScreen* menu = skipToMainMenu();
  ASSERT_NE(menu, nullptr);
  for (const char* answer : {"no", "yes"}) {
    press(SDL_SCANCODE_ESCAPE);
    auto* box = dynamic_cast<DialogBox*>(manager->getTopScreen());
    ASSERT_NE(box, nullptr) << answer;
    ASSERT_NE(box->pButton2, nullptr);
    clickAt(box, (std::string(answer) == "yes" ? box->pButton1 : box->pButton2)->position);
    frame();
    if (std::string(answer) == "no") {
      EXPECT_EQ(manager->getTopScreen(), menu);
      EXPECT_FALSE(manager->bQuitRequested);
    }
  }
  EXPECT_EQ(manager->getTopScreen(), nullptr);
  EXPECT_TRUE(manager->bQuitRequested);
}

// "Options..." opens the options menu over the main menu; each page opens from it over the
// generated data set and Escape leads back, page by page, to the main menu.
TEST_F(GlobalStartupTest, OptionsOpenFromTheMainMenuAndEscapeLeadsBack) {
  MainMenuScreen* menu = skipToMainMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->optionsButton->bDisabled);
  clickAt(menu, menu->optionsButton->position);
  auto* options = dynamic_cast<OptionsScreen*>(manager->getTopScreen());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->background, global->pStartupBlender);
  const struct {
    MenuButton* button;
    bool settingsPage;
  } pages[] = {{options->gameplayButton, false},
               {options->controlsButton, true},
               {options->graphicsButton, true},
               {options->soundButton, true}};
  for (const auto& page : pages) {
    clickAt(options, page.button->position);
    Context* opened = manager->getTopScreen();
    ASSERT_NE(opened, options) << page.button->caption;
    EXPECT_EQ(dynamic_cast<SettingsScreen*>(opened) != nullptr, page.settingsPage) << page.button->caption;
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(manager->getTopScreen(), options) << page.button->caption;
  }
  press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// Buttons clicked in the same frame all act, in the order start, options, high scores,
// credits: the game starts before any screen opens, and the credits end on top.
TEST_F(GlobalStartupTest, MainMenuButtonsClickedInOneFrameActInOrder) {
  struct RecordingMenu : MainMenuScreen {
    void onStartGame() override { topAtStart = global->pContextManager->getTopScreen(); }
    Context* topAtStart = nullptr;
  };
  ASSERT_NE(skipToMainMenu(), nullptr);
  auto* menu = new RecordingMenu();
  Context::attachTo(menu, manager);
  frame();
  const int before = int(screens().size());
  for (MenuButton* b : {menu->startButton, menu->optionsButton, menu->highScoresButton, menu->creditsButton})
    b->bClicked = true;
  frame();
  EXPECT_EQ(menu->topAtStart, menu);
  const std::vector<Context*> s = screens();
  ASSERT_EQ(int(s.size()), before + 3);
  EXPECT_NE(dynamic_cast<OptionsScreen*>(s[size_t(before)]), nullptr);
  EXPECT_NE(dynamic_cast<HighScoresScreen*>(s[size_t(before) + 1]), nullptr);
  EXPECT_EQ(s.back(), manager->getTopScreen());
  EXPECT_EQ(s.back()->background, global->pStartupBlender) << "the credits";
  for (MenuButton* b : {menu->startButton, menu->optionsButton, menu->highScoresButton, menu->creditsButton})
    EXPECT_FALSE(b->bClicked) << b->caption;
}
