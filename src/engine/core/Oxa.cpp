#include "engine/core/Oxa.h"

OXA_IMPLEMENT_ROOT_CLASS(Oxa, nullptr)

Oxa* oxa = nullptr;

Oxa::Oxa() { oxa = this; }

Oxa::~Oxa() {
  if (oxa == this) oxa = nullptr;
}
