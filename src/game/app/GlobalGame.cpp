#include "game/app/GlobalGame.h"

#include "engine/core/Context.h"
#include "ui/ContextManager.h"
#include "ui/MainMenuScreen.h"
#include "ui/MenuButton.h"

GlobalGame::~GlobalGame() {
  // A node leaves the screen stack as it goes.
  delete pNetManager;
  pNetManager = nullptr;
}

void GlobalGame::createFirstContext() {
  auto* menu = new MainMenuScreen();
  // Without the game start screen and the session manager there is no game to start yet.
  menu->startButton->bDisabled = true;
  Context::attachTo(menu, pContextManager);
}
