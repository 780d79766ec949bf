/*
 * Lays out concentric arcs below a point above the field and fills each with chickens that fly in
 * from the side and settle on it. arcOf holds the geometry, and both chickenCount and
 * local_createWave go through it, so the count matches what is spawned for the same height. Each
 * arc becomes a shared path, and each chicken gets a start place and one mover tied to its share
 * of that path. All the chickens wait in a single timed queue, arc by arc.
 */
#include "game/waves/WaveViruvorRings.h"

#include <cmath>
#include <numbers>

#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameController.h"
#include "game/waves/WaveMessage.h"
#include "game/waves/WaveScript.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

using wavescript::announce;
using wavescript::registered;

OXA_IMPLEMENT_HIDDEN_CLASS(WaveViruvorRings, Wave, makeRegisteredObject<WaveViruvorRings>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_WAVE_MESSAGE(WaveViruvorRingsStartWaveRPC, WaveViruvorRings, local_startWave)
OXA_WAVE_MESSAGE(WaveViruvorRingsCreateWaveRPC, WaveViruvorRings, local_createWave)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float UPRIGHT = 1.5707964f;
constexpr int32_t FACING_BANK = 1;
constexpr int32_t BLEND_EASE = 3;
constexpr float BLEND_RATE = 0.25f;  // four seconds into place
}  // namespace

WaveViruvorRings::WaveViruvorRings() { titleText = tid::WAVEVIRUVORRINGS; }

// Its second use (variant 1) plays zoomed out, on a field half as large again.
void WaveViruvorRings::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

// The arcs are centred on angle 3*PI/2, straight down from their common centre, and alternate in
// direction with k. For k = 0 and a height of 800 the radius is 500 and the width PI/2, which
// makes the length about 785 and the handle about 105.
WaveViruvorRings::Arc WaveViruvorRings::arcOf(int k, float height) {
  Arc arc{};
  arc.direction = k % 2 == 0 ? 1.0f : -1.0f;
  arc.radius = 0.625f * height + 70.0f * float(k);
  arc.width = PI / 2.0f + (PI / 8.0f) * std::sin(PI * float(k) / 5.0f);
  const float from = 3.0f * PI / 2.0f - arc.width / 2.0f;
  const float to = 3.0f * PI / 2.0f + arc.width / 2.0f;
  const float span = to - from;
  arc.length = (span / (2.0f * PI)) * (2.0f * PI * arc.radius);
  arc.handle = (arc.length / 3.0f) / 2.5f;
  // The cast drops the fraction, so the chickens never stand closer than CHICKEN_SPACING along the
  // arc.
  arc.chickens = static_cast<int>(arc.length / CHICKEN_SPACING);
  return arc;
}

int WaveViruvorRings::chickenCount(float height) {
  int n = 0;
  for (int k = 0; k < ARCS; ++k) n += arcOf(k, height).chickens;
  return n;
}

void WaveViruvorRings::local_createWave() {
  GameController* gc = controller();
  if (!gc) return;
  auto* queue = registered<EnemyGroupTimedQueue>();
  // No first delay and equal interval bounds give a steady release, one chicken every 0.05 s or
  // twenty a second.
  EnemyGroupTimedQueue::construct(queue, 0.0, 0.05, 0.05);
  announce(queue);
  OxaBase::netAddChild(gc->enemyLayer, queue);

  // The height decides how many chickens are registered, so the peers must see the same bounds
  // here or their ids drift apart.
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  for (int k = 0; k < ARCS; ++k) {
    const Arc arc = arcOf(k, height);
    // These ends repeat the formula inside arcOf; change both together, or the points no longer
    // fit the length and handle.
    const float from = 3.0f * PI / 2.0f - arc.width / 2.0f;
    const float to = 3.0f * PI / 2.0f + arc.width / 2.0f;
    auto* path = registered<NetBezierPath>();
    NetBezierPath::setup(path, 0, 0.1f, 0.0f);
    announce(path);
    OxaBase::netAddChild(gc->lowerEnemyLayer, path);
    NetBezierPath::setLooping(path, true);
    for (int j = 0; j < ARC_POINTS; ++j) {
      // Both ends of the arc get a point, which needs ARC_POINTS to be at least 2.
      const float u = float(j) / float(ARC_POINTS - 1);
      const float phi = arc.direction > 0.0f ? from + (to - from) * u : to + u * (from - to);
      // The tangent is a quarter turn from the radius, on the side of travel: at the lowest point
      // it aims right for even arcs and left for odd ones.
      const float along = phi + arc.direction * PI / 2.0f;
      NetBezierPath::addPoint(path, arc.radius * std::cos(phi), height + arc.radius * std::sin(phi),
                              arc.handle * std::cos(along), arc.handle * std::sin(along));
    }
    for (int m = 0; m < arc.chickens; ++m) {
      auto* chicken = registered<Viruvor>();
      Viruvor::construct(chicken);
      announce(chicken);
      EnemyGroupTimedQueue::addMember(queue, chicken);
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, 8 * k);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setFacingMode(sequence, FACING_BANK);
      // Even arcs run from left to right and their chickens start at the left edge, odd ones the
      // reverse. The start height lies a quarter of the field above the top edge, out of sight.
      MoverSequence::placeAt(sequence, Vector3(-arc.direction * width / 2.0f, 0.75f * height, 0.0f), UPRIGHT, nullptr);
      auto* place = registered<MoverNetPathPoint>();
      // Shares run from 0 up to but not including 1: four chickens get 0, 0.25, 0.5 and 0.75.
      MoverNetPathPoint::setParams(place, path, float(m) / float(arc.chickens));
      announce(place);
      Mover::setBlendIn(place, BLEND_EASE, BLEND_RATE);
      MoverSequence::addMover(sequence, place);
    }
  }
}
