#pragma once
// A small menu item that flips a bool setting the screen owns; a tick mark shows it is set.
#include <string>

#include "ui/widgets/MenuItem.h"

class CheckBox : public MenuItem {
 public:
  // 50 units wide.
  CheckBox(float x, float y, float z, std::string caption, std::string hint, bool* value);
  ~CheckBox() override;

  // A press over an enabled box flips the bool and clicks.
  void tick(double t, double dt) override;
  // The item, then the tick mark while the bool is set.
  void render() override;

  bool* pChecked = nullptr;  // not owned
};
