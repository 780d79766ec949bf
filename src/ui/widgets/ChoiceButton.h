#pragma once
// A radio button: a small square with its label to the right that stores its value into a
// shared int when clicked, and shows the selection mark while the int holds its value
// (whoever set it). The int must outlive the button.
#include <cstdint>
#include <string>

#include "ui/widgets/MenuButton.h"

class ChoiceButton : public MenuButton {
 public:
  ChoiceButton(float x, float y, float z, std::string caption, std::string hint, int* target, int value);
  ~ChoiceButton() override;

  // The item, then the mark at its centre when chosen.
  void render() override;
  // The click, then the choice.
  void mouseClick() override;

  int* pTarget = nullptr;  // not owned
  int32_t choiceValue = 0;
};
