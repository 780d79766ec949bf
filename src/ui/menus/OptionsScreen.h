#pragma once
// The options menu: the hub from which the player reaches the gameplay, controls, graphics and
// sound pages, the help screen and, when the game offers more than one language, the change of
// language (which takes effect at the next start). Each page opens on the screen host above it.
#include "ui/widgets/MenuScreen.h"

class MenuButton;

class OptionsScreen : public MenuScreen {
 public:
  // Title, the four page buttons, the network wizard (which opens the network set-up's
  // screens), the language button in multi-language mode, help, back button.
  OptionsScreen();
  ~OptionsScreen() override = default;

  // The buttons, then the page of each one clicked; each flag is cleared when read.
  void tickContents(double t, double dt) override;

  MenuButton* gameplayButton = nullptr;
  MenuButton* controlsButton = nullptr;
  MenuButton* graphicsButton = nullptr;
  MenuButton* soundButton = nullptr;
  MenuButton* networkWizardButton = nullptr;
  MenuButton* languageButton = nullptr;  // null in single-language mode
  MenuButton* helpButton = nullptr;

 private:
  // Forget the next language, so the selection screen comes up at the next start, and say so.
  void changeLanguage();
};
