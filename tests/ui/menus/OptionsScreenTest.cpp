#include "ui/menus/OptionsScreen.h"

#include <vector>

#include "../SettingsFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/CheckBox.h"
#include "ui/menus/ControlsScreen.h"
#include "ui/menus/HelpScreen.h"
#include "ui/menus/NetworkWizardScreen.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuButton.h"
#include "ui/menus/OptionsPages.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/widgets/Slider.h"
#include "ui/startup/StartupBlender.h"

namespace {

// The options menu opened on the host over a plain screen (so the stack never runs empty).
class OptionsScreenTest : public SettingsFixture {
 protected:
  OptionsScreen* openOptions() {
    OptionsScreen* options = new OptionsScreen();
    Context::attachTo(options, manager);
    frame(*manager);
    return options;
  }
  // Presses a button of the top screen.
  void press(MenuItem* item) { clickAt(top(), item->position.x, item->position.y); }
  // The back button, always the page's last child.
  void back() { press(static_cast<MenuItem*>(top()->getLastChild())); }
  std::string titleOf(const Context* page) const {
    return static_cast<const SpriteDrawable*>(page->getFirstChild())->text;
  }
  int stackSize() const { return int(childrenOf(manager).size()); }
  // Whether closing or leaving a page put the settings into effect: the frame period follows
  // maxFps only through applySettings.
  void armApplyProbe() {
    app->settings.maxFps = 40;
    engine->timer.frameDuration = 0.0;
  }
  bool applied() const { return engine->timer.frameDuration == 1.0 / 40; }
};

}  // namespace

// Title, the four page buttons from y 100 down in steps of 50, the network wizard at y -100,
// the language entry at y -150 only with more than one language, help at y -200, the back
// button last.
TEST_F(OptionsScreenTest, MenuHoldsItsEntriesAndTheLanguageOnlyInMultiLanguageMode) {
  for (int single : {2, -1}) {
    engine->singleLanguage = single;
    OptionsScreen options;
    const auto children = childrenOf(&options);
    ASSERT_EQ(children.size(), single >= 0 ? 8u : 9u) << single;
    EXPECT_EQ(static_cast<SpriteDrawable*>(children[0])->text, "Options");
    EXPECT_EQ(static_cast<SpriteDrawable*>(children[0])->position, Vector3(0, 250, 0));
    MenuButton* entries[] = {options.gameplayButton, options.controlsButton, options.graphicsButton,
                             options.soundButton, options.networkWizardButton};
    const char* captions[] = {"Gameplay", "Controls", "Graphics", "Sound", "Network wizard..."};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(children[1 + i], entries[i]);
      EXPECT_EQ(entries[i]->caption, captions[i]);
      EXPECT_EQ(entries[i]->position, Vector3(0, float(100 - 50 * i), 0));
      EXPECT_FALSE(entries[i]->bDisabled) << captions[i];
    }
    EXPECT_EQ(options.languageButton != nullptr, single < 0);
    if (options.languageButton) {
      EXPECT_EQ(children[6], options.languageButton);
      EXPECT_EQ(options.languageButton->position, Vector3(0, -150, 0));
      EXPECT_FALSE(options.languageButton->bDisabled);
    }
    ASSERT_NE(options.helpButton, nullptr);
    EXPECT_EQ(children[children.size() - 2], options.helpButton);
    EXPECT_EQ(options.helpButton->position, Vector3(0, -200, 0));
    EXPECT_EQ(options.helpButton->caption, language->getText(tid::HELP));
    EXPECT_FALSE(options.helpButton->bDisabled);
    BackButton* backButton = dynamic_cast<BackButton*>(children.back());
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->position, Vector3(-300, -250, 0));
    EXPECT_EQ(backButton->pSkin->width, 160.0f);
    EXPECT_TRUE(options.bDeleteWhenDone);
  }
}

// Each page button and help open their screen once per click (the flag is cleared when read);
// the screen's back button returns to the menu, which then works as before.
TEST_F(OptionsScreenTest, EachButtonOpensItsPageOnce) {
  OptionsScreen* options = openOptions();
  const struct {
    MenuButton* button;
    const char* title;
    bool settingsPage;
  } cases[] = {{options->gameplayButton, "Gameplay", false},
               {options->controlsButton, "Controls", true},
               {options->graphicsButton, "Graphics", true},
               {options->soundButton, "Sound", true},
               {options->helpButton, "Help", false}};
  for (const auto& c : cases) {
    press(c.button);
    ASSERT_EQ(stackSize(), 3) << c.title;
    Context* page = top();
    EXPECT_EQ(titleOf(page), c.title);
    EXPECT_TRUE(page->bDeleteWhenDone);
    EXPECT_EQ(dynamic_cast<SettingsScreen*>(page) != nullptr, c.settingsPage) << c.title;
    EXPECT_FALSE(c.button->bClicked);
    frame(*manager);
    EXPECT_EQ(stackSize(), 3) << "no second page from the same click";
    back();
    frame(*manager);
    EXPECT_EQ(top(), options) << c.title;
  }
}

