#include "app/GlobalGame.h"

#include "engine/core/Context.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/widgets/MenuButton.h"

void GlobalGame::createFirstContext() {
  auto* menu = new MainMenuScreen();
  // Without the game start screen and the session manager there is no game to start yet.
  menu->startButton->bDisabled = true;
  Context::attachTo(menu, pContextManager);
}
