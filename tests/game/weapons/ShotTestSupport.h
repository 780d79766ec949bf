#pragma once
// What the tests of the gift weapons share: a weapon of a type and level for a ship of an
// armed session on every peer, one shot fired as the server's tick fires it, and the players'
// shots of any class that a role's player-shot layer holds, in layer order; a shot pattern
// compared place by place, a bullet's start in the gun's frame, a bullet launched on its own
// and a sturdy enemy to take a shot's damage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "engine/core/ChildIterator.h"
#include "game/movers/MoverSequence.h"
#include "game/core/HitSphere.h"
#include "game/session/GameController.h"
#include "game/session/PlayerObject.h"
#include "game/projectiles/Bullet.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/Weapon.h"

namespace weapontest {

constexpr float HALF_PI = 1.5707964f;

inline void setWeapon(armedtest::ArmedSession& s, int32_t type, int32_t level, size_t player = 0) {
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(player), type, level); });
  s.h.frames(2);
}

inline void fireOnce(armedtest::ArmedSession& s, Vector3 at, float angle, size_t player = 0) {
  s.h.asServer([&] { Weapon::fire(s.weapon(player), at, angle); });
}

// The role's player shots in the order of the layer, which is the order they were made.
inline std::vector<Bullet*> playerShots(armedtest::ArmedSession& s, NetRole& role) {
  std::vector<Bullet*> shots;
  for (ChildIterator it(s.controllerOf(role)->playerShotLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<Bullet*>(static_cast<OxaBase*>(it.current))) shots.push_back(b);
  return shots;
}

inline std::set<int32_t> playerShotIds(armedtest::ArmedSession& s, NetRole& role) {
  std::set<int32_t> ids;
  for (Bullet* b : playerShots(s, role)) ids.insert(b->objectUID);
  return ids;
}

// The server's shots that are not among the ids seen before, in the order they were made.
inline std::vector<Bullet*> newShots(armedtest::ArmedSession& s, const std::set<int32_t>& before) {
  std::vector<Bullet*> made;
  for (Bullet* b : playerShots(s, *s.h.server))
    if (!before.count(b->objectUID)) made.push_back(b);
  return made;
}

// The bullets one shot from the muzzle along the angle has made on the server, a frame later,
// in the order they were made.
inline std::vector<Bullet*> bulletsOfOneShot(armedtest::ArmedSession& s, Vector3 muzzle, float angle) {
  const std::set<int32_t> before = playerShotIds(s, *s.h.server);
  fireOnce(s, muzzle, angle);
  s.h.frame();
  return newShots(s, before);
}

// Player 0's gun on every peer: of the class and type, with the period and heat cost, and the
// ship kicked back by the kick at the rate 4.
template <class W>
void expectGunOnEveryPeer(armedtest::ArmedSession& s, int32_t type, double period, float cost, float kick) {
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    Weapon* gun = s.on(*role, s.weapon(0));
    ASSERT_NE(dynamic_cast<W*>(gun), nullptr);
    EXPECT_EQ(gun->type, type);
    EXPECT_EQ(gun->firePeriod, period);
    EXPECT_EQ(gun->heatCost, cost);
    EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, kick);
    EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.rate, 4.0f);
  }
}

// A shot's places against the expected ones, in order: kind, offsets and turn.
inline void expectPlaces(const std::vector<gun_shot::BulletPlace>& got, const std::vector<gun_shot::BulletPlace>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].bulletLevel, want[i].bulletLevel) << "bullet " << i;
    EXPECT_EQ(got[i].forward, want[i].forward) << "bullet " << i;
    EXPECT_EQ(got[i].lateral, want[i].lateral) << "bullet " << i;
    EXPECT_EQ(got[i].turn, want[i].turn) << "bullet " << i;
  }
}

// Where a bullet of the place starts: the muzzle moved along the angle and across it.
inline Vector3 startOf(Vector3 muzzle, float angle, const gun_shot::BulletPlace& p) {
  return Vector3(muzzle.x + p.forward * std::cos(angle) - p.lateral * std::sin(angle),
                 muzzle.y + p.forward * std::sin(angle) + p.lateral * std::cos(angle), 0.0f);
}

// Server code: a bullet of the kind, owned by player 0, from the point along the angle,
// announced to the clients.
template <class B>
B* launchAlone(armedtest::ArmedSession& s, B* (*make)(int), int kind, Vector3 at, float angle) {
  B* bullet = nullptr;
  s.h.asServer([&] {
    bullet = make(kind);
    s.h.server->registerObject(bullet);
    B::launch(bullet, s.records()[0], at, angle);
    OxaBase::netCallPostReplicate(bullet);
    OxaBase::netCallPostSpawn(bullet);
    OxaBase::netAddChild(s.controllerOf(*s.h.server)->playerShotLayer, bullet);
  });
  return bullet;
}

// Server code: an enemy that no test's shots kill (100000 hit points) at the point, with one
// sphere of the radius and, if given, the sphere's damage factor.
inline enemytest::TestEnemy* sturdyEnemy(armedtest::ArmedSession& s, Vector3 at, float radius,
                                         std::optional<float> factor = std::nullopt) {
  enemytest::TestEnemy* enemy = nullptr;
  s.h.asServer([&] {
    enemy = new enemytest::TestEnemy();
    s.h.server->registerObject(enemy);
    Enemy::construct(enemy);
    Enemy::setHitPoints(enemy, 100000, -1);
    MoverSequence::placeAt(enemy->getMoverSequence(), at, 0.0f, nullptr);
    HitSphere* sphere = HitSphere::create(enemy, 0, 0, radius);
    if (factor) HitSphere::setParam(sphere, *factor);
    OxaBase::netCallPostReplicate(enemy);
    OxaBase::netCallPostSpawn(enemy);
    OxaBase::netAddChild(s.controllerOf(*s.h.server)->enemyLayer, enemy);
  });
  return enemy;
}

// What one shot of the weapon at the level, fired straight up from the point, has taken from
// the enemy's hit points on each peer (server first) after the seconds.
inline std::vector<int32_t> dealtByOneShot(armedtest::ArmedSession& s, enemytest::TestEnemy* enemy, int32_t type,
                                           int32_t level, Vector3 at, double seconds) {
  setWeapon(s, type, level);
  std::vector<int32_t> hitPoints;
  for (NetRole* role : s.roles()) hitPoints.push_back(s.on(*role, enemy)->hitPoints);
  fireOnce(s, at, HALF_PI);
  s.h.run(seconds);
  for (size_t r = 0; r < s.roles().size(); ++r) hitPoints[r] -= s.on(*s.roles()[r], enemy)->hitPoints;
  return hitPoints;
}

}  // namespace weapontest
