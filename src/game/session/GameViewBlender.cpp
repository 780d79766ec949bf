#include "game/session/GameViewBlender.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameViewBlender, ContextBlender, makeRegisteredObject<GameViewBlender>)
