#include "game/session/GameViewBlender.h"

#include "engine/core/ChildIterator.h"
#include "game/session/GameController.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameViewBlender, ContextBlender, makeRegisteredObject<GameViewBlender>)

void GameViewBlender::tickContents(double time, double dt) {
  // A kill (in the enemies', the shots' or the ships' tick) releases its drops into the
  // collectible layer in the middle of the server's frame, and a client takes them before its
  // own tick. Ticked after the others, the layer steps them in that frame on every peer; ticked
  // before, the server would step them one frame fewer than its clients do.
  auto* controller = dynamic_cast<GameController*>(getParent());
  OxaBase* drops = controller ? controller->collectibleLayer : nullptr;
  tickState(time, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance())
    if (it.current != drops) static_cast<OxaBase*>(it.current)->tick(time, dt);
  if (drops && drops->getParent() == this) drops->tick(time, dt);
}
