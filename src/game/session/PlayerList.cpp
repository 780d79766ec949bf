/*
 * Ties the player list's class to its base and factory; behaviour is all inherited.
 */
#include "game/session/PlayerList.h"

OXA_IMPLEMENT_HIDDEN_CLASS(PlayerList, OxaBase, makeRegisteredObject<PlayerList>)
