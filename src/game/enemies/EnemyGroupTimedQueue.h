#pragma once
// The most used formation: waiting enemies enter one at a time, the first after a delay, the
// next ones after random pauses between two bounds. Only the server releases.
#include "game/enemies/EnemyGroupQueue.h"

class EnemyGroupTimedQueue : public EnemyGroupQueue {
  OXA_DECLARE_CLASS()
  void tick(double t, double dt) override;
  virtual void local_construct(double firstDelay, double intervalMin, double intervalMax);
  using Enemy::local_construct;

  // Remote calls, run on every peer; only the server sends them. The times travel as half
  // floats, and the server keeps what its clients read.
  static void construct(EnemyGroupTimedQueue* queue, double firstDelay, double intervalMin, double intervalMax);
  static void addMember(EnemyGroupTimedQueue* queue, Enemy* enemy);

  double releaseTimer = 0.0;
  double releaseIntervalMin = 0.0;
  double releaseIntervalMax = 0.0;
};
