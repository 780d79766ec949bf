/*
 * Holds enemies in a container apart from the group's children until a derived class calls
 * releaseOldest. createWaiting must have run first, since local_addMember drops an enemy when
 * there is no container. Enemies are appended at the end and taken from the front, so they enter
 * in the order they were added.
 */
#include "game/enemies/EnemyGroupQueue.h"

#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameLayer.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupQueue, EnemyGroup, makeRegisteredObject<EnemyGroupQueue>)

EnemyGroupQueue::EnemyGroupQueue() : waiting(this) {}

EnemyGroupQueue::~EnemyGroupQueue() {
  OxaBase* w = waiting.get();
  waiting.setTarget(nullptr);
  // There is no container if createWaiting never ran.
  if (w && w->isValidUID()) w->destroy();
}

void EnemyGroupQueue::createWaiting() {
  auto* w = new GameLayer();
  netRole()->registerObject(w);
  waiting.setTarget(w);
}

void EnemyGroupQueue::countWaiting() {
  OxaBase* w = waiting.get();
  if (w && w->getFirstChild()) enemy_services::countEnemy(true, false);
}

void EnemyGroupQueue::releaseOldest() {
  OxaBase* w = waiting.get();
  auto* e = w ? static_cast<Enemy*>(w->getFirstChild()) : nullptr;
  if (!e) return;
  // The enemy leaves the container before it joins the group, because it sits under one parent at
  // a time.
  OxaBase::netRemoveChild(w, e);
  GameObject::setIntangible(e, false);
  OxaBase::netAddChild(this, e);
}

bool EnemyGroupQueue::isEmpty() {
  OxaBase* w = waiting.get();
  // The base test alone would let the group's tick remove the queue in a pause between two
  // releases.
  return EnemyGroup::isEmpty() && (!w || !w->getFirstChild());
}

void EnemyGroupQueue::local_addMember(Enemy* enemy) {
  OxaBase* w = waiting.get();
  if (!w) return;
  BasicLink::append(enemy, w);
  // Set while the enemy still waits, because releaseOldest moves it later without coming through
  // here.
  enemy->group.setTarget(this);
  GameObject::setIntangible(enemy, true);
}

void EnemyGroupQueue::local_setIntangible(bool value) {
  EnemyGroup::local_setIntangible(value);
  if (OxaBase* w = waiting.get())
    for (ChildIterator it(w); !it.bEnd; it.advance())
      if (auto* e = dynamic_cast<GameObject*>(it.current)) GameObject::setIntangible(e, value);
}

void EnemyGroupQueue::serializeState(Packet* packet) {
  EnemyGroup::serializeState(packet);
  OxaBase* w = waiting.get();
  packet->doPointer2(w);
  if (!packet->bWriting) waiting.setTarget(w);
}
