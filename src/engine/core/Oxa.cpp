#include "engine/core/Oxa.h"

#include "engine/core/OxaBase.h"
#include "engine/core/OxaInput.h"

OXA_IMPLEMENT_ROOT_CLASS(Oxa, nullptr)

Oxa* oxa = nullptr;

Oxa::Oxa() { oxa = this; }

Oxa::~Oxa() {
  if (bStarted) shutdown();
  // Objects that outlive the engine must not later unlink themselves from a list that is gone.
  while (BasicLink* entry = liveObjects.firstChild) BasicLink::remove(entry, &liveObjects);
  if (oxa == this) oxa = nullptr;
}

double Oxa::getFrameDelta() const {
  double delta = timer.frameStart - timer.previousFrameStart;
  if (!bDebugLocked && pOxaInput) {
    if (pOxaInput->keyState[DIK_F11] & 0x80) delta *= 5.0;
    else if (pOxaInput->keyState[DIK_F10] & 0x80) delta /= 10.0;
  }
  return delta;
}
