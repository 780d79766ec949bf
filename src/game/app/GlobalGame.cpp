#include "game/app/GlobalGame.h"

#include "engine/core/Context.h"
#include "ui/ContextManager.h"
#include "ui/MainMenuScreen.h"
#include "ui/MenuButton.h"

void GlobalGame::createFirstContext() {
  auto* menu = new MainMenuScreen();
  // Without the game start screen and the session manager there is no game to start yet.
  menu->startButton->bDisabled = true;
  Context::attachTo(menu, pContextManager);
}
