#include "engine/core/Oxa.h"

Oxa* oxa = nullptr;

Oxa::Oxa() { oxa = this; }

Oxa::~Oxa() {
  if (oxa == this) oxa = nullptr;
}
