#include "game/session/GameLayer.h"

#include "engine/core/ChildIterator.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameLayer, OxaBase, makeRegisteredObject<GameLayer>)

void GameLayer::step(uint32_t frame, double t, double dt) {
  steppedFrame = frame;
  tickState(t, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance()) {
    auto* child = static_cast<OxaBase*>(it.current);
    if (child->steppedInFrame == frame) continue;
    child->steppedInFrame = frame;
    child->tick(t, dt);
  }
}

int GameLayer::stepLateJoiners(uint32_t frame, double t, double dt) {
  if (steppedFrame != frame) return 0;
  int stepped = 0;
  // Only what this pass steps and ends is destroyed here: a child marked by another object
  // after the layer's step goes in the next frame's walk, as it always has.
  for (ChildIterator it(this); !it.bEnd; it.advance()) {
    auto* child = static_cast<OxaBase*>(it.current);
    if (child->steppedInFrame == frame) continue;
    child->steppedInFrame = frame;
    child->tick(t, dt);
    ++stepped;
    if (child->bDeleted) child->destroy();
  }
  return stepped;
}
