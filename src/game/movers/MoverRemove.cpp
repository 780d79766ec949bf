#include "game/movers/MoverRemove.h"

#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverRemove, Mover, makeRegisteredObject<MoverRemove>)

void MoverRemove::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverRemove::update(double, double) {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // The owner's removal reaches the clients as its deletion.
  if (OxaBase* owner = getOwner()) owner->bDeleted = true;
}
