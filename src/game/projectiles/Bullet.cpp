#include "game/projectiles/Bullet.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/app/GameState.h"
#include "game/core/CallTarget.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/core/HitSphere.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Bullet, GameObject, makeRegisteredObject<Bullet>)

class BulletImpactRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BulletImpactRPC(OxaBase* t = nullptr, OxaBase* s = nullptr, Vector3 a = {0, 0, 0})
      : RPC(true, true, false, t), sphere(s), at(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(sphere);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &sphere);
    addVector2Property(c, "", &at.x);
  }
  void execute() override {
    auto* b = callTarget<Bullet>(target, "Bullet::impact");
    auto* s = callTarget<HitSphere>(sphere, "Bullet::impact");
    if (b && s) b->local_impact(s, at);
  }
  OxaBase* sphere;
  Vector3 at;
};
OXA_IMPLEMENT_HIDDEN_CLASS(BulletImpactRPC, RPC, makeRegisteredMessage<BulletImpactRPC>)

class BulletImpactHereRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BulletImpactHereRPC(OxaBase* t = nullptr, OxaBase* s = nullptr) : RPC(true, true, false, t), sphere(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(sphere);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &sphere); }
  void execute() override {
    auto* b = callTarget<Bullet>(target, "Bullet::impactHere");
    auto* s = callTarget<HitSphere>(sphere, "Bullet::impactHere");
    if (b && s) Bullet::impact(b, s, b->position);
  }
  OxaBase* sphere;
};
OXA_IMPLEMENT_HIDDEN_CLASS(BulletImpactHereRPC, RPC, makeRegisteredMessage<BulletImpactHereRPC>)

void Bullet::impact(Bullet* bullet, HitSphere* sphere, Vector3 at) {
  BulletImpactRPC m(bullet, sphere, at);
  RPC::call(m);
}

void Bullet::impactHere(Bullet* bullet, HitSphere* sphere) {
  BulletImpactHereRPC m(bullet, sphere);
  RPC::call(m);
}

namespace {

ProfileRecord* waveStats() {
  GameController* gc = GameController::current();
  return gc ? &gc->waveStats : nullptr;
}

}  // namespace

PlayerInfo* Bullet::shooter() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

void Bullet::startAt(OxaBase* owner, Vector3 at, float newHeading) {
  setShooter(owner);
  position = at;
  updateXform();
  setAngle(newHeading);
  rotation.z = newHeading;
  updateXform();
}

void Bullet::setShooter(OxaBase* owner) {
  GameObject::setPlayerOwner(this, owner);
  ProfileRecord* stats = waveStats();
  if (bCountsAsShot && shooter() && stats) stats->shotsFired += 1;
}

void Bullet::local_impact(HitSphere* sphere, Vector3 at) {
  const int32_t dealt = sphere->owner ? sphere->owner->takeDamage(this, damage, damageKind, at, sphere) : 0;
  {
    ServerOnlyBlock only;
    if (only.runs() && bDieOnImpact) bDeleted = true;
  }
  PlayerInfo* record = shooter();
  if (!record) return;
  if (ProfileRecord* stats = waveStats()) stats->shotsImpacted += 1;
  record->pendingDamage += dealt;
}

void Bullet::addImpactEffect(OxaBase* (*make)(Vector3 at), Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs() || (gameState && gameState->settings.detail < 1)) return;
  GameController* gc = GameController::current();
  if (!gc || !gc->topEffectLayer) return;
  if (OxaBase* effect = make(at)) BasicLink::append(effect, gc->topEffectLayer);
}

bool Bullet::removeWhenOutOfView() {
  refreshVisibility();
  if (bVisible) return false;
  bDeleted = true;
  return true;
}
