#pragma once
// The game's one application object: it lives from right after the engine object to right
// before it, holds the game's state (settings, high scores, profiles, resources) and the
// screens' shared state, and wires the loader, the start-up screens and the menus together.
#include <string>

#include "engine/core/Application.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"

class Global : public Application, public GameState, public UiState {
 public:
  // Loads the settings file, then the profile file.
  Global();
  // Screens first (none may outlive what it draws with), then the resources, then the
  // profiles are saved, then the settings (with this run's play time).
  ~Global() override;

  // Prepares the loading screen: the class table checked, the main archive made current, the
  // loading screen's two textures registered, the screen stack with the loading screen on it.
  void initPreLoader() override;
  // Once the resources are loaded: the themes, the menu backdrop and foreground, then the
  // start-up screens over the first screen, so that the display auto-configuration shows first,
  // then the company logo, the intro and the main menu.
  void initPostLoader();
  // The bottom screen of the program, under the start-up screens.
  virtual void createFirstContext() = 0;

  Context* getRootContext() override;
  bool isQuitRequested() const override;
  std::string getExitUrl() const override;
  void saveAtEnd() override { GameState::saveAtEnd(); }
};

// The main data archive: "./", the product code and ".dat". The language and font archives
// add "." and a suffix to it.
std::string getArchivePath();

extern Global* global;
