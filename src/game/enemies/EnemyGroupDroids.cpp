/*
 * Counts member deaths on every peer and, once the limit is reached, has the server kill whoever
 * is still in the group. The test sits ahead of the base tick, which then decides whether the
 * group is empty and can go.
 */
#include "game/enemies/EnemyGroupDroids.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupDroids, EnemyGroup, makeRegisteredObject<EnemyGroupDroids>)

OXA_REMOTE_CALL(EnemyGroupDroidsConstructRPC,
                static_cast<void (EnemyGroupDroids::*)(int32_t)>(&EnemyGroupDroids::local_construct),
                CallKind::Replicated, arg::Int<"kill limit">)

EnemyGroupDroids::EnemyGroupDroids() { bChainBonus = false; }

void EnemyGroupDroids::construct(EnemyGroupDroids* group, int32_t limit) {
  EnemyGroupDroidsConstructRPC::send(group, limit);
}

void EnemyGroupDroids::local_construct(int32_t limit) {
  Enemy::local_construct();
  killLimit = limit;
}

void EnemyGroupDroids::countMemberDeath(Enemy*) { ++kills; }

void EnemyGroupDroids::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    // Tested with >= because several members can die between two ticks: a limit of 5 still holds
    // when kills goes from 4 to 6. A limit of 0 holds from the first tick.
    if (only.runs() && kills >= killLimit)
      for (ChildIterator it(this); !it.bEnd; it.advance())
        if (auto* e = dynamic_cast<Enemy*>(it.current)) Enemy::die(e, nullptr);
  }
  EnemyGroup::tick(t, dt);
}

void EnemyGroupDroids::serializeState(Packet* packet) {
  EnemyGroup::serializeState(packet);
  packet->doInt(killLimit);
  packet->doInt(kills);
}
