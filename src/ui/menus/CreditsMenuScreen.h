#pragma once
// The main menu's credits: the game's credits scrolling over the menu backdrop, with the
// version in the lower right corner. It closes itself once the list has passed, or when
// skipped or escaped.
#include "ui/widgets/MenuScreen.h"

class CreditsScreen;

class CreditsMenuScreen : public MenuScreen {
 public:
  static constexpr double DURATION = 291.0;

  CreditsMenuScreen() = default;
  ~CreditsMenuScreen() override = default;

  // A new screen over the backdrop (the shared StartupBlender), filled and ready to be opened
  // on the screen host; the host deletes it when it closes.
  static CreditsMenuScreen* create(Context* backdrop);

  CreditsScreen* credits = nullptr;  // child, drawn over the version label
};
