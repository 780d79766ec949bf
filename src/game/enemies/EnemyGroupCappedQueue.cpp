#include "game/enemies/EnemyGroupCappedQueue.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupCappedQueue, EnemyGroupQueue, makeRegisteredObject<EnemyGroupCappedQueue>)

class EnemyGroupCappedQueueConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupCappedQueueConstructRPC(OxaBase* t = nullptr, int32_t m = 0)
      : RPC(true, true, false, t), maxActive(m) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(maxActive);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &maxActive); }
  void execute() override {
    if (auto* q = callTarget<EnemyGroupCappedQueue>(target, "EnemyGroupCappedQueue::construct"))
      q->local_construct(maxActive);
  }
  int32_t maxActive;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupCappedQueueConstructRPC, RPC,
                           makeRegisteredMessage<EnemyGroupCappedQueueConstructRPC>)

class EnemyGroupCappedQueueAddMemberRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupCappedQueueAddMemberRPC(OxaBase* t = nullptr, OxaBase* e = nullptr)
      : RPC(true, true, false, t), enemy(e) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(enemy);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &enemy); }
  void execute() override { EnemyGroup::receiveMember(target, enemy, "EnemyGroupCappedQueue::addMember"); }
  OxaBase* enemy;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupCappedQueueAddMemberRPC, RPC,
                           makeRegisteredMessage<EnemyGroupCappedQueueAddMemberRPC>)

EnemyGroupCappedQueue::EnemyGroupCappedQueue() { bChainBonus = false; }

void EnemyGroupCappedQueue::construct(EnemyGroupCappedQueue* queue, int32_t n) {
  EnemyGroupCappedQueueConstructRPC m(queue, n);
  RPC::call(m);
}

void EnemyGroupCappedQueue::addMember(EnemyGroupCappedQueue* queue, Enemy* enemy) {
  EnemyGroupCappedQueueAddMemberRPC m(queue, enemy);
  RPC::call(m);
}

void EnemyGroupCappedQueue::local_construct(int32_t n) {
  Enemy::local_construct();
  maxActive = n;
  createWaiting();
}

void EnemyGroupCappedQueue::tick(double t, double dt) {
  countWaiting();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      OxaBase* w = getWaiting();
      // A dead member counts until the tree has taken it out of the group.
      auto active = [this] {
        int32_t n = 0;
        for (OxaBase* c = getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) ++n;
        return n;
      };
      while (w && w->getFirstChild() && active() < maxActive) releaseOldest();
    }
  }
  EnemyGroup::tick(t, dt);
}
