#pragma once
// A formation that lets waiting enemies in whenever fewer than maxActive members are in play.
#include <cstdint>

#include "game/enemies/EnemyGroupQueue.h"

class EnemyGroupCappedQueue : public EnemyGroupQueue {
  OXA_DECLARE_CLASS()
  EnemyGroupCappedQueue();
  void tick(double t, double dt) override;
  virtual void local_construct(int32_t newMaxActive);
  using Enemy::local_construct;

  // Remote calls, run on every peer; only the server sends them.
  static void construct(EnemyGroupCappedQueue* queue, int32_t maxActive);
  static void addMember(EnemyGroupCappedQueue* queue, Enemy* enemy);

  int32_t maxActive = 0;
};
