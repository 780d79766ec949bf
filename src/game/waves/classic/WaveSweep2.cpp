#include "game/waves/classic/WaveSweep2.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSweep2, Wave, makeRegisteredObject<WaveSweep2>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSweep2StartWaveRPC, &WaveSweep2::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSweep2CreateWaveRPC, &WaveSweep2::local_createWave, CallKind::Replicated)

namespace {
// The saucers stay upright and only lean against their sideways movement.
constexpr int32_t FACING_UPRIGHT = 2;
}  // namespace

WaveSweep2::WaveSweep2() { titleText = tid::WAVESWEEP2; }

// Its second use plays zoomed out; the safe-zone ring at the centre in both.
void WaveSweep2::local_startWave() { WaveStarts::startWaveWithWarningStripZoomVariant1(this); }

WaveSweep2::LoopPoint WaveSweep2::loopPoint(int k, int i, float hw, float hh, float zoom, float d) {
  // The loops nest: the outermost (k = 0) spans the field, each next one a seventh further in.
  const float f = float(k) / 7.0f;
  const float narrow = zoom * (200.0f - 100.0f * f);
  const float wide = zoom * (100.0f + 100.0f * f);
  const float entryX = d * (-hw + f * (hw - -hw));
  switch (i) {
    case 0:  // above the top edge, heading down
      return {Vector3(entryX, ENTRY_HEIGHT * hh, 0.0f), Vector3(0.0f, -narrow, 0.0f)};
    case 1:  // down the first side
      return {Vector3(d * (0.5f * hw + f * (hw - 0.5f * hw)), 0.0f, 0.0f), Vector3(0.0f, -wide, 0.0f)};
    case 2:  // across the bottom on the centre line, toward the second side
      return {Vector3(0.0f, -hh + f * (-0.5f * hh - -hh), 0.0f), Vector3(-d * narrow, 0.0f, 0.0f)};
    case 3:  // up the second side
      return {Vector3(d * (-hw + f * (-0.5f * hw - -hw)), 0.0f, 0.0f), Vector3(0.0f, narrow, 0.0f)};
    default:  // back above the top edge where it came in, heading up
      return {Vector3(entryX, ENTRY_HEIGHT * hh, 0.0f), Vector3(0.0f, wide, 0.0f)};
  }
}

void WaveSweep2::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The bounds carry the start's zoom already; the handles, fixed lengths, take it from the wave.
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  const float d = directionOf(variant);

  NetBezierPath* loops[LOOPS];
  for (int k = 0; k < LOOPS; ++k) {
    loops[k] = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
    // Open: the last point repeats the first's place with a handle of its own.
    for (int i = 0; i < POINTS; ++i) {
      const LoopPoint p = loopPoint(k, i, hw, hh, zoom, d);
      NetBezierPath::addPoint(loops[k], p.at.x, p.at.y, p.handle.x, p.handle.y);
    }
  }

  const float rate = lapRateOf(variant);
  for (int q = 0; q < LOOPS; ++q) {
    EnemyGroupTimedQueue* queue =
        wavescript::timedQueue(gc->enemyLayer, double(q) * QUEUE_STAGGER, RELEASE_INTERVAL, RELEASE_INTERVAL);
    for (int j = 0; j < ENEMIES_PER_QUEUE; ++j) {
      Enemy* enemy = nullptr;
      if (variant == 0) {
        // Queues four apart share a colour.
        enemy = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, 2 * (q % 4), Viruvor::EYES_ON_PLAYER);
      } else if (isSaucer(variant, q, j)) {
        auto* ufo = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
        MoverSequence::setFacingMode(ufo->getMoverSequence(), FACING_UPRIGHT);
        enemy = ufo;
      } else {
        enemy = wavescript::chick(nullptr);
      }
      EnemyGroupTimedQueue::addMember(queue, enemy);
      MoverSequence* sequence = enemy->getMoverSequence();
      // One lap, begun again as it ends: out at the top, back in at the same place.
      MoverSequence::setLoopMode(sequence, 1);
      wavescript::alongPath(sequence, loops[q], 0.0f, 1.0f, 0, rate);
    }
  }
}
