#include "game/session/GameLayer.h"

#include "engine/core/ChildIterator.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameLayer, OxaBase, makeRegisteredObject<GameLayer>)

void GameLayer::step(uint32_t frame, double t, double dt) {
  steppedFrame = frame;
  linksWalked = linksAdded;
  bPassedHidden = false;
  tickState(t, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED | ITER_INCLUDEHIDDEN); !it.bEnd; it.advance()) {
    auto* child = static_cast<OxaBase*>(it.current);
    if (child->bHidden) {
      bPassedHidden = true;
      continue;
    }
    if (child->steppedInFrame == frame) continue;
    child->steppedInFrame = frame;
    child->tick(t, dt);
  }
}

int GameLayer::stepLateJoiners(uint32_t frame, double t, double dt) {
  if (steppedFrame != frame) return 0;
  // Every child the walks of this frame met has stepped: only a newcomer can be waiting. The
  // whole layer is walked for one, so the order of the late steps stays the layer's.
  if (linksAdded == linksWalked && !bPassedHidden) return 0;
  linksWalked = linksAdded;
  int stepped = 0;
  // A child that ends in this step (or was marked by another object) stays, marked, until the
  // layer's next walk destroys it, as any child marked after the walk has passed it.
  for (ChildIterator it(this); !it.bEnd; it.advance()) {
    auto* child = static_cast<OxaBase*>(it.current);
    if (child->steppedInFrame == frame) continue;
    child->steppedInFrame = frame;
    child->tick(t, dt);
    ++stepped;
  }
  return stepped;
}
