#include "game/movers/MoverIdle.h"

#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverIdle, Mover, makeRegisteredObject<MoverIdle>)

void MoverIdle::update(double, double) {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (OxaBase* o = getOwner()) o->bDeleted = true;
}
