#pragma once
// The current profile's medals, all fifteen on a fixed arrangement, each showing its name and
// description while the pointer rests on it; Details... opens the scrolling medal cards.
#include "ui/widgets/MenuScreen.h"

class MenuButton;

class CareerMedalsScreen : public MenuScreen {
 public:
  struct Place {
    int kind;
    float x, y;
  };
  // In drawing order.
  static const Place PLACES[15];

  // The counts are read from the current profile here, once.
  CareerMedalsScreen();
  ~CareerMedalsScreen() override = default;

  void tickContents(double time, double dt) override;

  MenuButton* nextButton = nullptr;
};
