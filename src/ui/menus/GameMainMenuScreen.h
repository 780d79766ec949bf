#pragma once
// The game's main menu: "Save the World" opens the game start screen.
#include "ui/menus/MainMenuScreen.h"

class GameMainMenuScreen : public MainMenuScreen {
 public:
  GameMainMenuScreen() = default;
  ~GameMainMenuScreen() override = default;

  void onStartGame() override;
};
