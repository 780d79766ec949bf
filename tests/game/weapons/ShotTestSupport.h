#pragma once
// What the tests of the gift weapons share: a weapon of a type and level for a ship of an
// armed session on every peer, one shot fired as the server's tick fires it, and the players'
// shots of any class that a role's player-shot layer holds, in layer order.
#include <cstdint>
#include <set>
#include <vector>

#include "../session/ArmedSession.h"
#include "engine/core/ChildIterator.h"
#include "game/session/GameController.h"
#include "game/session/PlayerObject.h"
#include "game/weapons/Bullet.h"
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

}  // namespace weapontest
