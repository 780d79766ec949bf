/*
 * Offers the enemy spheres near the shot to their overlap test and sends the impact for the first
 * that passes; without game rules nothing is hit.
 */
#include "game/projectiles/PlayerShotHits.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "game/core/GameObject.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/projectiles/Bullet.h"

bool hitFirstEnemySphere(Bullet* shot, Vector3 at, float radius) {
  GameRules* rules = GameRules::current();
  if (!rules) return false;
  bool bHit = false;
  forEachSphereNear(rules->getEnemySpheres(), SphereArea::around(at, radius), [&](HitSphere* s) {
    if (!s->overlaps(at, radius)) return false;
    Bullet::impactHere(shot, s);
    // Records the hit for the caller and ends the search.
    return bHit = true;
  });
  return bHit;
}
