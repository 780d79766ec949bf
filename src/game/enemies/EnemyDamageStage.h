#pragma once
// An enemy whose look shows how hurt it is: its hit points divide into equal stages, the
// stage follows the remaining hit points on every peer (it is not replicated), and two hooks
// let the kinds show the stage and react when it changes.
#include <cstdint>

#include "game/enemies/Enemy.h"

class EnemyDamageStage : public Enemy {
  OXA_DECLARE_CLASS()
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onHit(GameObject* attacker, Vector3 position, bool killed) override;

  virtual void applyDamageStageSkin() {}
  virtual void onDamageStageChanged() {}

  void calcDamageStage();
  // The largest stage i below stages whose threshold maxHitPoints - i x (maxHitPoints /
  // stages) the hit points have reached; 0 above the maximum. Stages of 0 or less are a fault
  // of the kind's own data.
  static int32_t stageFor(int32_t hitPoints, int32_t maxHitPoints, int32_t stages);

  int32_t classprop_numDamageStages = 0;
  int32_t maxHitPoints = 0;
  int32_t damageStage = 0;
};
