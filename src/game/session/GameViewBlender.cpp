#include "game/session/GameViewBlender.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "game/session/GameLayer.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameViewBlender, ContextBlender, makeRegisteredObject<GameViewBlender>)

void GameViewBlender::tickContents(double t, double step) {
  // An object the server makes in the middle of its frame (an enemy's shot in the enemies'
  // tick, a ship's in the ships', a kill's drops) joins a layer that may have stepped already;
  // a client takes it before its own tick and steps it in that frame. Stepped as a late joiner,
  // it goes the same frames on every peer, whatever the order of the layers.
  ++frame;
  bFrameOpen = true;
  tickState(t, step);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance()) {
    auto* child = static_cast<OxaBase*>(it.current);
    if (auto* layer = dynamic_cast<GameLayer*>(child)) layer->step(frame, t, step);
    else child->tick(t, step);
  }
  stepLateJoiners();
}

void GameViewBlender::endFrame() {
  if (bFrameOpen) stepLateJoiners();
  bFrameOpen = false;
}

void GameViewBlender::stepLateJoiners() {
  // In the view's context and at its time, as the layers' own step.
  Context* outer = oxa ? oxa->pCurrentContext : nullptr;
  if (oxa) oxa->pCurrentContext = this;
  // Each pass steps what the one before made; an object that made another every step would
  // never end the frame, so the rest waits for the next one.
  constexpr int MAX_PASSES = 64;
  int stepped = 0;
  int passes = 0;
  do {
    stepped = 0;
    for (ChildIterator it(this); !it.bEnd; it.advance())
      if (auto* layer = dynamic_cast<GameLayer*>(static_cast<OxaBase*>(it.current)))
        stepped += layer->stepLateJoiners(frame, time, dt);
  } while (stepped > 0 && ++passes < MAX_PASSES);
  if (stepped > 0)
    logWarning("GameViewBlender::stepLateJoiners", "objects still joining after %d passes; the rest waits a frame.",
               MAX_PASSES);
  if (oxa) oxa->pCurrentContext = outer;
}
