#include "game/waves/unlisted/WaveUnlisted4.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveUnlisted4, Wave, makeRegisteredObject<WaveUnlisted4>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveUnlisted4StartWaveRPC, &WaveUnlisted4::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveUnlisted4CreateWaveRPC, &WaveUnlisted4::local_createWave, CallKind::Replicated)

Vector3 WaveUnlisted4::entryStartOf(int c, int r, float hh) {
  return Vector3(2.0f * columnX(c), 1.15f * hh + rowY(r), 0.0f);
}

// The controller applies the zoom right after the start: the block is laid out for the plain field.
void WaveUnlisted4::local_startWave() {
  Wave::local_startWave();
  zoom = 1.0f;
}

// The master first, then each column's anchor before its four chickens: children tick in the
// order they were added, so what a chicken is placed by has moved before it in every frame.
// Column by column, top row first: the chickens' own draws follow this order on every peer.
void WaveUnlisted4::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hh = (field.top - field.bottom) / 2.0f;

  EnemyAnchor* master = wavescript::anchor(gc);
  MoverSequence* masterSequence = master->getMoverSequence();
  MoverSequence::setFacingMode(masterSequence, MASTER_FACING);
  MoverSequence::setLoopMode(masterSequence, LOOP_EVERY_MOVER);
  auto* sway = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SWAY_RATE, true); });
  MoverPath::addPoint(sway, SWAY_REACH, 0.0f, 0.0f, -SWAY_REACH);
  MoverPath::addPoint(sway, -SWAY_REACH, 0.0f, 0.0f, -SWAY_REACH);
  MoverPath::closePath(sway);
  MoverSequence::addMover(masterSequence, sway);

  for (int c = 0; c < COLUMNS; ++c) {
    EnemyAnchor* column = wavescript::anchor(gc);
    MoverSequence::setFacingMode(column->getMoverSequence(), MoverSequence::FACING_HEADING);
    MoverSequence::placeAt(column->getMoverSequence(), Vector3(columnX(c), 0.0f, 0.0f), 0.0f, master);
    for (int r = 0; r < ROWS; ++r) {
      Viruvor* chicken =
          wavescript::chicken(gc->enemyLayer, Viruvor::SKIN_STRIPES, skinFrameOf(c, r), Viruvor::EYES_ON_PLAYER);
      MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
      const Vector3 start = entryStartOf(c, r, hh);
      auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
      MoverPath::addPoint(entry, start.x, start.y, 0.0f, -ENTRY_HANDLE);
      MoverPath::addPoint(entry, 0.0f, rowY(r), 0.0f, ENTRY_HANDLE);
      Mover::setParent(entry, column);
      MoverSequence::addMover(chicken->getMoverSequence(), entry);
    }
  }
}
