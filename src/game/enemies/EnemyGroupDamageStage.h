#pragma once
// The group twin of EnemyDamageStage (the base of the boss groups): the same stages, rule
// and hooks on a group.
#include <cstdint>

#include "game/enemies/EnemyGroup.h"

class EnemyGroupDamageStage : public EnemyGroup {
  OXA_DECLARE_CLASS()
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onHit(GameObject* attacker, Vector3 position, bool killed) override;

  virtual void applyDamageStageSkin() {}
  virtual void onDamageStageChanged() {}

  void calcDamageStage();

  int32_t classprop_numDamageStages = 0;
  int32_t maxHitPoints = 0;
  int32_t damageStage = 0;
};
