/*
 * A click stores the address in global before it raises the quit request, so whoever sees the
 * request finds the address already there.
 */
#include "ui/LinkButton.h"

#include <utility>

#include "game/app/Global.h"
#include "ui/ContextManager.h"

LinkButton::LinkButton(float x, float y, float z, std::string caption_, std::string hint_)
    : MenuButton(x, y, z, std::move(caption_), std::move(hint_)) {}

LinkButton::~LinkButton() = default;

void LinkButton::mouseClick() {
  MenuButton::mouseClick();
  global->exitUrl = url;
  global->pContextManager->bQuitRequested = true;
}
