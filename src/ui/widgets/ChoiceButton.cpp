/*
 * Buttons that share one int form a group without knowing each other: render compares the int
 * afresh, so the earlier choice loses its mark by itself.
 */
#include "ui/widgets/ChoiceButton.h"

#include <utility>


ChoiceButton::ChoiceButton(float x, float y, float z, std::string caption_, std::string hint_, int* target, int value)
    : MenuButton(x, y, z, std::move(caption_), std::move(hint_)), pTarget(target), choiceValue(value) {
  setWidth(50);
  captionLocation = CAPTION_RIGHT;
}

ChoiceButton::~ChoiceButton() = default;

void ChoiceButton::mouseClick() {
  MenuButton::mouseClick();
  *pTarget = choiceValue;
}

void ChoiceButton::render() {
  MenuButton::render();
  if (*pTarget == choiceValue) drawMark(SELECTION_MARK, pFont);
}
