#pragma once
// The controls page: steering sensitivity, the two keys that cannot be changed (in-game menu,
// emergency stop) and the way to player 1's key list. Like the other settings pages it puts
// the settings into effect when it closes; the key list itself applies nothing, because the
// game reads the bindings as it polls the controls.
#include "ui/menus/SettingsScreen.h"

class MenuButton;
class MenuScreen;

class ControlsScreen : public SettingsScreen {
 public:
  ControlsScreen();
  ~ControlsScreen() override = default;

  // The items, then the key list when its button was clicked (the flag is cleared when read).
  void tickContents(double t, double dt) override;

  MenuButton* keyListButton = nullptr;
};

// Player 1's key list: a binding item per control of the ship, and beside each fire control
// the mouse button that fires it.
MenuScreen* openKeyBindings(MenuScreen* screen);
