#pragma once
// An enemy that holds other enemies as its children: it moves by its own mover sequence,
// passes its intangibility on, counts the members that die and whether they died front to
// back, rewards every player for a long chain killed in order and removes itself once empty.
// It never counts as an enemy of its own.
#include <cstdint>

#include "game/enemies/Enemy.h"

class EnemyGroup : public Enemy {
  OXA_DECLARE_CLASS()
  EnemyGroup();

  void tick(double t, double dt) override;
  void local_setIntangible(bool value) override;

  virtual bool isEmpty();
  // Server code, from the member's death.
  virtual void onMemberDied(Enemy* member);
  // Every peer, from the member's death (after the server's onMemberDied): for counts that the
  // group's state copy carries, so every peer holds the same.
  virtual void countMemberDeath(Enemy* member);
  virtual void local_addMember(Enemy* enemy);

  // Remote call, run on every peer; only the server sends it. The enemy has no parent yet.
  static void addMember(EnemyGroup* group, Enemy* enemy);
  // The body of every add-member call as a peer sends it: no enemy, or an enemy that is the
  // group itself or already sits in a container, is dropped with a warning.
  static void receiveMember(EnemyGroup* group, Enemy* enemy);

  bool bChainBonus = true;
  bool bRemoveWhenEmpty = true;
  float rotationOffset = 0.0f;
  int32_t membersDied = 0;
  bool bDiedInOrder = true;

 protected:
  // The group's pose from its sequence (the facing mode 6 keeps the group's own rotation).
  void followSequence(double t, double dt);
};
