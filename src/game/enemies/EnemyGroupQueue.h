#pragma once
// What the two queue formations share: enemies handed to the queue wait outside the object
// tree (they neither tick nor render, their movers have not started, they are intangible)
// until the queue's own rule releases them into the group. A queue with anybody waiting
// keeps the wave open, and it is empty only when nobody is a member and nobody waits.
#include "engine/core/ObjectRef.h"
#include "game/enemies/EnemyGroup.h"

class EnemyGroupQueue : public EnemyGroup {
  OXA_DECLARE_CLASS()
  EnemyGroupQueue();
  // The waiting container goes with the queue, and whoever still waits in it.
  ~EnemyGroupQueue() override;

  void serializeState(Packet* packet) override;
  bool isEmpty() override;
  void local_addMember(Enemy* enemy) override;
  void local_setIntangible(bool value) override;

  OxaBase* getWaiting() const { return waiting.get(); }

  // The body of each queue kind's own copy of the intangibility call, which takes that kind
  // only; callers use the object's call, which reaches the same body.
  template <class Q>
  static void setIntangibleOf(Q* queue, bool value) {
    queue->local_setIntangible(value);
  }

  ObjectRef waiting;

 protected:
  // Every peer: makes the waiting container (ids agree: every peer runs the construct body).
  void createWaiting();
  // Every peer: one for the whole queue while anybody waits.
  void countWaiting();
  // Server code: the oldest waiting enemy joins the group and becomes tangible.
  void releaseOldest();
};
