/*
 * A click runs the ordinary button handling first, then marks the topmost screen done, if the
 * context manager has one.
 */
#include "ui/BackButton.h"

#include <utility>

#include "game/app/Global.h"
#include "ui/ContextManager.h"

BackButton::BackButton(float x, float y, float z, std::string caption_, std::string hint_)
    : MenuButton(x, y, z, std::move(caption_), std::move(hint_)) {}

BackButton::~BackButton() = default;

void BackButton::mouseClick() {
  MenuButton::mouseClick();
  if (Context* top = global->pContextManager->getTopScreen()) top->bDone = true;
}
