/*
 * A click runs the ordinary button click, stores the link as the exit URL and asks the context
 * manager to quit.
 */
#include "ui/widgets/LinkButton.h"

#include <utility>

#include "engine/core/Logger.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/widgets/ContextManager.h"

LinkButton::LinkButton(float x, float y, float z, std::string caption_, std::string hint_)
    : MenuButton(x, y, z, std::move(caption_), std::move(hint_)) {}

LinkButton::~LinkButton() = default;

void LinkButton::mouseClick() {
  MenuButton::mouseClick();
  // url is read at the click, so the owner may set it at any time before then.
  gameState->exitUrl = url;
  uiState->pContextManager->bQuitRequested = true;
  logLine("LinkButton::mouseClick", "Leaving; '%s' opens once the program has ended.", url.c_str());
}
