#pragma once
// The game view: a blending layer seen through the game camera, parent of the eleven object
// layers. Its own class, like GameLayer's, lets a snapshot make it on a joining client.
#include "engine/core/ContextBlender.h"

class GameViewBlender : public ContextBlender {
  OXA_DECLARE_CLASS()
  GameViewBlender() = default;

  // The layers tick in their drawing order, but the collectibles last (see the definition).
  void tickContents(double time, double dt) override;
};
