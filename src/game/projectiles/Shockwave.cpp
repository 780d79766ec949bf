#include "game/projectiles/Shockwave.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/GameController.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Shockwave, GameObject, makeRegisteredObject<Shockwave>)

class ShockwaveConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit ShockwaveConstructRPC(OxaBase* t = nullptr, OxaBase* o = nullptr, Vector3 a = {0, 0, 0}, float r = 0,
                                 int32_t from = 0, int32_t to = 0, int32_t k = 0, float g = 0)
      : RPC(true, true, false, t), owner(o), at(a), maxRadius(r), damageStart(from), damageEnd(to), kind(k),
        growthRate(g) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, maxRadius);
    p->doInt(damageStart);
    p->doInt(damageEnd);
    p->doInt(kind);
    doSharedHalfFloat(p, growthRate);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &owner);
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &maxRadius);
    addIntProperty(c, "", &damageStart);
    addIntProperty(c, "", &damageEnd);
    addIntProperty(c, "", &kind);
    addFloatProperty(c, "", &growthRate);
  }
  void execute() override {
    auto* wave = callTarget<Shockwave>(target, "Shockwave::construct");
    PlayerInfo* record = nullptr;
    if (wave && callArgument<PlayerInfo>(owner, &record, "Shockwave::construct"))
      wave->local_construct(record, at, maxRadius, damageStart, damageEnd, kind, growthRate);
  }
  OxaBase* owner;
  Vector3 at;
  float maxRadius;
  int32_t damageStart, damageEnd, kind;
  float growthRate;
};
OXA_IMPLEMENT_HIDDEN_CLASS(ShockwaveConstructRPC, RPC, makeRegisteredMessage<ShockwaveConstructRPC>)

class ShockwaveHitRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit ShockwaveHitRPC(OxaBase* t = nullptr, OxaBase* s = nullptr, int32_t d = 0, Vector3 a = {0, 0, 0})
      : RPC(true, true, false, t), sphere(s), damage(d), at(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(sphere);
    p->doInt(damage);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &sphere);
    addIntProperty(c, "", &damage);
    addVector2Property(c, "", &at.x);
  }
  void execute() override {
    auto* wave = callTarget<Shockwave>(target, "Shockwave::hit");
    auto* s = callTarget<HitSphere>(sphere, "Shockwave::hit");
    if (wave && s) wave->local_hit(s, damage, at);
  }
  OxaBase* sphere;
  int32_t damage;
  Vector3 at;
};
OXA_IMPLEMENT_HIDDEN_CLASS(ShockwaveHitRPC, RPC, makeRegisteredMessage<ShockwaveHitRPC>)

void Shockwave::construct(Shockwave* wave, PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart,
                          int32_t damageEnd, int32_t damageKind, double growthRate) {
  ShockwaveConstructRPC m(wave, owner, at, maxRadius, damageStart, damageEnd, damageKind,
                          static_cast<float>(growthRate));
  RPC::call(m);
}

void Shockwave::hit(Shockwave* wave, HitSphere* sphere, int32_t damage, Vector3 at) {
  ShockwaveHitRPC m(wave, sphere, damage, at);
  RPC::call(m);
}

Shockwave* Shockwave::spawn(PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart, int32_t damageEnd,
                            int32_t damageKind, double growthRate) {
  GameController* gc = GameController::current();
  if (!gc || !gc->playerShotLayer) return nullptr;
  auto* wave = new Shockwave();
  static_cast<NetRole*>(THEROLE)->registerObject(wave);
  construct(wave, owner, at, maxRadius, damageStart, damageEnd, damageKind, growthRate);
  OxaBase::netCallPostReplicate(wave);
  OxaBase::netCallPostSpawn(wave);
  OxaBase::netAddChild(gc->playerShotLayer, wave);
  return wave;
}

void Shockwave::local_construct(PlayerInfo* owner, Vector3 at, float newMaxRadius, int32_t newDamageStart,
                                int32_t newDamageEnd, int32_t newDamageKind, double newGrowthRate) {
  GameObject::setPlayerOwner(this, owner);
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  maxRadius = newMaxRadius;
  damageStart = newDamageStart;
  damageEnd = newDamageEnd;
  damageKind = newDamageKind;
  growthRate = newGrowthRate;
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // What is in play now is all the ring will ever strike.
  GameRules* rules = GameRules::current();
  if (!rules) return;
  for (ChildIterator it(rules->getEnemySpheres()); !it.bEnd; it.advance()) {
    auto* s = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
    if (!s || !s->bEnabled || !s->bInBounds || (s->owner && s->owner->bIntangible)) continue;
    BasicLink::append(new ObjectRefNode(s), &candidates);
  }
}

int32_t Shockwave::damageAt(float atProgress) const {
  const auto value = static_cast<float>(damageStart + static_cast<float>(damageEnd - damageStart) * atProgress);
  return static_cast<int32_t>(value);
}

void Shockwave::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      progress = static_cast<float>(progress + growthRate * dt);
      // The last tick still strikes, with the full radius and the end damage.
      if (progress >= 1.0f) {
        bDeleted = true;
        progress = 1.0f;
      }
      const float radius = maxRadius * progress;
      const int32_t strike = damageAt(progress);
      if (playerOwner.get()) {
        for (ChildIterator it(&candidates); !it.bEnd; it.advance()) {
          auto* node = static_cast<ObjectRefNode*>(it.current);
          auto* s = dynamic_cast<HitSphere*>(node->get());
          if (!s || !s->bEnabled || (s->owner && s->owner->bIntangible)) continue;
          if (!s->overlaps(position, radius)) continue;
          hit(this, s, strike, s->position);
          node->bDeleted = true;
        }
      }
    }
  }
  OxaBase::tick(t, dt);
}

void Shockwave::local_hit(HitSphere* sphere, int32_t hitDamage, Vector3 at) {
  const int32_t dealt = sphere->owner ? sphere->owner->takeDamage(this, hitDamage, damageKind, at, sphere) : 0;
  if (auto* record = dynamic_cast<PlayerInfo*>(playerOwner.get())) record->pendingDamage += dealt;
}

void Shockwave::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(maxRadius);
  packet->doInt(damageStart);
  packet->doInt(damageEnd);
  packet->doInt(damageKind);
  auto rate = static_cast<float>(growthRate);
  packet->doHalfFloat(rate);
  if (!packet->bWriting) growthRate = rate;
  packet->doHalfFloat(progress);
}
