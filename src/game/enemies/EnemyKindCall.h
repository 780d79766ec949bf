#pragma once
// The bodies of a kind's own copies of the enemy's calls: each reaches the kind's operation
// (through the virtual slot, as the enemy's call does) and takes an object of that kind only,
// so a copy sent to an object of another kind is dropped.
#include <cstdint>

#include "engine/core/Vector3.h"

class GameObject;

namespace enemycall {

template <class K>
void construct(K* enemy) {
  enemy->local_construct();
}
template <class K>
void onHit(K* enemy, GameObject* attacker, Vector3 at, bool killed) {
  enemy->local_onHit(attacker, at, killed);
}
template <class K>
void die(K* enemy, GameObject* killer) {
  enemy->local_die(killer);
}
template <class K>
void vanish(K* enemy) {
  enemy->local_vanish();
}
template <class K>
void attack(K* enemy, Vector3 at, int32_t kind) {
  enemy->local_attack(at, kind);
}

}  // namespace enemycall
