#include "game/enemies/EnemyGroup.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/CallTarget.h"
#include "game/session/EnemyServices.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroup, Enemy, makeRegisteredObject<EnemyGroup>)

class EnemyGroupAddMemberRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyGroupAddMemberRPC(OxaBase* t = nullptr, OxaBase* e = nullptr) : RPC(true, true, false, t), enemy(e) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(enemy);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &enemy); }
  void execute() override { EnemyGroup::receiveMember(target, enemy, "EnemyGroup::addMember"); }
  OxaBase* enemy;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupAddMemberRPC, RPC, makeRegisteredMessage<EnemyGroupAddMemberRPC>)

EnemyGroup::EnemyGroup() {
  bCountsInStatistics = false;
  bPrimary = false;
}

void EnemyGroup::addMember(EnemyGroup* group, Enemy* enemy) {
  EnemyGroupAddMemberRPC m(group, enemy);
  RPC::call(m);
}

void EnemyGroup::receiveMember(OxaBase* target, OxaBase* enemy, const char* where) {
  auto* g = callTarget<EnemyGroup>(target, where);
  auto* e = callTarget<Enemy>(enemy, where);
  if (!g || !e) return;
  // A member of itself, or one that already sits somewhere, would break the tree.
  if (e == g || e->getParent()) {
    logWarning(where, "the enemy cannot join this group; call dropped.");
    return;
  }
  g->local_addMember(e);
}

void EnemyGroup::local_addMember(Enemy* enemy) {
  BasicLink::append(enemy, this);
  enemy->group.setTarget(this);
  GameObject::setIntangible(enemy, bIntangible);
}

bool EnemyGroup::isEmpty() { return getFirstChild() == nullptr; }

void EnemyGroup::onMemberDied(Enemy* member) {
  ++membersDied;
  if (member != getFirstChild()) bDiedInOrder = false;
}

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
  if (!only.runs() || !bRemoveWhenEmpty || !isEmpty()) return;
  if (bChainBonus && bDiedInOrder && membersDied > 3)
    enemy_services::giveEveryPlayerBonus(0, membersDied);
  bDeleted = true;
}
