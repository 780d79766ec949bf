#include "game/session/GameLayer.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameLayer, OxaBase, makeRegisteredObject<GameLayer>)
