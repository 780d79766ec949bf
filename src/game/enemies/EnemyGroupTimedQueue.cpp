#include "game/enemies/EnemyGroupTimedQueue.h"

#include "engine/core/GameRandom.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupTimedQueue, EnemyGroupQueue, makeRegisteredObject<EnemyGroupTimedQueue>)

class EnemyGroupTimedQueueConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupTimedQueueConstructRPC(OxaBase* t = nullptr, float f = 0, float a = 0, float b = 0)
      : RPC(true, true, false, t), firstDelay(f), intervalMin(a), intervalMax(b) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, firstDelay);
    doSharedHalfFloat(p, intervalMin);
    doSharedHalfFloat(p, intervalMax);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &firstDelay);
    addFloatProperty(c, "", &intervalMin);
    addFloatProperty(c, "", &intervalMax);
  }
  void execute() override {
    if (auto* q = callTarget<EnemyGroupTimedQueue>(target, "EnemyGroupTimedQueue::construct"))
      q->local_construct(firstDelay, intervalMin, intervalMax);
  }
  float firstDelay, intervalMin, intervalMax;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupTimedQueueConstructRPC, RPC,
                           makeRegisteredMessage<EnemyGroupTimedQueueConstructRPC>)

class EnemyGroupTimedQueueAddMemberRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupTimedQueueAddMemberRPC(OxaBase* t = nullptr, OxaBase* e = nullptr)
      : RPC(true, true, false, t), enemy(e) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(enemy);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &enemy); }
  void execute() override { EnemyGroup::receiveMember(target, enemy, "EnemyGroupTimedQueue::addMember"); }
  OxaBase* enemy;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupTimedQueueAddMemberRPC, RPC,
                           makeRegisteredMessage<EnemyGroupTimedQueueAddMemberRPC>)

void EnemyGroupTimedQueue::construct(EnemyGroupTimedQueue* queue, double firstDelay, double lo, double hi) {
  EnemyGroupTimedQueueConstructRPC m(queue, static_cast<float>(firstDelay), static_cast<float>(lo),
                                     static_cast<float>(hi));
  RPC::call(m);
}

void EnemyGroupTimedQueue::addMember(EnemyGroupTimedQueue* queue, Enemy* enemy) {
  EnemyGroupTimedQueueAddMemberRPC m(queue, enemy);
  RPC::call(m);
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
      releaseTimer -= dt;
      OxaBase* w = getWaiting();
      // Bounds of 0 let everybody in at once; the overshoot below zero is dropped.
      while (releaseTimer <= 0.0 && w && w->getFirstChild()) {
        releaseOldest();
        const auto lo = static_cast<float>(releaseIntervalMin), hi = static_cast<float>(releaseIntervalMax);
        releaseTimer = lo + (hi - lo) * gameRandomFraction();
      }
    }
  }
  EnemyGroup::tick(t, dt);
}