// Page buttons clicked in the same frame all open, in the order gameplay, controls, graphics,
// sound: the sound page ends on top.
TEST_F(OptionsScreenTest, ClicksOfOneFrameOpenThePagesInOrder) {
  OptionsScreen* options = openOptions();
  for (MenuButton* b :
       {options->soundButton, options->graphicsButton, options->controlsButton, options->gameplayButton})
    b->bClicked = true;
  frame(*manager);
  const auto stack = childrenOf(manager);
  ASSERT_EQ(stack.size(), 6u);
  const char* titles[] = {"Gameplay", "Controls", "Graphics", "Sound"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(titleOf(static_cast<Context*>(stack[2 + i])), titles[i]);
  EXPECT_NE(dynamic_cast<ControlsScreen*>(stack[3]), nullptr);
}

// The language entry forgets the chosen language for the next start and says so in a box
// with a single OK button; the current language stays until then.
TEST_F(OptionsScreenTest, LanguageEntryAsksForARestart) {
  engine->singleLanguage = -1;
  engine->defaultLanguage = 3;
  OptionsScreen* options = openOptions();
  press(options->languageButton);
  EXPECT_EQ(engine->defaultLanguage, -1);
  DialogBox* box = dynamic_cast<DialogBox*>(top());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "Language");
  EXPECT_EQ(box->text, language->getText(tid::CHANGELANGUAGETEXT));
  EXPECT_STREQ(language->getText(tid::CHANGELANGUAGETEXT), "Please restart the game|and select your new language.");
  ASSERT_NE(box->pButton1, nullptr);
  EXPECT_EQ(box->pButton1->caption, "OK");
  EXPECT_EQ(box->pButton2, nullptr);
  EXPECT_EQ(language->currentLanguage, 0);
  clickAt(box, box->pButton1->position.x, box->pButton1->position.y);
  frame(*manager);
  EXPECT_EQ(top(), options);
}

// Pages stand over the application's menu backdrop when it has one.
TEST_F(OptionsScreenTest, PagesUseTheMenuBackdrop) {
  addTexture("starfield", 8, 8);
  StartupBlender backdrop;
  app->pStartupBlender = &backdrop;
  OptionsScreen options;
  MenuScreen gameplay;
  SettingsScreen graphics, sound;
  ControlsScreen controls;
  MenuScreen keys, help;
  for (Context* page : std::initializer_list<Context*>{&options, openGameplayOptions(&gameplay),
                                                       openGraphicsOptions(&graphics), openSoundOptions(&sound),
                                                       &controls, openKeyBindings(&keys), openHelp(&help)})
    EXPECT_EQ(page->background, &backdrop) << titleOf(page);
  app->pStartupBlender = nullptr;
}

// The gameplay page's three boxes and the sound page's items write the settings they stand for.
TEST_F(OptionsScreenTest, GameplayAndSoundPagesAreBoundToTheirSettings) {
  GameSettings& s = app->settings;
  MenuScreen gameplay;
  openGameplayOptions(&gameplay);
  auto items = childrenOf(&gameplay);
  ASSERT_EQ(items.size(), 5u);
  const struct {
    const char* caption;
    float y;
    bool* field;
  } boxes[] = {{"help", 75, &s.bTutorial}, {"wingman", 25, &s.bAllowWingman},
               {"Satellite", -25, &s.bSatelliteAutoFire}};
  for (int i = 0; i < 3; ++i) {
    CheckBox* box = dynamic_cast<CheckBox*>(items[1 + i]);
    ASSERT_NE(box, nullptr) << i;
    EXPECT_EQ(box->pChecked, boxes[i].field) << i;
    EXPECT_EQ(box->position, Vector3(0, boxes[i].y, 0));
    EXPECT_NE(box->caption.find(boxes[i].caption), std::string::npos) << box->caption;
    EXPECT_FALSE(box->hint.empty());
  }

  SettingsScreen sound;
  openSoundOptions(&sound);
  items = childrenOf(&sound);
  ASSERT_EQ(items.size(), 6u);
  ListSelector* quality = dynamic_cast<ListSelector*>(items[1]);
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->pValue, &s.soundQuality);
  EXPECT_EQ(quality->maxValue, 2);
  EXPECT_EQ(quality->firstTextId, tid::ENUMSOUNDQUALITY0);
  EXPECT_EQ(quality->hint, "Overall sound quality (requires restart)");
  int32_t* volumes[] = {&s.soundVolume, &s.musicVolume};
  for (int i = 0; i < 2; ++i) {
    Slider* slider = dynamic_cast<Slider*>(items[2 + i]);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->pValue, volumes[i]);
    EXPECT_EQ(slider->maxValue, 24);
    EXPECT_EQ(slider->position, Vector3(64, float(50 - 50 * i), 0));
  }
  CheckBox* music = dynamic_cast<CheckBox*>(items[4]);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->pChecked, &s.bInGameMusic);
  EXPECT_EQ(music->position, Vector3(-39, -50, 0));
}

