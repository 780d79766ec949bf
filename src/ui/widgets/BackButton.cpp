/*
 * Runs the ordinary button click first, then marks whichever screen is on top as done; an empty
 * stack leaves nothing to close.
 */
#include "ui/widgets/BackButton.h"

#include <utility>

#include "ui/UiState.h"
#include "ui/widgets/ContextManager.h"

BackButton::BackButton(float x, float y, float z, std::string caption_, std::string hint_)
    : MenuButton(x, y, z, std::move(caption_), std::move(hint_)) {}

BackButton::~BackButton() = default;

void BackButton::mouseClick() {
  MenuButton::mouseClick();
  if (Context* top = uiState->pContextManager->getTopScreen()) top->bDone = true;
}
