#pragma once
// The high-score options: a confirmed reset of the table to its default entries.
#include "ui/widgets/MenuScreen.h"

class MenuButton;

class HighScoreOptionsScreen : public MenuScreen {
 public:
  // backdrop: the shared menu backdrop, may be null. The host deletes the screen when it closes.
  explicit HighScoreOptionsScreen(Context* backdrop = nullptr);
  ~HighScoreOptionsScreen() override = default;

  // After YES: the beep, the default table and no newest row. Saving is the record's own.
  void tickContents(double time, double dt) override;

  MenuButton* resetButton = nullptr;
};
