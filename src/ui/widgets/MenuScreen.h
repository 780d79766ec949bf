#pragma once
// The class of the game's menu and information screens: a context whose children are its
// widgets and decorations. Many screens are plain MenuScreens filled by a builder function;
// the others derive from it. The screen host opens them and closes them by their done flag.
#include "engine/core/Context.h"

class MenuScreen : public Context {
 public:
  MenuScreen() = default;
  // Children go with the tree.
  ~MenuScreen() override = default;
};
