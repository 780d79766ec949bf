// The main menu over the generated data set, reached as a player reaches it: the greeting of the
// current player and the screens the menu opens.
#include <string>
#include <vector>

#include "../../game/app/StartupRunFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/menus/CreditsMenuScreen.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuItem.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/menus/PlayerGreeting.h"
#include "ui/menus/PlayersScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/startup/StartupBlender.h"
#include "ui/menus/EnterNameScreen.h"

namespace {

class MainMenuScreenTest : public StartupRunFixture {
 protected:
  void SetUp() override {
    StartupRunFixture::SetUp();
    std::snprintf(global->profiles.current().name, sizeof global->profiles.current().name, "Ada");
    frame();
    for (int i = 0; i < 10 && !dynamic_cast<MainMenuScreen*>(manager->getTopScreen()); ++i) press(SDL_SCANCODE_ESCAPE);
    menu = dynamic_cast<MainMenuScreen*>(manager->getTopScreen());
    ASSERT_NE(menu, nullptr);
    for (BasicLink* l = menu->firstChild; l; l = l->next)
      if (auto* g = dynamic_cast<PlayerGreeting*>(l)) greeting = g;
    ASSERT_NE(greeting, nullptr);
  }
  MainMenuScreen* menu = nullptr;
  PlayerGreeting* greeting = nullptr;
};

}  // namespace

// The greeting spans -100 <= x < 100 and y0 - 36 < y <= y0 around its first line; it lights up
// under the pointer and greets the current player by name.
TEST_F(MainMenuScreenTest, GreetingLightsUpOnlyInsideItsBox) {
  frame();
  EXPECT_EQ(greeting->helloText->text, "Hello, Ada!");
  const float y0 = greeting->helloText->position.y;
  struct Case {
    float x, y;
    bool bOver;
  } cases[] = {{-100, y0, true}, {99, y0 - 35, true}, {100, y0, false}, {0, y0 - 36, false},
               {0, y0 + 1, false}, {-101, y0 - 10, false}};
  for (const Case& c : cases) {
    pointAt(menu, Vector3(c.x, c.y, 0));
    frame();
    EXPECT_EQ(greeting->helloText->color, c.bOver ? 0xFFFFFFFFu : 0xFFBF80FFu) << c.x << ", " << c.y;
  }
}

// Only a press that starts over the greeting opens the list of players; a button held while the
// pointer moves onto it does not.
TEST_F(MainMenuScreenTest, GreetingOpensThePlayersOnAPressThatStartsOverIt) {
  const float y0 = greeting->helloText->position.y;
  pointAt(menu, Vector3(0, y0 + 100, 0));
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame();
  pointAt(menu, Vector3(0, y0 - 10, 0));
  frame();
  frame();
  EXPECT_EQ(manager->getTopScreen(), menu) << "held, not pressed, over the greeting";
  sdlevents::button(SDL_BUTTON_LEFT, false);
  frame();
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame();
  sdlevents::button(SDL_BUTTON_LEFT, false);
  EXPECT_NE(dynamic_cast<PlayersScreen*>(manager->getTopScreen()), nullptr);
  EXPECT_EQ(screens().size(), 3u) << "one list of players over the menu";
}

// The name-prompt byte of the game settings says whether the greeting had to ask for a name,
// whatever an earlier run left there, and the settings file keeps what it says.
TEST_F(MainMenuScreenTest, GreetingWritesWhetherItAskedForAName) {
  struct Case {
    const char* name;
    bool bPrompt;
  } cases[] = {{"Ada", false}, {"", true}, {"Bob", false}};
  for (const Case& c : cases) {
    std::snprintf(global->profiles.current().name, sizeof global->profiles.current().name, "%s", c.name);
    for (int i = 0; i < 3 && manager->getTopScreen() != menu; ++i) manager->getTopScreen()->bDone = true, frame();
    global->settings.bNamePrompt = !c.bPrompt;
    frame();
    EXPECT_EQ(global->settings.bNamePrompt, c.bPrompt) << '"' << c.name << '"';
    EXPECT_EQ(dynamic_cast<EnterNameScreen*>(manager->getTopScreen()) != nullptr, c.bPrompt) << '"' << c.name << '"';
    global->settings.save();
    GameSettings stored;
    EXPECT_EQ(stored.bNamePrompt, c.bPrompt) << '"' << c.name << '"';
  }
}

