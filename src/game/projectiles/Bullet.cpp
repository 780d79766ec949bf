/*
 * Turns a projectile's hit into damage, statistics and removal, and holds the launch and cleanup
 * steps that projectile classes share. A hit sent with impactHere goes on through impact, using
 * the position of the bullet copy on the peer that runs it. local_impact then does the work of the
 * hit and credits the shooter. The shooter must therefore be set before the first hit, or neither
 * the shot nor its damage is counted.
 */
#include "game/projectiles/Bullet.h"

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/app/GameState.h"
#include "game/core/CallTarget.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/ImpactCall.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Bullet, GameObject, makeRegisteredObject<Bullet>)

namespace {

ProfileRecord* waveStats() {
  GameField* gc = GameField::current();
  return gc ? &gc->waveStats : nullptr;
}

// The hit at this peer's own copy of the bullet's position.
void impactHereOn(Bullet* bullet, HitSphere* sphere) {
  // The position is read when the call executes, so no coordinates travel with it, and peers whose
  // copies differ slightly pass slightly different points.
  if (callTarget<HitSphere>(sphere, "BulletImpactHereRPC::execute")) Bullet::impact(bullet, sphere, bullet->position);
}

}  // namespace

OXA_IMPACT_CALL(BulletImpactRPC, Bullet)
OXA_REMOTE_CALL(BulletImpactHereRPC, impactHereOn, CallKind::Replicated, arg::Object<HitSphere, "sphere">)

void Bullet::impact(Bullet* bullet, HitSphere* sphere, Vector3 at) { BulletImpactRPC::send(bullet, sphere, at); }

void Bullet::impactHere(Bullet* bullet, HitSphere* sphere) { BulletImpactHereRPC::send(bullet, sphere); }

PlayerInfo* Bullet::shooter() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

OxaBase* Bullet::playerShotLayer() {
  GameField* gc = GameField::current();
  return gc ? gc->playerShotLayer : nullptr;
}

void Bullet::startAt(OxaBase* owner, Vector3 at, float newHeading) {
  setShooter(owner);
  position = at;
  updateXform();
  setAngle(newHeading);
  // rotation.z is a field of its own beside the angle, so both are set, and the transform is
  // refreshed again after the turn.
  rotation.z = newHeading;
  updateXform();
}

void Bullet::setShooter(OxaBase* owner) {
  GameObject::setPlayerOwner(this, owner);
  ProfileRecord* stats = waveStats();
  // The owner is stored first because shooter() reads it back. Each call with a player counts one
  // shot, so a second call for the same bullet would count it twice.
  if (bCountsAsShot && shooter() && stats) stats->shotsFired += 1;
}

void Bullet::local_impact(HitSphere* sphere, Vector3 at) {
  // A sphere without an owner takes no damage, yet the hit still removes the bullet and counts as
  // an impact.
  const int32_t dealt = sphere->owner ? sphere->owner->takeDamage(this, damage, damageKind, at, sphere) : 0;
  {
    ServerOnlyBlock only;
    if (only.runs() && bDieOnImpact) bDeleted = true;
  }
  PlayerInfo* record = shooter();
  if (!record) return;
  // Counted per hit rather than per bullet, so a shot that survives its impacts can add more than
  // one.
  if (ProfileRecord* stats = waveStats()) stats->shotsImpacted += 1;
  record->pendingDamage += dealt;
}

void Bullet::addImpactEffect(OxaBase* (*make)(Vector3 at), Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs() || (gameState && gameState->settings.detail < 1)) return;
  GameField* gc = GameField::current();
  if (!gc || !gc->topEffectLayer) return;
  if (OxaBase* effect = make(at)) BasicLink::append(effect, gc->topEffectLayer);
}

bool Bullet::removeWhenOutOfView() {
  // bVisible is only meaningful after this refresh, so the order matters.
  refreshVisibility();
  if (bVisible) return false;
  bDeleted = true;
  return true;
}
