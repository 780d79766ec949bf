#pragma once
// The session of the satellites' projectile tests: a server and two clients with their ships,
// and stand-ins for what the projectiles meet (enemies
// with round spheres, enemy shots, pick-ups), each made by the server as the game makes them.
#include <vector>

#include "../LifeSession.h"
#include "../session/SessionTestObjects.h"
#include "game/projectiles/Shockwave.h"

namespace weapontest {

using sessiontest::TestGameObject;

class ProjectileSession : public lifetest::LifeSession {
 public:
  ProjectileSession() : LifeSession(2) {}

  // An enemy with one sphere of the radius at its centre.
  TestGameObject* enemy(Vector3 at, float radius = 10.0f) { return enemyWith(at, {{0, 0, radius}}); }
  TestGameObject* enemyWith(Vector3 at, const std::vector<Vector3>& spheres) {
    TestGameObject* o = nullptr;
    h.asServer([&] { o = TestGameObject::spawn(gc()->enemyLayer, true, at, spheres); });
    h.frames(2);
    return o;
  }
  // Something that is not an enemy, in a layer of the controller.
  TestGameObject* thingIn(OxaBase* GameController::*layer, Vector3 at) {
    TestGameObject* o = nullptr;
    h.asServer([&] { o = TestGameObject::spawn(gc()->*layer, false, at, {}); });
    h.frames(2);
    return o;
  }

  // The spawn-and-launch sequence of a firer on the server, into the players' shot layer.
  template <class B, class... Args>
  B* fire(PlayerInfo* owner, Vector3 at, Args... args) {
    B* b = nullptr;
    h.asServer([&] {
      b = new B();
      h.server->registerObject(b);
      B::launch(b, owner, at, args...);
      OxaBase::netCallPostReplicate(b);
      OxaBase::netCallPostSpawn(b);
      OxaBase::netAddChild(gc()->playerShotLayer, b);
    });
    return b;
  }

  bool aliveEverywhere(OxaBase* serverObject) {
    for (NetRole* role : roles())
      if (!role->findObject(static_cast<uint32_t>(serverObject->objectUID))) return false;
    return true;
  }
  bool goneEverywhere(uint32_t id) {
    for (NetRole* role : roles())
      if (role->findObject(id)) return false;
    return true;
  }

  std::vector<Shockwave*> waves(NetRole& role) {
    std::vector<Shockwave*> all;
    for (ChildIterator it(controllerOf(role)->playerShotLayer); !it.bEnd; it.advance())
      if (auto* w = dynamic_cast<Shockwave*>(it.current)) all.push_back(w);
    return all;
  }

  // The damage values an object took on a peer, in order.
  std::vector<int32_t> damagesOn(NetRole& role, TestGameObject* serverObject) {
    std::vector<int32_t> values;
    for (const auto& d : on(role, serverObject)->damages) values.push_back(d.damage);
    return values;
  }
  // The same on every peer, or the server's list with a marker when a peer differs.
  std::vector<int32_t> damagesEverywhere(TestGameObject* serverObject) {
    const std::vector<int32_t> server = damagesOn(*h.server, serverObject);
    for (auto& c : h.clients)
      if (damagesOn(*c, serverObject) != server) return {-1};
    return server;
  }
};

}  // namespace weapontest
