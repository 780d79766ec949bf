/*
 * Ticks its own mover sequence and takes over the resulting pose before the base tick runs.
 */
#include "game/enemies/EnemyAnchor.h"

#include "engine/core/Oxa.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyAnchor, Enemy, makeRegisteredObject<EnemyAnchor>)

EnemyAnchor::EnemyAnchor() {
  bCountsInStatistics = false;
  bPrimary = false;
  if (oxa && (oxa->debugLevel & 0x100)) color = 0xffff00ff;
}

void EnemyAnchor::tick(double t, double dt) {
  if (MoverSequence* sequence = getMoverSequence()) {
    sequence->tick(t, dt);
    position = sequence->position;
    // In facing mode 6 the anchor keeps its own rotation and follows only the position.
    if (sequence->facingMode != 6) rotation.z = sequence->rotation;
    updateXform();
  }
  Enemy::tick(t, dt);
}
