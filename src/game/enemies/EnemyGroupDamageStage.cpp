/*
 * Turns the group's hit points into a damage stage and gives derived classes hooks for the change
 * and the skin. The stage itself is not added to the state copy: maxHitPoints is, and each peer
 * works the stage out again after a hit or a copy.
 */
#include "game/enemies/EnemyGroupDamageStage.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/enemies/EnemyDamageStage.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupDamageStage, EnemyGroup, makeRegisteredObject<EnemyGroupDamageStage>)

// The stage groups' own copy of the enemy's hit; in play the enemy's travels, reaching the same
// body through the virtual operation.
OXA_REMOTE_CALL(EnemyGroupDamageStageOnHitRPC, &EnemyGroupDamageStage::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bit<"killed">)

void EnemyGroupDamageStage::calcDamageStage() {
  damageStage = EnemyDamageStage::stageFor(hitPoints, maxHitPoints, classprop_numDamageStages);
}

void EnemyGroupDamageStage::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  // The base goes first, so the stage is taken from the hit points it leaves.
  EnemyGroup::local_onHit(attacker, at, killed);
  if (killed) return;
  const int32_t old = damageStage;
  calcDamageStage();
  if (damageStage != old) onDamageStageChanged();
  applyDamageStageSkin();
}

void EnemyGroupDamageStage::netPostReplicate() {
  EnemyGroup::netPostReplicate();
  // Refreshes the skin without calling onDamageStageChanged, so receiving a copy does not replay
  // the change.
  calcDamageStage();
  applyDamageStageSkin();
}

void EnemyGroupDamageStage::serializeState(Packet* packet) {
  EnemyGroup::serializeState(packet);
  packet->doInt(maxHitPoints);
}
