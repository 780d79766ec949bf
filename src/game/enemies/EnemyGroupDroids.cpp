#include "game/enemies/EnemyGroupDroids.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupDroids, EnemyGroup, makeRegisteredObject<EnemyGroupDroids>)

class EnemyGroupDroidsConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupDroidsConstructRPC(OxaBase* t = nullptr, int32_t k = 0) : RPC(true, true, false, t), limit(k) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(limit);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &limit); }
  void execute() override {
    if (auto* g = callTarget<EnemyGroupDroids>(target, "EnemyGroupDroids::construct")) g->local_construct(limit);
  }
  int32_t limit;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupDroidsConstructRPC, RPC, makeRegisteredMessage<EnemyGroupDroidsConstructRPC>)

EnemyGroupDroids::EnemyGroupDroids() { bChainBonus = false; }

void EnemyGroupDroids::construct(EnemyGroupDroids* group, int32_t limit) {
  EnemyGroupDroidsConstructRPC m(group, limit);
  RPC::call(m);
}

void EnemyGroupDroids::local_construct(int32_t limit) {
  Enemy::local_construct();
  killLimit = limit;
}

void EnemyGroupDroids::onMemberDied(Enemy* member) {
  EnemyGroup::onMemberDied(member);
  ++kills;
}

void EnemyGroupDroids::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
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
