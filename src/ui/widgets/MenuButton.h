#pragma once
// The clickable menu entry: a press on it (or its hot key) activates it, at once or, when it
// has a confirmation question, only after YES in a box above its screen. A YES is turned into
// the click in the first tick of the button's screen after the box has closed.
#include <cstdint>
#include <string>

#include "ui/widgets/MenuItem.h"

class MenuButton : public MenuItem {
 public:
  // A 256-unit frame cut from "gui-game-button", the caption centred on it.
  MenuButton(float x, float y, float z, std::string caption, std::string hint);
  ~MenuButton() override;

  void tick(double t, double dt) override;

  char hotkey = 0;  // 0: none
  std::string confirmTitle;
  std::string confirmText;  // with confirmTitle: both empty means no question
  int32_t dialogResult = -1;  // written by the box: -1 none or pending, 0 YES, 1 NO

 private:
  void openConfirmation();
};
