#include "game/waves/classic/WaveClassicWobble.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicWobble, Wave, makeRegisteredObject<WaveClassicWobble>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveClassicWobbleStartWaveRPC, &WaveClassicWobble::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveClassicWobbleCreateWaveRPC, &WaveClassicWobble::local_createWave, CallKind::Replicated)

WaveClassicWobble::WaveClassicWobble() { titleText = tid::WAVECLASSICWOBBLE; }

Vector3 WaveClassicWobble::slotOf(int i, int j) {
  return Vector3(250.0f - 500.0f * float(i) / float(COLUMNS - 1), 20.0f + 200.0f * float(j) / float(ROWS - 1), 0.0f);
}

double WaveClassicWobble::firstPopOf(int i, int j) { return FIRST_POP + FIRST_POP_STEP * double(i + j); }

int32_t WaveClassicWobble::bodyFrameOf(int32_t variant, int i, int j) { return i + j + (variant == 0 ? 24 : 8); }

// By the wave's own zoom, not the controller's: the ring stands where the wave means it
// whatever view the controller shows.
Vector3 WaveClassicWobble::safeZoneCentre() const {
  return Vector3(0.4f * float(GameField::LOGICAL_WIDTH) * zoom, -0.4f * float(GameField::LOGICAL_HEIGHT) * zoom,
                 0.0f);
}

void WaveClassicWobble::local_startWave() {
  Wave::local_startWave();
  const Vector3 centre = safeZoneCentre();
  Wave::showWarningStrip(this, centre.x, centre.y, centre.z, SAFE_ZONE_RADIUS, true);
}

void WaveClassicWobble::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  // Every slot's entry starts just beyond the left edge, on the slot's own row.
  const float entryX = -(width * 0.5f * 1.1f);

  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 slot = slotOf(i, j);

      auto* anchor = spawn<EnemyAnchor>(nullptr, [](EnemyAnchor* o) { Enemy::construct(o); });
      EnemyGroupTimedQueue::addMember(queue, anchor);
      MoverSequence::setFacingMode(anchor->getMoverSequence(), MoverSequence::FACING_BANK);
      // Out of the start heading right (the slot lies straight to its right), dipping below the
      // row and rising into the slot from half a field below it, gently at both ends; the
      // anchor then stays there, the path being its last mover.
      auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
      MoverPath::addPoint(entry, entryX, slot.y, 100.0f, 0.0f);
      MoverPath::addPoint(entry, slot.x, slot.y, 0.0f, height * 0.5f);
      MoverProgress::setEasing(entry, ENTRY_EASING);
      MoverSequence::addMover(anchor->getMoverSequence(), entry);

      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      EnemyGroupTimedQueue::addMember(queue, chicken);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, bodyFrameOf(variant, i, j));
      MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
      // The wobble begins at the chicken's own origin, which in the anchor's frame is the
      // anchor itself: the chicken circles its anchor wherever the anchor is.
      auto* wobble = spawn<MoverLissajous>(nullptr, [](MoverLissajous* o) {
        MoverLissajous::setParams(o, WOBBLE_RADIUS, WOBBLE_CYCLES_PER_SECOND, 0.0f, 0.0f);
      });
      Mover::setParent(wobble, anchor);
      MoverSequence::addMover(chicken->getMoverSequence(), wobble);
      // No member of the queue: in play, its timetable running, from the script on, whenever
      // its chicken is let out.
      if (variant == 1)
        wavescript::bubble(gc->enemyLayer, chicken, chicken, nullptr, BUBBLE_RADIUS, firstPopOf(i, j), BUBBLE_SHOWN,
                           BUBBLE_POPPED);
    }
  }
}
