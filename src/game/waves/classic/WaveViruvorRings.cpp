/*
 * Lays six arcs as looping paths and feeds the chickens of all of them through a single timed
 * queue. arcOf derives an arc's geometry and chicken count from the field height alone;
 * local_createWave turns that into path points, and chickenCount sums the same figures, so the
 * total agrees with what is built. Each chicken gets a start beside the arc's first end and one
 * mover that eases it onto its share of the path.
 */
#include "game/waves/classic/WaveViruvorRings.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveViruvorRings, Wave, makeRegisteredObject<WaveViruvorRings>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveViruvorRingsStartWaveRPC, &WaveViruvorRings::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveViruvorRingsCreateWaveRPC, &WaveViruvorRings::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float UPRIGHT = 1.5707964f;
constexpr int32_t BLEND_EASE = 3;
constexpr float BLEND_RATE = 0.25f;  // four seconds into place
}  // namespace

WaveViruvorRings::WaveViruvorRings() { titleText = tid::WAVEVIRUVORRINGS; }

// Its second use (variant 1) plays zoomed out, on a field half as large again.
void WaveViruvorRings::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

// For k = 0 and a height of 800 the radius is 500 and the width pi / 2, which gives a length of
// about 785, a handle of about 105 and 7 chickens. The count is cut down to a whole number, so
// their real spacing is about 112, not 100.
WaveViruvorRings::Arc WaveViruvorRings::arcOf(int k, float height) {
  Arc arc{};
  arc.direction = k % 2 == 0 ? 1.0f : -1.0f;
  arc.radius = 0.625f * height + 70.0f * float(k);
  arc.width = PI / 2.0f + (PI / 8.0f) * std::sin(PI * float(k) / 5.0f);
  // 3 pi / 2 points straight down from the circle's centre, so the arc hangs evenly about the
  // middle.
  const float from = 3.0f * PI / 2.0f - arc.width / 2.0f;
  const float to = 3.0f * PI / 2.0f + arc.width / 2.0f;
  const float span = to - from;
  arc.length = (span / (2.0f * PI)) * (2.0f * PI * arc.radius);
  // The 3 is the number of segments between the four path points; it has to follow ARC_POINTS if
  // that changes.
  arc.handle = (arc.length / 3.0f) / 2.5f;
  arc.chickens = static_cast<int>(arc.length / CHICKEN_SPACING);
  return arc;
}

int WaveViruvorRings::chickenCount(float height) {
  int n = 0;
  // A height of 800 gives 7 + 10 + 12 + 13 + 14 + 13 = 69.
  for (int k = 0; k < ARCS; ++k) n += arcOf(k, height).chickens;
  return n;
}

void WaveViruvorRings::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  auto* queue = spawn<EnemyGroupTimedQueue>(
      gc->enemyLayer, [&](EnemyGroupTimedQueue* o) { EnemyGroupTimedQueue::construct(o, 0.0, 0.05, 0.05); });

  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  for (int k = 0; k < ARCS; ++k) {
    const Arc arc = arcOf(k, height);
    // The same ends as in arcOf; if they differed, the length and the handle would no longer fit
    // the path.
    const float from = 3.0f * PI / 2.0f - arc.width / 2.0f;
    const float to = 3.0f * PI / 2.0f + arc.width / 2.0f;
    auto* path =
        spawn<NetBezierPath>(gc->lowerEnemyLayer, [&](NetBezierPath* o) { NetBezierPath::setup(o, 0, 0.1f, 0.0f); });
    NetBezierPath::setLooping(path, true);
    for (int j = 0; j < ARC_POINTS; ++j) {
      const float u = float(j) / float(ARC_POINTS - 1);
      // An even arc is walked from its left end, an odd one from its right.
      const float phi = arc.direction > 0.0f ? from + (to - from) * u : to + u * (from - to);
      // A quarter turn from the radius is the tangent; the sign keeps the handles pointing the way
      // the path runs. At the lowest point of an even arc this is 2 pi, straight to the right.
      const float along = phi + arc.direction * PI / 2.0f;
      NetBezierPath::addPoint(path, arc.radius * std::cos(phi), height + arc.radius * std::sin(phi),
                              arc.handle * std::cos(along), arc.handle * std::sin(along));
    }
    for (int m = 0; m < arc.chickens; ++m) {
      auto* chicken = spawn<Viruvor>(nullptr, [&](Viruvor* o) { Viruvor::construct(o); });
      EnemyGroupTimedQueue::addMember(queue, chicken);
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, 8 * k);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
      MoverSequence::placeAt(sequence, Vector3(-arc.direction * width / 2.0f, 0.75f * height, 0.0f), UPRIGHT, nullptr);
      auto* place = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* o) {
        // Dividing by the count, not the count less one, keeps the last share below 1, so on the
        // looping path it does not fall on the first chicken's place.
        MoverNetPathPoint::setParams(o, path, float(m) / float(arc.chickens));
      });
      Mover::setBlendIn(place, BLEND_EASE, BLEND_RATE);
      MoverSequence::addMover(sequence, place);
      // Variant 0 takes no draws from the shared generator here.
      if (variant == 1) {
        const float firstPop = netRole()->random.getF(BUBBLE_FIRST_POP_MOST);
        wavescript::bubble(gc->enemyLayer, chicken, chicken, nullptr, BUBBLE_RADIUS, firstPop, BUBBLE_SHOWN,
                           BUBBLE_POPPED);
      }
    }
  }
}
