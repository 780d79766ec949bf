/*
 * Runs the chick's replication step, then overrides the points it set.
 */
#include "game/enemies/ChickAlt.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ChickAlt, Chick, makeRegisteredObject<ChickAlt>)

ChickAlt::ChickAlt() { bCountsInStatistics = false; }

void ChickAlt::netPostReplicate() {
  Chick::netPostReplicate();
  basePoints = 1;
}
