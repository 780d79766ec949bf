#include "game/movers/MoverIdle.h"

#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverIdle, Mover, makeRegisteredObject<MoverIdle>)

void MoverIdle::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverIdle::update(double, double) {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // The owner's removal reaches the clients as its deletion.
  if (OxaBase* o = getOwner()) o->bDeleted = true;
}
