#include "app/GlobalGame.h"

#include "engine/core/Context.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/GameMainMenuScreen.h"

void GlobalGame::createFirstContext() { Context::attachTo(new GameMainMenuScreen(), pContextManager); }
