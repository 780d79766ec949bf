#include "engine/core/Oxa.h"

OXA_IMPLEMENT_ROOT_CLASS(Oxa, nullptr)

Oxa* oxa = nullptr;

Oxa::Oxa() { oxa = this; }

Oxa::~Oxa() {
  // Objects that outlive the engine must not later unlink themselves from a list that is gone.
  while (BasicLink* entry = liveObjects.firstChild) BasicLink::remove(entry, &liveObjects);
  if (oxa == this) oxa = nullptr;
}
