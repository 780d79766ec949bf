/*
 * Keeps a set of enemies as children of one moving parent and decides when that parent goes away.
 * A member arrives through a replicated call, passes the checks in receiveMember and is then
 * linked by the virtual local_addMember, so a derived group can put it elsewhere. Each tick poses
 * the group, runs the inherited tick and only then lets the server test for removal, using the
 * counts that onMemberDied has gathered.
 */
#include "game/enemies/EnemyGroup.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/EnemyServices.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroup, Enemy, makeRegisteredObject<EnemyGroup>)

OXA_REMOTE_CALL(EnemyGroupAddMemberRPC, &EnemyGroup::receiveMember, CallKind::Replicated, arg::Object<Enemy, "member">)
// The group's own copy of the intangibility call; callers use the object's, which reaches the
// same body through the virtual operation.
OXA_REMOTE_CALL(EnemyGroupSetIntangibleRPC, &EnemyGroup::local_setIntangible, CallKind::Replicated,
                arg::Bit<"intangible">)

EnemyGroup::EnemyGroup() {
  bCountsInStatistics = false;
  bPrimary = false;
}

void EnemyGroup::addMember(EnemyGroup* group, Enemy* enemy) { EnemyGroupAddMemberRPC::send(group, enemy); }

void EnemyGroup::receiveMember(EnemyGroup* group, Enemy* enemy) {
  // A member that is not here, a member of itself, or one that already sits somewhere would
  // break the tree.
  if (!enemy || enemy == group || enemy->getParent()) {
    logWarning("EnemyGroup::receiveMember", "the enemy cannot join this group; call dropped.");
    return;
  }
  group->local_addMember(enemy);
}

void EnemyGroup::local_addMember(Enemy* enemy) {
  BasicLink::append(enemy, this);
  enemy->group.setTarget(this);
  // A late member takes over the group's current state, so it matches those already inside.
  GameObject::setIntangible(enemy, bIntangible);
}

bool EnemyGroup::isEmpty() { return getFirstChild() == nullptr; }

void EnemyGroup::onMemberDied(Enemy* member) {
  ++membersDied;
  // The dying member must still be linked here: with A, B and C inside, A dying keeps the flag,
  // while B dying before A clears it.
  if (member != getFirstChild()) bDiedInOrder = false;
}

void EnemyGroup::countMemberDeath(Enemy*) {}

void EnemyGroup::local_setIntangible(bool value) {
  bIntangible = value;
  for (ChildIterator it(this); !it.bEnd; it.advance())
    if (auto* member = dynamic_cast<GameObject*>(it.current)) GameObject::setIntangible(member, value);
}

void EnemyGroup::followSequence(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (!sequence) return;
  sequence->tick(t, dt);
  position = sequence->position;
  if (sequence->facingMode != 6) rotation.z = sequence->rotation + rotationOffset;
  updateXform();
}

void EnemyGroup::tick(double t, double dt) {
  followSequence(t, dt);
  Enemy::tick(t, dt);
  ServerOnlyBlock only;
  // A group that has not been given a member yet is empty too, so members have to arrive before
  // its first server tick unless bRemoveWhenEmpty is off.
  if (!only.runs() || !bRemoveWhenEmpty || !isEmpty()) return;
  // Four deaths make the shortest chain that counts; after three the group goes without the bonus
  // call.
  if (bChainBonus && bDiedInOrder && membersDied > 3)
    enemy_services::giveEveryPlayerBonus(0, membersDied);
  bDeleted = true;
}
