/*
 * Several of these buttons can share one int: a click stores the button's own value there, and at
 * drawing time the button whose value matches adds the mark, so no button has to be told that it
 * lost the choice.
 */
#include "ui/ChoiceButton.h"

#include <utility>

#include "engine/media/FontQuad.h"

namespace {
// The menu font's selection mark.
const std::string SELECTION_MARK(1, '\x01');
}  // namespace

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
  if (*pTarget != choiceValue) return;
  const Vector3 zero(0, 0, 0);
  Vector3 centre;
  local2world(&centre, &zero);
  // The anchor has no skin; it only carries place, rotation, scale and colour to drawText.
  Renderable anchor;
  anchor.bSkipVisibility = true;
  anchor.color = currentColor;
  anchor.setSkinAndTransform(nullptr, &centre, &rotation, &scale);
  pFont->drawText(&anchor, TEXT_CENTERX | TEXT_CENTERY, SELECTION_MARK);
}
