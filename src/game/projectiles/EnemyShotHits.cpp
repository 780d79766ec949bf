/*
 * Offers the player spheres near the point to testAgainstPoint and sends the impact for the first
 * that passes; without game rules nothing is hit.
 */
#include "game/projectiles/EnemyShotHits.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "game/core/GameObject.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/projectiles/Bullet.h"

bool hitFirstPlayerSphere(Bullet* shot, Vector3 at, float radius) {
  GameRules* rules = GameRules::current();
  if (!rules) return false;
  bool bHit = false;
  forEachSphereNear(rules->getPlayerSpheres(), SphereArea::around(at, radius), [&](HitSphere* s) {
    if (!s->testAgainstPoint(at, radius)) return false;
    Bullet::impactHere(shot, s);
    // Records the hit for the caller and ends the search.
    return bHit = true;
  });
  return bHit;
}
