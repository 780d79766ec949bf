/*
 * Creates all UFOs up front, each with its complete flight already queued in its mover sequence,
 * and lets a timed queue release them. The random draws come in two steps, speed and side before
 * the UFO is constructed and the hovering point after it, with a Flight carrying the first results
 * into the second. The generator is shared, so that order is part of the wave's outcome.
 */
#include "game/waves/ufos/WaveShootAndScoot.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoBeamer.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveShootAndScoot, Wave, makeRegisteredObject<WaveShootAndScoot>)
// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveShootAndScootStartWaveRPC, &WaveShootAndScoot::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveShootAndScootCreateWaveRPC, &WaveShootAndScoot::local_createWave, CallKind::Replicated)

namespace {
// The saucer stays level whatever its heading.
constexpr int32_t FACING_FIXED = 0;
}  // namespace

WaveShootAndScoot::WaveShootAndScoot() {
  titleText = tid::WAVESHOOTANDSCOOT;
  bKillBonus = true;
}

void WaveShootAndScoot::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

WaveShootAndScoot::Flight WaveShootAndScoot::drawApproach(NetRandom& random) {
  Flight flight;
  flight.speed = random.getF(SPEED_RANGE) + SPEED_MIN;
  // Maps a draw of 0 or 1 to -1 or +1. The cast comes before the subtraction because an unsigned 0
  // - 1 would wrap to a huge value.
  flight.side = float(2 * int32_t(random.getI(2)) - 1);
  return flight;
}

// Needs flight.side already set by drawApproach. With hw = 600 and side +1 the UFO starts at x =
// -660 and hovers in [-420, 120); side -1 mirrors both. Start and hover share y, so the flight is
// level.
void WaveShootAndScoot::drawHover(NetRandom& random, Flight& flight, float hw, float hh) {
  const float y = random.getF(HOVER_HEIGHTS * hh) + HOVER_LOW * hh;
  const float x = flight.side * (random.getF(HOVER_SPAN * hw) + HOVER_NEAR * hw);
  flight.start = Vector3(-OUTSIDE * hw * flight.side, y, 0.0f);
  flight.hover = Vector3(x, y, 0.0f);
}

void WaveShootAndScoot::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const double interval = intervalOf(variant);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, FIRST_RELEASE, interval, interval);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  for (int n = 0; n < ufosOf(variant); ++n) {
    Flight flight = drawApproach(random);
    auto* ufo = spawn<UfoBeamer>(nullptr, [](UfoBeamer* u) { UfoBeamer::construct(u); });
    EnemyGroupTimedQueue::addMember(queue, ufo);
    MoverSequence* sequence = ufo->getMoverSequence();
    MoverSequence::setFacingMode(sequence, FACING_FIXED);
    drawHover(random, flight, hw, hh);
    MoverSequence::placeAt(sequence, flight.start, 0.0f, nullptr);
    // The sequence plays in the order added: in, warn, fire, out, remove. The way out reuses the
    // start point and speed, so removal happens outside the field.
    wavescript::glideTo(sequence, flight.speed, flight.hover.x, flight.hover.y, EASE_OUT);
    wavescript::attackFor(sequence, UfoBeamer::ATTACK_WARN, WARN_SECONDS);
    wavescript::attackFor(sequence, UfoBeamer::ATTACK_FIRE, FIRE_SECONDS);
    wavescript::glideTo(sequence, flight.speed, flight.start.x, flight.start.y, EASE_IN);
    wavescript::removal(sequence);
  }
}
