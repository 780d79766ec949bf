#include "game/enemies/EnemyDamageStage.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyDamageStage, Enemy, makeRegisteredObject<EnemyDamageStage>)

// The stage enemies' own copy of the enemy's hit; in play the enemy's travels, reaching the same
// body through the virtual operation.
OXA_REMOTE_CALL(EnemyDamageStageOnHitRPC, &EnemyDamageStage::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bit<"killed">)

int32_t EnemyDamageStage::stageFor(int32_t hp, int32_t maxHp, int32_t stages) {
  // Only a base class has no stages, and a peer may name one: it stays at its first stage.
  if (stages <= 0) return 0;
  const int32_t step = maxHp / stages;
  for (int32_t i = stages - 1; i > 0; --i)
    if (hp <= maxHp - i * step) return i;
  return 0;
}

void EnemyDamageStage::calcDamageStage() {
  damageStage = stageFor(hitPoints, maxHitPoints, classprop_numDamageStages);
}

void EnemyDamageStage::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  Enemy::local_onHit(attacker, at, killed);
  if (killed) return;
  const int32_t old = damageStage;
  calcDamageStage();
  if (damageStage != old) onDamageStageChanged();
  applyDamageStageSkin();
}

void EnemyDamageStage::netPostReplicate() {
  Enemy::netPostReplicate();
  calcDamageStage();
  applyDamageStageSkin();
}

void EnemyDamageStage::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  packet->doInt(maxHitPoints);
}
