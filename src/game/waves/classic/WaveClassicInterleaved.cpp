/*
 * Builds the whole wave in one pass: for each row it lays a closed oval path, spawns two groups of
 * enemies and queues their complete movement up front. local_createWave takes its geometry from
 * rowMiddle, trackPoints and startX and its path fractions from placeOf. The order of the movers
 * matters: the start position and the entry come first because the loop mode plays them once, and
 * the four movers behind them repeat. The variant changes only what the second group is made of.
 */
#include "game/waves/classic/WaveClassicInterleaved.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierF.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicInterleaved, Wave, makeRegisteredObject<WaveClassicInterleaved>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassicInterleavedCreateWaveRPC, &WaveClassicInterleaved::local_createWave, CallKind::Replicated)

namespace {
constexpr float UPRIGHT = 1.5707964f;
// The barriers lie along the track: their roll is the heading turned back a quarter.
constexpr float BARRIER_SCALE = 0.8f;
// In radians: on the upper straight, where the heading is pi, the roll comes to pi / 2.
constexpr float BARRIER_ANGLE_OFFSET = -1.5707964f;
// The armoured ones wear metal from frame 24 down; the striped ones count down from frame 0.
constexpr int32_t METAL_FIRST_FRAME = 24;

// One trip along the track from one place to another, eased, cut after the trip's time.
MoverAlongNetPath* trip(NetBezierPath* track, float from, float to) {
  // The mover comes back unqueued and without a lifetime; the caller sets that before adding it.
  return spawn<MoverAlongNetPath>(nullptr, [&](MoverAlongNetPath* o) {
    MoverAlongNetPath::setParams(o, track, from, to, WaveClassicInterleaved::TRIP_EASING,
                                 WaveClassicInterleaved::TRIP_RATE);
  });
}
}  // namespace

WaveClassicInterleaved::WaveClassicInterleaved() {
  titleText = tid::WAVECLASSICINTERLEAVED;
  bKillBonus = true;
}

float WaveClassicInterleaved::rowMiddle(int r) { return 220.0f - (float(r) / 2.0f) * 270.0f; }

void WaveClassicInterleaved::trackPoints(int r, Point out[4]) {
  const float y = rowMiddle(r);
  // Leftward along the upper straight, down the left turn, rightward along the lower one.
  out[0] = {Vector3(HALF_STRAIGHT, y + HALF_HEIGHT, 0.0f), Vector3(-TURN_HANDLE, 0.0f, 0.0f)};
  // Both inner control points of the left turn lie at x = -375, so its middle reaches (2 * -250 +
  // 6 * -375) / 8 = -343.75.
  out[1] = {Vector3(-HALF_STRAIGHT, y + HALF_HEIGHT, 0.0f), Vector3(-TURN_HANDLE, 0.0f, 0.0f)};
  out[2] = {Vector3(-HALF_STRAIGHT, y - HALF_HEIGHT, 0.0f), Vector3(TURN_HANDLE, 0.0f, 0.0f)};
  out[3] = {Vector3(HALF_STRAIGHT, y - HALF_HEIGHT, 0.0f), Vector3(TURN_HANDLE, 0.0f, 0.0f)};
}

float WaveClassicInterleaved::startX(int s, int k, float width) {
  // The groups fill the same line from opposite ends: at width 700, k = 1 gives -250 for group 0
  // and 250 for group 1. Member k of one group therefore shares its start with member 7 - k of the
  // other.
  const float sign = s == 0 ? 1.0f : -1.0f;
  return -sign * width / 2.0f + sign * width * (float(k) / float(PER_GROUP - 1));
}

void WaveClassicInterleaved::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  for (int r = 0; r < ROWS; ++r) {
    NetBezierPath* track = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
    Point points[4];
    trackPoints(r, points);
    for (const Point& p : points) NetBezierPath::addPoint(track, p.at.x, p.at.y, p.handle.x, p.handle.y);
    // Closing adds the right turn from the last point back to the first; trips that run past 1
    // need it.
    NetBezierPath::close(track);

    for (int s = 0; s < 2; ++s) {
      for (int k = 0; k < PER_GROUP; ++k) {
        Enemy* enemy = nullptr;
        if (s == 0) {
          auto* chicken = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
          // Members 0 to 7 get frames 24 down to 17.
          Viruvor::setSkinStyle(chicken, Viruvor::SKIN_METAL, METAL_FIRST_FRAME - k);
          Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
          MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
          enemy = chicken;
        } else if (variant == 0) {
          auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
          Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, -k);
          Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
          MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
          enemy = chicken;
        } else {
          // Every later form: optional barriers, rolled along the track by their heading.
          auto* barrier = spawn<BarrierF>(nullptr, [](BarrierF* o) {
            BarrierF::construct(o, nullptr, 1.0f, BARRIER_SCALE, 0.0f, BARRIER_ANGLE_OFFSET);
          });
          Enemy::setOptional(barrier);
          enemy = barrier;
        }
        // The branches spawn without a parent, so this one call attaches whichever enemy was made.
        OxaBase::netAddChild(gc->enemyLayer, enemy);
        MoverSequence* sequence = enemy->getMoverSequence();
        MoverSequence::setLoopMode(sequence, LOOP_AFTER_ENTRY);
        const EdgeRect field = gc->getPlayfieldBounds();
        const float w = field.right - field.left;
        const float h = field.top - field.bottom;
        MoverSequence::placeAt(sequence, Vector3(startX(s, k, w), START_HEIGHT * h / 2.0f, 0.0f), UPRIGHT, nullptr);

        const float a = placeOf(s, k);
        // Ends at a + 1, the same spot as a on the closed track, so the first repeated trip starts
        // without a jump. For s = 0, k = 2 the entry runs from 0.6 to 1.1 and the next trip from
        // 0.1 to 0.6.
        MoverAlongNetPath* entry = trip(track, a + GROUP_OFFSET, a + 1.0f);
        Mover::setBlendIn(entry, ENTRY_BLEND, ENTRY_BLEND_RATE);
        Mover::setLifetime(entry, TRIP_SECONDS);
        MoverSequence::addMover(sequence, entry);
        wavescript::waitFor(sequence, REST_SECONDS);
        MoverAlongNetPath* first = trip(track, a, a + GROUP_OFFSET);
        Mover::setLifetime(first, TRIP_SECONDS);
        MoverSequence::addMover(sequence, first);
        wavescript::waitFor(sequence, REST_SECONDS);
        // Completes the lap, so the repeat from the first rest is seamless: 1 + 4 + 1 + 4 = 10 s a
        // lap. Both groups use the same times, which keeps them half a track apart.
        MoverAlongNetPath* second = trip(track, a + GROUP_OFFSET, a + 1.0f);
        Mover::setLifetime(second, TRIP_SECONDS);
        MoverSequence::addMover(sequence, second);
      }
    }
  }
}
