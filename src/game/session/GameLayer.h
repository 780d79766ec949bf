#pragma once
// A plain replicated container: the eleven object layers of the game view, the holding
// container, a ship's attachments and docks, an enemy's drops, a queue's waiting members. It
// has a class of its own only so that a client joining a game in progress can make it from
// the snapshot: the engine's plain object is a local class that no peer may spawn.
#include "engine/core/OxaBase.h"

class GameLayer : public OxaBase {
  OXA_DECLARE_CLASS()
  GameLayer() = default;
};
