#include "game/enemies/EnemyGroupDamageStage.h"

#include "engine/net/Packet.h"
#include "game/enemies/EnemyDamageStage.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupDamageStage, EnemyGroup, makeRegisteredObject<EnemyGroupDamageStage>)

void EnemyGroupDamageStage::calcDamageStage() {
  damageStage = EnemyDamageStage::stageFor(hitPoints, maxHitPoints, classprop_numDamageStages);
}

void EnemyGroupDamageStage::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyGroup::local_onHit(attacker, at, killed);
  if (killed) return;
  const int32_t old = damageStage;
  calcDamageStage();
  if (damageStage != old) onDamageStageChanged();
  applyDamageStageSkin();
}

void EnemyGroupDamageStage::netPostReplicate() {
  EnemyGroup::netPostReplicate();
  calcDamageStage();
  applyDamageStageSkin();
}

void EnemyGroupDamageStage::serializeState(Packet* packet) {
  EnemyGroup::serializeState(packet);
  packet->doInt(maxHitPoints);
}
