#pragma once
// Asks for a new player's name over the screen beneath, typed straight from the keyboard with
// a blinking caret; OK or Enter adds the profile, makes it current and turns the in-game help
// on for the new player. Opened from the players list it can be cancelled with Escape; opened
// because the current profile has no name, it cannot: a name must be given.
#include <string>

#include "engine/core/Context.h"

class MenuButton;
class SpriteDrawable;

class EnterNameScreen : public Context {
 public:
  static constexpr int MAX_NAME_LENGTH = 15;  // a profile name's field holds 15 and its zero

  // Builds the panel and plays "pop"; the host deletes the screen when it closes.
  explicit EnterNameScreen(bool bAdding);
  ~EnterNameScreen() override;

  void tickContents(double time, double dt) override;
  // The screen beneath, then the panel.
  void renderContents() override;

  MenuButton* okButton = nullptr;
  SpriteDrawable* nameLabel = nullptr;
  std::string typedName;
};
