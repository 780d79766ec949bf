#pragma once
// The session root's list of players: a replicated container whose children are the player
// records in joining order. The engine's plain object is a local class a peer may not make,
// so the list that every client receives has a registered class of its own.
#include "engine/core/OxaBase.h"

class PlayerList : public OxaBase {
  OXA_DECLARE_CLASS()
};
