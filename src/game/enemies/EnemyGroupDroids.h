#pragma once
// A group whose remaining members all die, without points, once killLimit of them were killed.
// The kills are counted on every peer: the state copy carries them.
#include <cstdint>

#include "game/enemies/EnemyGroup.h"

class EnemyGroupDroids : public EnemyGroup {
  OXA_DECLARE_CLASS()
  EnemyGroupDroids();
  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void countMemberDeath(Enemy* member) override;
  virtual void local_construct(int32_t newKillLimit);
  using Enemy::local_construct;

  // Remote call, run on every peer; only the server sends it.
  static void construct(EnemyGroupDroids* group, int32_t killLimit);

  int32_t killLimit = 0;
  int32_t kills = 0;
};
