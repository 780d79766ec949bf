#include "game/projectiles/PlayerShotHits.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "game/core/GameObject.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/Bullet.h"

bool hitFirstEnemySphere(Bullet* shot, Vector3 at, float radius) {
  GameRules* rules = GameRules::current();
  if (!rules) return false;
  for (ChildIterator it(rules->getEnemySpheres()); !it.bEnd; it.advance()) {
    auto* s = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
    if (!s || !s->bEnabled || !s->bInBounds || (s->owner && s->owner->bIntangible)) continue;
    if (!s->overlaps(at, radius)) continue;
    Bullet::impactHere(shot, s);
    return true;
  }
  return false;
}
