/*
 * Scripts the whole wave in one call, after which a timed queue decides when each UFO is let go.
 * drawFlight turns random draws into a speed, a start and a turning point, and local_createWave
 * strings these into the UFO's mover sequence as placement, glide in, attack, glide back and
 * removal. The draws come from the net role's generator, so their number and order must match on
 * every peer.
 */
#include "game/waves/ufos/WaveUfoIntroduction.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapperIntro.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveUfoIntroduction, Wave, makeRegisteredObject<WaveUfoIntroduction>)
// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveUfoIntroductionCreateWaveRPC, &WaveUfoIntroduction::local_createWave, CallKind::Replicated)

namespace {
// The saucer stays level whatever its heading.
constexpr int32_t FACING_FIXED = 0;
}  // namespace

WaveUfoIntroduction::WaveUfoIntroduction() {
  titleText = tid::WAVEUFOINTRODUCTION;
  bKillBonus = true;
}

WaveUfoIntroduction::Flight WaveUfoIntroduction::drawFlight(NetRandom& random, float hw, float hh) {
  const float speed = SPEED_MIN + random.getF(SPEED_RANGE);
  const auto side = float(2 * int32_t(random.getI(2)) - 1);
  // Heights run from -0.25 hh up to 0.8 hh, which keeps the flights out of the lower field.
  const float y = -0.25f * hh + random.getF(1.05f * hh);
  const float x = -0.25f * hw + random.getF(hw);
  // Start and turn mirror together: with hw 400 and x 200, side +1 flies from -440 to 200 and side
  // -1 from 440 to -200.
  return {speed, Vector3(-side * OUTSIDE * hw, y, 0.0f), Vector3(side * x, y, 0.0f)};
}

void WaveUfoIntroduction::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  GameField::davePlayerSay(tid::BUBBLEVIRUVORPROGRESS, "", 0.0);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, FIRST_RELEASE, RELEASE_MIN, RELEASE_MAX);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  for (int k = 0; k < UFOS; ++k) {
    // A UFO's construction draws nothing shared, so its four draws may all come first.
    const Flight flight = drawFlight(random, hw, hh);
    auto* ufo = spawn<UfoZapperIntro>(nullptr, [](UfoZapperIntro* u) { UfoZapper::construct(u); });
    EnemyGroupTimedQueue::addMember(queue, ufo);
    MoverSequence* sequence = ufo->getMoverSequence();
    MoverSequence::setFacingMode(sequence, FACING_FIXED);
    MoverSequence::placeAt(sequence, flight.start, 0.0f, nullptr);
    wavescript::glideTo(sequence, flight.speed, flight.turn.x, flight.turn.y, EASE_OUT);
    wavescript::attackFor(sequence, ZAP, HOLD_SECONDS);
    // Back at 1.1 half widths the UFO is outside the field, so the removal queued next happens out
    // of view.
    wavescript::glideTo(sequence, flight.speed, flight.start.x, flight.start.y, EASE_IN);
    wavescript::removal(sequence);
  }
}
