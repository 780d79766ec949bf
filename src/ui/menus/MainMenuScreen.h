#pragma once
// The first screen of the game and the bottom one until the run ends: the title logo, the
// greeting of the current player, the menu buttons and Quit. Closing it leaves no screen, which
// ends the run.
#include "ui/widgets/MenuScreen.h"

class MenuButton;

class MainMenuScreen : public MenuScreen {
 public:
  MainMenuScreen();
  ~MainMenuScreen() override = default;

  void tickContents(double time, double dt) override;
  // What "Save the World" does; the game's menu starts a game.
  virtual void onStartGame() {}

  // The credits screen of the menu, ready to be opened.
  static MenuScreen* openCredits();

  MenuButton* startButton = nullptr;
  MenuButton* highScoresButton = nullptr;
  MenuButton* optionsButton = nullptr;
  MenuButton* creditsButton = nullptr;
};
