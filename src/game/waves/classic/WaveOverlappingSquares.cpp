#include "game/waves/classic/WaveOverlappingSquares.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveOverlappingSquares, Wave, makeRegisteredObject<WaveOverlappingSquares>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveOverlappingSquaresStartWaveRPC, &WaveOverlappingSquares::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveOverlappingSquaresCreateWaveRPC, &WaveOverlappingSquares::local_createWave, CallKind::Replicated)

namespace {
constexpr float UPRIGHT = 1.5707964f;
// Path style 2: straight sides, the heading turning round the corners.
constexpr int32_t STRAIGHT_SIDES = 2;

// From above the top edge onto its point of the loop, then round with it for good.
void swoopOnto(Enemy* rider, float entryX, float aboveTop, NetBezierPath* loop, float at) {
  MoverSequence* sequence = rider->getMoverSequence();
  MoverSequence::placeAt(sequence, Vector3(entryX, aboveTop, 0.0f), UPRIGHT, nullptr);
  auto* ride = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, loop, at); });
  Mover::setBlendIn(ride, WaveOverlappingSquares::ENTRY_BLEND_STYLE, WaveOverlappingSquares::ENTRY_BLEND_RATE);
  MoverSequence::addMover(sequence, ride);
}
}  // namespace

WaveOverlappingSquares::WaveOverlappingSquares() { titleText = tid::WAVEOVERLAPPINGSQUARES; }

void WaveOverlappingSquares::local_startWave() { WaveStarts::startWaveZoomed(this); }

Vector3 WaveOverlappingSquares::firstCentre(int i, int j) {
  return {float(i) / 4.0f * 500.0f - 250.0f, 350.0f - float(j) / 4.0f * 500.0f, 0.0f};
}

// The thirds are rounded before they are spread, so the middle centres are not exact.
Vector3 WaveOverlappingSquares::secondCentre(int u, int v) {
  const float a = float(u) / 3.0f, b = float(v) / 3.0f;
  return {a * 376.0f - 188.0f, 288.0f - b * 376.0f, 0.0f};
}

// Every side alike (each corner's point and handle are the last one's turned a quarter), so
// equal steps along the loop are equal distances.
NetBezierPath* WaveOverlappingSquares::makeSquareLoop(OxaBase* layer, const Vector3& centre, float scrollRate) {
  auto* loop = spawn<NetBezierPath>(
      nullptr, [&](NetBezierPath* o) { NetBezierPath::setup(o, STRAIGHT_SIDES, scrollRate, 0.0f); });
  const float x = centre.x, y = centre.y, s = HALF_SIDE, d = HALF_SIDE / 2.0f;
  NetBezierPath::addPoint(loop, x + s, y + s, -d, d);
  NetBezierPath::addPoint(loop, x - s, y + s, -d, -d);
  NetBezierPath::addPoint(loop, x - s, y - s, d, -d);
  NetBezierPath::addPoint(loop, x + s, y - s, d, d);
  NetBezierPath::close(loop);
  OxaBase::netAddChild(layer, loop);
  return loop;
}

// Loop by loop, column by column, riders in order: the constructions' draws from the
// replicated generator follow this order on every peer.
void WaveOverlappingSquares::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float aboveTop = float(1.15 * ((field.top - field.bottom) * 0.5));

  for (int i = 0; i < FIRST_GRID; ++i) {
    for (int j = 0; j < FIRST_GRID; ++j) {
      const Vector3 centre = firstCentre(i, j);
      NetBezierPath* loop = makeSquareLoop(gc->lowerEnemyLayer, centre, TURN_RATE);
      for (int k = 0; k < RIDERS; ++k) {
        Enemy* rider = nullptr;
        if (isAstronautLoop(i, j))
          rider = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
        else
          rider = wavescript::chick(nullptr);
        MoverSequence::setFacingMode(rider->getMoverSequence(), MoverSequence::FACING_BANK);
        OxaBase::netAddChild(gc->enemyLayer, rider);
        swoopOnto(rider, firstEntryX(centre), aboveTop, loop, firstSlot(k));
      }
    }
  }

  for (int u = 0; u < SECOND_GRID; ++u) {
    for (int v = 0; v < SECOND_GRID; ++v) {
      const Vector3 centre = secondCentre(u, v);
      NetBezierPath* loop = makeSquareLoop(gc->lowerEnemyLayer, centre, -TURN_RATE);
      for (int c = 0; c < RIDERS; ++c) {
        Viruvor* chicken =
            wavescript::chicken(gc->enemyLayer, Viruvor::SKIN_STRIPES, chickenFrame(c), Viruvor::EYES_ON_PLAYER);
        MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
        swoopOnto(chicken, secondEntryX(centre), aboveTop, loop, secondSlot(c));
      }
    }
  }
}
