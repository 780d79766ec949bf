#pragma once
// A plain container of the game view (the eleven object layers, the holding container). It
// has a class of its own only so that a client joining a game in progress can make it from
// the snapshot: the engine's plain object is a local class that no peer may spawn.
#include "engine/core/OxaBase.h"

class GameLayer : public OxaBase {
  OXA_DECLARE_CLASS()
  GameLayer() = default;
};
