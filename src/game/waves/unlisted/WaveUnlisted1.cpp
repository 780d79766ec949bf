#include "game/waves/unlisted/WaveUnlisted1.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierA.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/UfoZapper.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveUnlisted1, Wave, makeRegisteredObject<WaveUnlisted1>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveUnlisted1StartWaveRPC, &WaveUnlisted1::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveUnlisted1CreateWaveRPC, &WaveUnlisted1::local_createWave, CallKind::Replicated)

namespace {
// A glide in to a fixed point relative to the column, eased out within a second.
void glideIn(Enemy* enemy, OxaBase* column, float y) {
  auto* rest = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, y, 0.0f); });
  Mover::setBlendIn(rest, WaveUnlisted1::GLIDE_BLEND, WaveUnlisted1::GLIDE_RATE);
  Mover::setParent(rest, column);
  MoverSequence::addMover(enemy->getMoverSequence(), rest);
}
}  // namespace

// Its own message for the start, with the base's behaviour.
void WaveUnlisted1::local_startWave() { Wave::local_startWave(); }

// Formation by formation, column by column: the one draw of each column (its barrier's height)
// comes in this order on every peer. The columns' curves draw their target x as they begin.
void WaveUnlisted1::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hh = (field.top - field.bottom) / 2.0f;

  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, FORMATIONS_IN_PLAY);
  for (int f = 0; f < FORMATIONS; ++f) {
    // Not a member of anything but the queue: it lasts until its columns and fences are gone.
    EnemyGroup* formation = wavescript::group(nullptr);
    EnemyGroupCappedQueue::addMember(queue, formation);
    for (int i = 0; i < columnsOf(f); ++i) {
      EnemyGroup* column = wavescript::group(nullptr);
      EnemyGroup::addMember(formation, column);
      MoverSequence* course = column->getMoverSequence();
      MoverSequence::setFacingMode(course, FACING_NONE);
      MoverSequence::setLoopMode(course, LOOP_EVERY_MOVER);
      auto* curve = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* o) {
        MoverRandomCurve::setup(o, CURVE_SPEED, false, -TARGET_REACH, 0.0f, TARGET_REACH, 0.0f, CURVE_TANGENT);
      });
      MoverSequence::addMover(course, curve);

      auto* ufo = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
      EnemyGroup::addMember(column, ufo);
      MoverSequence::setFacingMode(ufo->getMoverSequence(), UFO_FACING);
      MoverSequence::placeAt(ufo->getMoverSequence(), Vector3(0.0f, OUTSIDE * hh, 0.0f), 0.0f, column);
      glideIn(ufo, column, UFO_HEIGHT * hh);

      auto* barrier =
          spawn<BarrierA>(nullptr, [](BarrierA* o) { BarrierA::construct(o, nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
      EnemyGroup::addMember(column, barrier);
      Enemy::setOptional(barrier);
      MoverSequence::placeAt(barrier->getMoverSequence(), Vector3(0.0f, -OUTSIDE * hh, 0.0f), 0.0f, column);
      glideIn(barrier, column, barrierShareOf(random.getF(BARRIER_DEPTH)) * hh);

      // A child of the formation, not of the column: the formation lasts until it has died too.
      spawn<Fence>(formation, [&](Fence* o) {
        Fence::construct(o, ufo, barrier, FENCE_INSET, 1.0f, FENCE_ON, FENCE_OFF, firstOnOf(i));
      });
    }
  }
}
