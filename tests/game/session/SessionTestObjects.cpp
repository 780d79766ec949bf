/*
 * Spawns game objects from server code and logs their crashes and damage as plain ids and numbers.
 * An object is registered, placed by a message, given its spheres and then announced. The
 * announcement enters the spheres in one of the current rules' two lists, picked by the side that
 * the placing message set.
 */
#include "SessionTestObjects.h"

#include "engine/core/ChildIterator.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/HitSphere.h"

namespace sessiontest {

#define SESSIONTEST_HIDDEN_CLASS(Name, Id, Parent, Factory)                                      \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(Id), Id, Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
SESSIONTEST_HIDDEN_CLASS(TestGameObject, 0x7e570201u, GameObject, makeRegisteredObject<TestGameObject>)
SESSIONTEST_HIDDEN_CLASS(TestPlaceRPC, 0x7e570202u, RPC, makeRegisteredMessage<TestPlaceRPC>)

TestRules::~TestRules() {
  // Undoes the constructor's enter before the sphere lists are emptied.
  GameRules::leave(role, this);
  BasicLink::clear(&enemySpheres);
  BasicLink::clear(&playerSpheres);
}

void TestGameObject::netPostReplicate() {
  GameRules* rules = GameRules::current();
  // Without current rules the spheres enter neither list.
  if (rules) collectChildRefs(bEnemy ? rules->getEnemySpheres() : rules->getPlayerSpheres(), this);
}

void TestGameObject::local_onCrash(HitSphere* own, HitSphere* other) {
  // A missing sphere is recorded as id 0.
  crashes.emplace_back(own ? own->objectUID : 0, other ? other->objectUID : 0);
}

int32_t TestGameObject::takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at, HitSphere* sphere) {
  damages.push_back({damage, kind, at.x, at.y, sphere ? sphere->objectUID : 0, attacker ? attacker->objectUID : 0});
  return damage;
}

TestGameObject* TestGameObject::spawn(OxaBase* parent, bool enemy, Vector3 at, const std::vector<Vector3>& spheres) {
  auto* role = static_cast<NetRole*>(THEROLE);
  auto* object = new TestGameObject();
  role->registerObject(object);
  OxaBase::netAddChild(parent, object);
  // Must precede the post-replicate call, which reads bEnemy; otherwise an enemy's spheres would
  // land in the player list.
  place(object, enemy, at.x, at.y);
  // z carries the radius: {10, 0, 5} is a sphere of radius 5 at offset (10, 0).
  for (const Vector3& s : spheres) HitSphere::create(object, s.x, s.y, s.z);
  OxaBase::netCallPostReplicate(object);
  OxaBase::netCallPostSpawn(object);
  return object;
}

void TestGameObject::place(TestGameObject* object, bool enemy, float x, float y) {
  TestPlaceRPC m(object, enemy, x, y);
  RPC::call(m);
}

void TestPlaceRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doBool(enemy);
  doSharedHalfFloat(p, x);
  doSharedHalfFloat(p, y);
}

void TestPlaceRPC::execute() {
  auto* o = dynamic_cast<TestGameObject*>(target);
  // A null target or one of another class leaves the message without effect.
  if (!o) return;
  o->bEnemy = enemy;
  o->position = Vector3(x, y, 0.0f);
  o->updateXform();
}

}  // namespace sessiontest
