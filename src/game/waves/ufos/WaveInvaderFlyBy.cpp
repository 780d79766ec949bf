/*
 * Sets up all flights at once and leaves their release to a timed queue. A flight is a group whose
 * mover sequence carries the curve, while its invaders are merely placed in slots relative to that
 * group. The variant decides the subtitle and how many slots are filled; filling them draws
 * nothing here, so speed, start and end come from the shared generator in the same way for any
 * flight size.
 */
#include "game/waves/ufos/WaveInvaderFlyBy.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveInvaderFlyBy, Wave, makeRegisteredObject<WaveInvaderFlyBy>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveInvaderFlyByStartWaveRPC, &WaveInvaderFlyBy::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveInvaderFlyByCreateWaveRPC, &WaveInvaderFlyBy::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t FACING_NONE = 0;
}  // namespace

WaveInvaderFlyBy::WaveInvaderFlyBy() {
  titleText = tid::WAVEINVADERFLYBY2;
  bKillBonus = true;
}

int32_t WaveInvaderFlyBy::subtitleOf(int32_t variant) {
  switch (variant) {
    case 0: return tid::WAVEINVADERFLYBY3A;
    case 1: return tid::WAVEINVADERFLYBY3B;
    case 2: return tid::WAVEINVADERFLYBY3C;
    default: return 0;
  }
}

// Positive y is behind the leader, since the flight heads down. The order matters: a smaller
// flight takes the first slots, so the first three must form a wedge by themselves. m must lie in
// 0 to 5, as nothing checks it.
Vector3 WaveInvaderFlyBy::slotOf(int m) {
  static const Vector3 slots[SLOTS] = {{0, 0, 0},     {-30, 60, 0}, {30, 60, 0},
                                       {-60, 120, 0}, {0, 120, 0},  {60, 120, 0}};
  return slots[m];
}

void WaveInvaderFlyBy::local_startWave() {
  if (const int32_t subtitle = subtitleOf(variant)) subtitleText = subtitle;
  Wave::local_startWave();
}

void WaveInvaderFlyBy::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = (field.right - field.left) * 0.5f;
  const float h = (field.top - field.bottom) * 0.5f;
  const auto top = static_cast<float>(1.15 * h);
  // The curve ends further out than it starts because the back row trails by 120 units. With h =
  // 500 the leader stops at -747.5 and the last row at -627.5, still below the edge at -500.
  const auto bottom = static_cast<float>(-1.3 * 1.15 * h);
  const int size = flightSizeOf(variant);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, PAUSE_MIN, PAUSE_MAX);
  for (int f = 0; f < FLIGHTS; ++f) {
    // Speed, start and end in this order; the end is drawn again until the curve swerves enough.
    const float speed = random.getF(SPEED_RANGE) + SPEED_MIN;
    const auto a = static_cast<float>(random.getF(OFFSET_RANGE) - OFFSET_LOW);
    float b = 0.0f;
    // With a = 0.5, b = 0.2 is refused and b = -0.1 is kept. Even for a = 0, over half of the
    // range passes.
    do {
      b = static_cast<float>(random.getF(OFFSET_RANGE) - OFFSET_LOW);
    } while (std::fabs(a - b) < LEAST_SWERVE);

    EnemyGroup* flight = wavescript::group(nullptr);
    EnemyGroupTimedQueue::addMember(queue, flight);
    MoverSequence* sequence = flight->getMoverSequence();
    MoverSequence::setFacingMode(sequence, FACING_NONE);
    // With false the speed counts in units a second, not in shares of the path, so longer curves
    // take longer.
    auto* curve = spawn<MoverPath>(nullptr, [&](MoverPath* o) { MoverProgress::setSpeed(o, speed, false); });
    MoverPath::addPoint(curve, w * a, top, 0.0f, -h);
    MoverPath::addPoint(curve, w * b, bottom, 0.0f, -h);
    MoverSequence::addMover(sequence, curve);
    wavescript::removal(sequence);

    for (int m = 0; m < size; ++m) {
      auto* invader = spawn<Invader>(nullptr, [](Invader* o) { Invader::construct(o, KIND); });
      EnemyGroup::addMember(flight, invader);
      MoverSequence::placeAt(invader->getMoverSequence(), slotOf(m), 0.0f, flight);
    }
  }
}
