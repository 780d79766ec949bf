#pragma once
// The player profiles as a panel over the screen beneath: a click on a name makes it the
// current profile, Add asks for a new name, Delete removes the current profile after a
// confirmation. At most eight profiles are made here and the last one cannot be deleted.
#include "engine/core/Context.h"

class MenuButton;

class PlayersScreen : public Context {
 public:
  // Builds the panel and plays "pop"; the host deletes the screen when it closes.
  PlayersScreen();
  ~PlayersScreen() override = default;

  void tickContents(double time, double dt) override;
  // The screen beneath, the panel, then the names with the current one marked.
  void renderContents() override;

  // Profile row i spans -150 <= x < 150, 120 - 30i < y <= 150 - 30i; its name is centred on
  // y = 135 - 30i.
  static constexpr int MAX_PROFILES = 8;
  static constexpr float ROW_TOP = 150.0f;
  static constexpr float ROW_HEIGHT = 30.0f;
  static constexpr float ROW_LEFT = -150.0f;
  static constexpr float ROW_RIGHT = 150.0f;

  MenuButton* addButton = nullptr;
  MenuButton* deleteButton = nullptr;

 private:
  void selectClickedRow();
};
