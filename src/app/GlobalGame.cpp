/*
 * Attaches the main menu to the screen manager, first storing a high scores factory that reads the
 * start-up blender only when it is called.
 */
#include "app/GlobalGame.h"

#include "engine/core/Context.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/GameMainMenuScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/startup/StartupBlender.h"

void GlobalGame::createFirstContext() {
  ContextNetManager::highScoresScreenFactory = []() -> Context* { return new HighScoresScreen(uiState->pStartupBlender); };
  Context::attachTo(new GameMainMenuScreen(), pContextManager);
}