// Each menu button opens one screen of its kind over the shared backdrop; the menu waits beneath
// it, so a second click reaches it only once the first screen has closed.
TEST_F(MainMenuScreenTest, ButtonsOpenTheirScreensOverTheBackdrop) {
  clickAt(menu, menu->highScoresButton->position);
  auto* scores = dynamic_cast<HighScoresScreen*>(manager->getTopScreen());
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(scores->background, global->pStartupBlender);
  EXPECT_EQ(screens().size(), 3u);
  press(SDL_SCANCODE_ESCAPE);
  frame();
  ASSERT_EQ(manager->getTopScreen(), menu);

  clickAt(menu, menu->creditsButton->position);
  EXPECT_NE(manager->getTopScreen(), menu);
  EXPECT_EQ(manager->getTopScreen()->background, global->pStartupBlender);
  press(SDL_SCANCODE_ESCAPE);
  frame();
  ASSERT_EQ(manager->getTopScreen(), menu);

  // "Save the World" opens the game start screen over the menu, and Escape leads back.
  clickAt(menu, menu->startButton->position);
  EXPECT_NE(dynamic_cast<GameStartScreen*>(manager->getTopScreen()), nullptr);
  EXPECT_EQ(screens().size(), 3u);
  press(SDL_SCANCODE_ESCAPE);
  frame();
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// The buttons stand one above the other: wherever the pointer rests on the way from one to the
// next, at most one of them is under it, and at the point between two only one lights up.
TEST_F(MainMenuScreenTest, PointerBetweenStackedButtonsLightsOnlyOne) {
  std::vector<MenuItem*> items;
  for (BasicLink* l = menu->firstChild; l; l = l->next)
    if (auto* item = dynamic_cast<MenuItem*>(l)) items.push_back(item);
  int pairs = 0;
  for (MenuItem* a : items)
    for (MenuItem* b : items) {
      if (a->position.x != b->position.x || b->position.y <= a->position.y || b->position.y - a->position.y > 60) continue;
      ++pairs;
      for (float y = a->position.y; y <= b->position.y; y += 0.5f) {
        int under = 0;
        for (MenuItem* item : items) under += item->isPointInside(Vector3(a->position.x, y, 0)) ? 1 : 0;
        EXPECT_LE(under, 1) << a->caption << " / " << b->caption << " at y " << y;
      }
      pointAt(menu, Vector3(a->position.x, (a->position.y + b->position.y) / 2, 0));
      frame();
      EXPECT_FALSE(a->bHighlighted && b->bHighlighted) << a->caption << " / " << b->caption;
    }
  EXPECT_GE(pairs, 3) << "the menu's column of buttons";
}

// "Options..." opens the options menu over the menu; each page opens from it over the generated
// data set and Escape leads back, page by page, to the main menu.
TEST_F(MainMenuScreenTest, OptionsOpenFromTheMenuAndEscapeLeadsBack) {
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
    EXPECT_EQ(opened->background, global->pStartupBlender) << page.button->caption;
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(manager->getTopScreen(), options) << page.button->caption;
  }
  press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// Buttons clicked in the same frame all act, in the order start, options, high scores,
// credits: the game starts before any screen opens, and the credits end on top.
TEST_F(MainMenuScreenTest, ClicksOfOneFrameActInOrder) {
  struct RecordingMenu : MainMenuScreen {
    void onStartGame() override { topAtStart = global->pContextManager->getTopScreen(); }
    Context* topAtStart = nullptr;
  };
  auto* recording = new RecordingMenu();
  Context::attachTo(recording, manager);
  frame();
  const size_t before = screens().size();
  MenuButton* buttons[] = {recording->startButton, recording->optionsButton, recording->highScoresButton,
                           recording->creditsButton};
  for (MenuButton* b : buttons) b->bClicked = true;
  frame();
  EXPECT_EQ(recording->topAtStart, recording);
  const std::vector<Context*> s = screens();
  ASSERT_EQ(s.size(), before + 3);
  EXPECT_NE(dynamic_cast<OptionsScreen*>(s[before]), nullptr);
  EXPECT_NE(dynamic_cast<HighScoresScreen*>(s[before + 1]), nullptr);
  EXPECT_NE(dynamic_cast<CreditsMenuScreen*>(s.back()), nullptr);
  for (MenuButton* b : buttons) EXPECT_FALSE(b->bClicked) << b->caption;
}