// The graphics page: the detail list with its caption above, the advanced frame, and in it the
// video mode (from "640x480" up unless the debug features are unlocked), the frame-rate limit
// and the four boxes.
TEST_F(OptionsScreenTest, GraphicsPageOffersTheSmallestModeOnlyForDebugging) {
  GameSettings& s = app->settings;
  for (bool locked : {true, false}) {
    engine->bDebugLocked = locked;
    SettingsScreen graphics;
    openGraphicsOptions(&graphics);
    const auto items = childrenOf(&graphics);
    ASSERT_EQ(items.size(), 10u);
    ListSelector* detail = dynamic_cast<ListSelector*>(items[1]);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->pValue, &s.detail);
    EXPECT_EQ(detail->captionLocation, CAPTION_ABOVE);
    EXPECT_EQ(detail->position, Vector3(-200, 0, 0));
    GameButton* frameBox = dynamic_cast<GameButton*>(items[2]);
    ASSERT_NE(frameBox, nullptr);
    EXPECT_EQ(frameBox->pSkin->width, 384.0f);
    EXPECT_EQ(frameBox->caption, "Advanced Options");
    ListSelector* mode = dynamic_cast<ListSelector*>(items[3]);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->pValue, &s.videoMode);
    EXPECT_EQ(mode->minValue, locked ? 1 : 0);
    EXPECT_EQ(mode->maxValue, 4);
    EXPECT_EQ(mode->pSkin->width, 160.0f);
    OptionSelector* fps = dynamic_cast<OptionSelector*>(items[4]);
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->pValue, &s.maxFps);
    EXPECT_EQ(fps->minValue, 25);
    EXPECT_EQ(fps->maxValue, 125);
    EXPECT_EQ(fps->step, 5);
    bool* flags[] = {&s.bFullScreenSetting, &s.bVSyncSetting, &s.bBilinearFilterSetting, &s.bShowFps};
    for (int i = 0; i < 4; ++i) {
      CheckBox* box = dynamic_cast<CheckBox*>(items[5 + i]);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->pChecked, flags[i]);
      EXPECT_EQ(box->position, Vector3(225, float(10 - 50 * i), 0));
    }
  }
  engine->bDebugLocked = true;
}

// The graphics and sound pages apply the settings when they close, by the back button or by
// Escape, even after changing only the frame-rate display; a page opened over them is not a
// close. The gameplay page applies nothing.
TEST_F(OptionsScreenTest, SettingsPagesApplyWhenTheyClose) {
  OptionsScreen* options = openOptions();
  press(options->graphicsButton);
  Context* graphics = top();
  CheckBox* showFps = static_cast<CheckBox*>(childrenOf(graphics)[8]);
  armApplyProbe();
  press(showFps);
  EXPECT_TRUE(app->settings.bShowFps);
  EXPECT_FALSE(applied());
  MenuScreen* over = new MenuScreen();
  over->bDeleteWhenDone = true;
  Context::attachTo(over, manager);
  frame(*manager);
  over->bDone = true;
  frame(*manager);
  EXPECT_EQ(top(), graphics);
  EXPECT_FALSE(applied()) << "left for a screen above it, not closed";
  back();
  EXPECT_TRUE(applied());
  frame(*manager);

  press(options->soundButton);
  armApplyProbe();
  pressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(top(), options);
  EXPECT_TRUE(applied()) << "Escape closes like the back button";

  press(options->gameplayButton);
  armApplyProbe();
  back();
  EXPECT_EQ(top(), options);
  EXPECT_FALSE(applied());
}

// The wizard entry opens the network wizard over the menu; cancelling it returns to the menu.
TEST_F(OptionsScreenTest, WizardEntryOpensTheNetworkWizard) {
  resources->addResource("fontMedium", app->pFontMedium);  // the wizard's message lines
  OptionsScreen* options = openOptions();
  press(options->networkWizardButton);
  auto* wizard = dynamic_cast<NetworkWizardScreen*>(top());
  ASSERT_NE(wizard, nullptr);
  EXPECT_FALSE(options->networkWizardButton->bClicked);
  BackButton* cancel = nullptr;
  for (OxaBase* c : childrenOf(wizard))
    if (!cancel) cancel = dynamic_cast<BackButton*>(c);
  ASSERT_NE(cancel, nullptr);
  press(cancel);
  frame(*manager);
  EXPECT_EQ(top(), options);
}
