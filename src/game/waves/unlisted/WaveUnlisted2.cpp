#include "game/waves/unlisted/WaveUnlisted2.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveUnlisted2, Wave, makeRegisteredObject<WaveUnlisted2>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveUnlisted2CreateWaveRPC, &WaveUnlisted2::local_createWave, CallKind::Replicated)

float WaveUnlisted2::restShare(int k) {
  const int m = k / 2;
  return sideOf(k) * (-0.8f + 1.6f * float(m) / 11.0f);
}

Vector3 WaveUnlisted2::restOf(int k, float hw, float hh) {
  const int m = k / 2;
  const float x = -0.8f * hw + 1.6f * hw * float(m) / 11.0f;
  return Vector3(sideOf(k) * x, 0.25f * hh, 0.0f);
}

Vector3 WaveUnlisted2::chickPlaceOf(int j, float hh) {
  return Vector3(j % 2 == 0 ? 0.0f : ZIGZAG, -0.5f * hh + hh * float(j) / 7.0f, 0.0f);
}

void WaveUnlisted2::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  const float hh = (field.top - field.bottom) / 2.0f;

  EnemyGroupTimedQueue* queue =
      wavescript::timedQueue(gc->enemyLayer, FIRST_RELEASE, RELEASE_SPACING, RELEASE_SPACING);
  for (int k = 0; k < COLUMNS; ++k) {
    // The group keeps the default facing, its heading: the column turns as it flies.
    EnemyGroup* group = wavescript::group(nullptr);
    EnemyGroupTimedQueue::addMember(queue, group);
    const float s = sideOf(k);
    const Vector3 rest = restOf(k, hw, hh);
    // Straight down from above the top centre, arriving outward, away from the centre line.
    auto* flight = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, FLIGHT_RATE, true); });
    MoverPath::addPoint(flight, 0.0f, 1.15f * hh, 0.0f, -0.5f * hh);
    MoverPath::addPoint(flight, rest.x, rest.y, -s * 0.5f * hw, 0.0f);
    MoverProgress::setEasing(flight, FLIGHT_EASING);
    MoverSequence::addMover(group->getMoverSequence(), flight);

    for (int j = 0; j < CHICKS_PER_COLUMN; ++j) {
      Chick* chick = wavescript::chick(nullptr);
      EnemyGroup::addMember(group, chick);
      MoverSequence* sequence = chick->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
      MoverSequence::placeAt(sequence, chickPlaceOf(j, hh), 0.0f, nullptr);
      // Begun at the placed point in the group's frame: that point is the figure's centre.
      auto* figure = spawn<MoverLissajous>(nullptr, [](MoverLissajous* o) {
        MoverLissajous::setParams(o, FIGURE_RADIUS, FIGURE_CYCLES, 0.0f, 0.0f);
      });
      Mover::setParent(figure, group);
      MoverSequence::addMover(sequence, figure);
    }
  }
}
