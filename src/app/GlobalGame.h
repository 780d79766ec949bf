#pragma once
// The game's application object: the first screen is the main menu.
#include "app/Global.h"

class GlobalGame : public Global {
 public:
  GlobalGame() = default;
  ~GlobalGame() override = default;

  void createFirstContext() override;
};
