#pragma once
// A settings page whose changes are put into effect when the player leaves it: the graphics
// and sound pages, and the controls page. Opening another screen on top applies nothing.
#include "ui/widgets/MenuScreen.h"

class SettingsScreen : public MenuScreen {
 public:
  SettingsScreen() = default;
  ~SettingsScreen() override = default;

  // Closing (by the back button or Escape) applies the application's settings.
  void onExit(bool closing) override;
};
