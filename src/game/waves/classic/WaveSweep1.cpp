#include "game/waves/classic/WaveSweep1.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSweep1, Wave, makeRegisteredObject<WaveSweep1>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSweep1StartWaveRPC, &WaveSweep1::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSweep1CreateWaveRPC, &WaveSweep1::local_createWave, CallKind::Replicated)

WaveSweep1::WaveSweep1() { titleText = tid::WAVESWEEP1; }

// Its second use plays zoomed out; the safe-zone ring at the centre in both.
void WaveSweep1::local_startWave() { WaveStarts::startWaveWithWarningStripZoomVariant1(this); }

WaveSweep1::Level WaveSweep1::levelOf(int k, float hh) {
  Level l{};
  l.side = k < LEVELS / 2 ? -1.0f : 1.0f;
  // The lower side takes the even steps of sevenths, the upper side the odd ones.
  const float f = float(k) / 7.0f;
  l.g = f + f;
  if (k >= LEVELS / 2) l.g -= 1.0f;
  l.end = l.side * (0.05f * hh + l.g * (0.5f * hh - 0.05f * hh));
  l.middle = l.side * (0.4f * hh + l.g * (0.9f * hh - 0.4f * hh));
  return l;
}

void WaveSweep1::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The bounds carry the start's zoom already.
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;

  NetBezierPath* crossing[LEVELS];
  NetBezierPath* rising[LEVELS];
  for (int k = 0; k < LEVELS; ++k) {
    const Level l = levelOf(k, hh);
    // Left to right, a tenth of the half-width beyond either edge, bulging away from the middle.
    crossing[k] = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
    NetBezierPath::addPoint(crossing[k], -(hw * 1.1f), l.end, hw * 0.5f, 0.0f);
    NetBezierPath::addPoint(crossing[k], 0.0f, l.middle, hw * 0.25f, 0.0f);
    NetBezierPath::addPoint(crossing[k], hw * 1.1f, l.end, hw * 0.5f, 0.0f);
    // The same arc turned upright, bottom to top: its offsets stay fractions of the half-height.
    rising[k] = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
    NetBezierPath::addPoint(rising[k], l.end, -1.15f * hh, 0.0f, 0.5f * hh);
    NetBezierPath::addPoint(rising[k], l.middle, 0.0f, 0.0f, 0.25f * hh);
    NetBezierPath::addPoint(rising[k], l.end, 1.15f * hh, 0.0f, 0.5f * hh);
  }

  const float rate = sweepRateOf(variant);
  for (int q = 0; q < LEVELS; ++q) {
    EnemyGroupTimedQueue* queue =
        wavescript::timedQueue(gc->enemyLayer, double(q) * QUEUE_STAGGER, RELEASE_INTERVAL, RELEASE_INTERVAL);
    const int m = q % (LEVELS / 2);
    const int p = partnerOf(q);
    for (int j = 0; j < CHICKENS_PER_QUEUE; ++j) {
      Viruvor* chicken = nullptr;
      if (variant == 0)
        chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      else
        chicken = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      if (variant == 0)
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, 2 * m);
      else
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_METAL, 2 * m + 24);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      EnemyGroupTimedQueue::addMember(queue, chicken);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setLoopMode(sequence, 1);
      // Its own arcs forwards, then its partner's backwards (facing its way of travel), each
      // followed by a second's wait where the sweep ended, beyond the edge.
      wavescript::alongPath(sequence, crossing[q], 0.0f, 1.0f, 0, rate);
      wavescript::waitFor(sequence, EDGE_WAIT);
      wavescript::alongPath(sequence, rising[q], 0.0f, 1.0f, 0, rate);
      wavescript::waitFor(sequence, EDGE_WAIT);
      for (NetBezierPath* back : {crossing[p], rising[p]}) {
        auto* sweep = spawn<MoverAlongNetPath>(nullptr, [&](MoverAlongNetPath* o) {
          MoverAlongNetPath::setParams(o, back, 1.0f, 0.0f, 0, rate);
        });
        MoverAlongNetPath::setReversed(sweep, true);
        MoverSequence::addMover(sequence, sweep);
        wavescript::waitFor(sequence, EDGE_WAIT);
      }
    }
  }
}
