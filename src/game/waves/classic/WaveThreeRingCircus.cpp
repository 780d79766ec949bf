#include "game/waves/classic/WaveThreeRingCircus.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/classic/WaveCircus.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveThreeRingCircus, Wave, makeRegisteredObject<WaveThreeRingCircus>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveThreeRingCircusStartWaveRPC, &WaveThreeRingCircus::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveThreeRingCircusCreateWaveRPC, &WaveThreeRingCircus::local_createWave, CallKind::Replicated)

WaveThreeRingCircus::WaveThreeRingCircus() {
  titleText = tid::WAVETHREERINGCIRCUS;
  bKillBonus = true;
}

float WaveThreeRingCircus::cornerAngle(int i) {
  return 2.0f * std::numbers::pi_v<float> * float(i) / float(RINGS) - std::numbers::pi_v<float> / 2.0f;
}

Vector3 WaveThreeRingCircus::corner(int i) {
  const float a = cornerAngle(i);
  return Vector3(CORNER_RADIUS * std::cos(a), CORNER_RADIUS * std::sin(a), 0.0f);
}

// The zoom is set before the ring is asked for, so the ring is measured at the wide zoom.
void WaveThreeRingCircus::local_startWave() {
  WaveStarts::startWaveZoomed(this);
  Wave::showWarningStrip(this, 0.0f, 0.0f, 0.0f, DANGER_ZONE_RADIUS * zoom, false);
}

// Rings in order (centre, barrier, carrier, astronaut), then the queue and its chickens: the
// astronauts' draws from the replicated generator and the chickens' follow this order on
// every peer. The script draws nothing of its own.
void WaveThreeRingCircus::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float height = field.top - field.bottom;

  NetBezierPath* outer = WaveCircus::makeCircularTrack(gc->lowerEnemyLayer, OUTER_RADIUS, 0, OUTER_RATE, 0.0f);
  NetBezierPath* inner = WaveCircus::makeCircularTrack(gc->lowerEnemyLayer, INNER_RADIUS, 0, INNER_RATE, 0.0f);

  EnemyAnchor* carriers[RINGS];
  for (int i = 0; i < RINGS; ++i) {
    const Vector3 at = corner(i);
    // A field's height above the centre line, beyond the top edge, then eased down.
    EnemyAnchor* centre = wavescript::anchor(gc);
    MoverSequence::placeAt(centre->getMoverSequence(), Vector3(at.x, height, 0.0f), 0.0f, nullptr);
    auto* settle = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, at.x, at.y, 0.0f); });
    Mover::setBlendIn(settle, CENTRE_BLEND, CENTRE_BLEND_RATE);
    MoverSequence::addMover(centre->getMoverSequence(), settle);

    auto* barrier = spawn<BarrierC>(
        gc->enemyLayer, [](BarrierC* o) { BarrierC::construct(o, nullptr, 1.0f, 1.0f, BARRIER_ARC, 0.0f); });
    Enemy::setOptional(barrier);
    MoverSequence::placeAt(barrier->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), cornerAngle(i), centre);

    // No lifetime: the carrier circles its centre for as long as the wave lasts.
    EnemyAnchor* carrier = wavescript::anchor(gc);
    MoverSequence::addMover(carrier->getMoverSequence(), WaveCircus::orbitStep(outer, carrierSlot(i), centre));
    carriers[i] = carrier;

    auto* astronaut = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
    MoverSequence::placeAt(astronaut->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, carrier);
    OxaBase::netAddChild(gc->enemyLayer, astronaut);
  }

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_BEAT, RELEASE_BEAT);
  const float dropY = float(double(DROP_HEIGHT) * double(height) / 2.0);
  for (int m = 0; m < CHICKENS; ++m) {
    Viruvor* chicken = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, m, Viruvor::EYES_ON_PLAYER);
    EnemyGroupTimedQueue::addMember(queue, chicken);
    MoverSequence* sequence = chicken->getMoverSequence();
    // Once the drop is behind it, each finished hop is queued again: carrier 0, 1, 2, 0, ...
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
    MoverSequence::placeAt(sequence, Vector3(0.0f, dropY, 0.0f), 0.0f, nullptr);
    for (EnemyAnchor* carrier : carriers) {
      MoverNetPathPoint* hop = WaveCircus::orbitStep(inner, chickenSlot(m), carrier);
      Mover::setBlendIn(hop, HOP_BLEND, HOP_BLEND_RATE);
      Mover::setLifetime(hop, HOP_SECONDS);
      MoverSequence::addMover(sequence, hop);
    }
  }
}
