/*
 * Sets basePoints after the base class's netPostReplicate, so nothing done there replaces the 1.
 */
#include "game/enemies/ViruvorAlt.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ViruvorAlt, ViruvorRicochet, makeRegisteredObject<ViruvorAlt>)

ViruvorAlt::ViruvorAlt() { bCountsInStatistics = false; }

void ViruvorAlt::netPostReplicate() {
  ViruvorRicochet::netPostReplicate();
  basePoints = 1;
}
