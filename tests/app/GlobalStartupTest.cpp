// The application object's second half of start-up, at the end of loading the generated data
// set: the start-up screens over the main menu, and the run from there as a player sees it.
#include <string>
#include <vector>

#include "../game/app/StartupRunFixture.h"
#include "engine/media/Camera.h"
#include "ui/startup/CompanyLogo.h"
#include "ui/startup/ContextAutoConfigure.h"
#include "ui/widgets/DialogBox.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/startup/IntroScreen.h"
#include "ui/menus/GameMainMenuScreen.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/startup/StartupBlender.h"

namespace {
using GlobalStartupTest = StartupRunFixture;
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
  // The game's menu, with "Save the World" ready to start a game.
  EXPECT_NE(dynamic_cast<GameMainMenuScreen*>(menu), nullptr);
  EXPECT_FALSE(menu->startButton->bDisabled);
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
  global->profiles.current().name[0] = 'A';  // a named player: no name entry in the way
  frame();
  for (int i = 0; i < 10 && !dynamic_cast<MainMenuScreen*>(manager->getTopScreen()); ++i) press(SDL_SCANCODE_ESCAPE);
  auto* menu = dynamic_cast<MainMenuScreen*>(manager->getTopScreen());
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
