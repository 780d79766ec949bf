#pragma once
// The menu button that closes the screen it stands on (the top of the screen stack); screens
// place it at the lower left with the text BACK.
#include <string>

#include "ui/widgets/MenuButton.h"

class BackButton : public MenuButton {
 public:
  BackButton(float x, float y, float z, std::string caption, std::string hint);
  ~BackButton() override;

  // The click, then the top screen is done: the screen host closes it.
  void mouseClick() override;
};
