/*
 * Fills in the main menu's start action by opening a new GameStartScreen on the screen host.
 */
#include "ui/menus/GameMainMenuScreen.h"

#include "ui/UiState.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/widgets/ContextManager.h"

void GameMainMenuScreen::onStartGame() { Context::attachTo(new GameStartScreen(), uiState->pContextManager); }
