/*
 * Tops up the group from the waiting enemies on each server tick until maxActive members are in
 * it. The construct call has to run before addMember, because it creates the container that the
 * inherited local_addMember needs. The releases come before the group's own tick, so its empty
 * test already sees the new members.
 */
#include "game/enemies/EnemyGroupCappedQueue.h"

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupCappedQueue, EnemyGroupQueue, makeRegisteredObject<EnemyGroupCappedQueue>)

OXA_REMOTE_CALL(EnemyGroupCappedQueueConstructRPC,
                static_cast<void (EnemyGroupCappedQueue::*)(int32_t)>(&EnemyGroupCappedQueue::local_construct),
                CallKind::Replicated, arg::Int<"most active">)
OXA_REMOTE_CALL(EnemyGroupCappedQueueAddMemberRPC, &EnemyGroup::receiveMember, CallKind::Replicated,
                arg::Object<Enemy, "member">)
OXA_REMOTE_CALL(EnemyGroupCappedQueueSetIntangibleRPC, &EnemyGroupQueue::setIntangibleOf<EnemyGroupCappedQueue>,
                CallKind::Replicated, arg::Bit<"intangible">)

EnemyGroupCappedQueue::EnemyGroupCappedQueue() { bChainBonus = false; }

void EnemyGroupCappedQueue::construct(EnemyGroupCappedQueue* queue, int32_t n) {
  EnemyGroupCappedQueueConstructRPC::send(queue, n);
}

void EnemyGroupCappedQueue::addMember(EnemyGroupCappedQueue* queue, Enemy* enemy) {
  EnemyGroupCappedQueueAddMemberRPC::send(queue, enemy);
}

void EnemyGroupCappedQueue::local_construct(int32_t n) {
  Enemy::local_construct();
  maxActive = n;
  createWaiting();
}

void EnemyGroupCappedQueue::tick(double t, double dt) {
  // Runs on every peer, and before the release, so the queue still counts in the tick that lets
  // its last enemy in.
  countWaiting();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      OxaBase* w = getWaiting();
      // A dead member counts until the tree has taken it out of the group.
      auto active = [this] {
        // Counted afresh on each pass, since a release adds a child: with a cap of 3, one member
        // and five waiting, two are released and three stay. A cap of 0 releases nobody.
        int32_t n = 0;
        for (OxaBase* c = getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) ++n;
        return n;
      };
      while (w && w->getFirstChild() && active() < maxActive) releaseOldest();
    }
  }
  EnemyGroup::tick(t, dt);
}
