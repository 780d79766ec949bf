/*
 * Lets waiting enemies into the group as a countdown runs out. local_construct sets the countdown
 * to the first delay and creates the container, the server's part of tick lowers it by dt, and
 * each release draws the next pause between the two bounds. The waiting count runs on every peer,
 * while the countdown moves on the server alone.
 */
#include "game/enemies/EnemyGroupTimedQueue.h"

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupTimedQueue, EnemyGroupQueue, makeRegisteredObject<EnemyGroupTimedQueue>)

OXA_REMOTE_CALL(EnemyGroupTimedQueueConstructRPC,
                static_cast<void (EnemyGroupTimedQueue::*)(double, double, double)>(
                    &EnemyGroupTimedQueue::local_construct),
                CallKind::Replicated, arg::SharedHalf<"first delay">, arg::SharedHalf<"shortest interval">,
                arg::SharedHalf<"longest interval">)
OXA_REMOTE_CALL(EnemyGroupTimedQueueAddMemberRPC, &EnemyGroup::receiveMember, CallKind::Replicated,
                arg::Object<Enemy, "member">)
OXA_REMOTE_CALL(EnemyGroupTimedQueueSetIntangibleRPC, &EnemyGroupQueue::setIntangibleOf<EnemyGroupTimedQueue>,
                CallKind::Replicated, arg::Bit<"intangible">)

void EnemyGroupTimedQueue::construct(EnemyGroupTimedQueue* queue, double firstDelay, double lo, double hi) {
  EnemyGroupTimedQueueConstructRPC::send(queue, static_cast<float>(firstDelay), static_cast<float>(lo),
                                         static_cast<float>(hi));
}

void EnemyGroupTimedQueue::addMember(EnemyGroupTimedQueue* queue, Enemy* enemy) {
  EnemyGroupTimedQueueAddMemberRPC::send(queue, enemy);
}

void EnemyGroupTimedQueue::local_construct(double firstDelay, double lo, double hi) {
  Enemy::local_construct();
  releaseTimer = firstDelay;
  releaseIntervalMin = lo;
  releaseIntervalMax = hi;
  createWaiting();
}

void EnemyGroupTimedQueue::tick(double t, double dt) {
  countWaiting();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // The countdown keeps falling while nobody waits, so an enemy added after it has passed zero
      // enters on the next server tick instead of waiting out a pause.
      releaseTimer -= dt;
      OxaBase* w = getWaiting();
      // Bounds of 0 let everybody in at once; the overshoot below zero is dropped.
      while (releaseTimer <= 0.0 && w && w->getFirstChild()) {
        releaseOldest();
        const auto lo = static_cast<float>(releaseIntervalMin), hi = static_cast<float>(releaseIntervalMax);
        // Bounds of 0.5 and 1.5 with a fraction of 0.25 give 0.5 + 1.0 * 0.25 = 0.75. Any result
        // above zero ends the loop, so with positive bounds one enemy enters per tick.
        releaseTimer = lo + (hi - lo) * gameRandomFraction();
      }
    }
  }
  EnemyGroup::tick(t, dt);
}
