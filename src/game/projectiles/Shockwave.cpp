/*
 * Drives a growing ring of damage through two replicated calls. spawn sends the construct call,
 * whose local_construct sets the values on every peer and, on the server, fills candidates. The
 * server's tick then grows progress, tests the remaining candidates against the new radius and
 * sends a hit call for each one reached, and local_hit applies it on every peer.
 */
#include "game/projectiles/Shockwave.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/Spawn.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Shockwave, GameObject, makeRegisteredObject<Shockwave>)

namespace {

// A hit needs its sphere: a call that names none is dropped with a warning.
void hitOn(Shockwave* wave, HitSphere* sphere, int32_t damage, Vector3 at) {
  if (callTarget<HitSphere>(sphere, "ShockwaveHitRPC::execute")) wave->local_hit(sphere, damage, at);
}

}  // namespace

OXA_REMOTE_CALL(ShockwaveConstructRPC, &Shockwave::local_construct, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, arg::SharedHalf<"radius">, arg::Int<"damage at start">, arg::Int<"damage at end">,
                arg::Int<"damage kind">, arg::SharedHalf<"growth rate">)
OXA_REMOTE_CALL(ShockwaveHitRPC, hitOn, CallKind::Replicated, arg::Object<HitSphere, "sphere">, arg::Int<"damage">,
                arg::Point<"at">)

void Shockwave::construct(Shockwave* wave, PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart,
                          int32_t damageEnd, int32_t damageKind, double growthRate) {
  ShockwaveConstructRPC::send(wave, owner, at, maxRadius, damageStart, damageEnd, damageKind,
                              static_cast<float>(growthRate));
}

void Shockwave::hit(Shockwave* wave, HitSphere* sphere, int32_t damage, Vector3 at) {
  ShockwaveHitRPC::send(wave, sphere, damage, at);
}

// Returns null when there is no game field or no layer for player shots, so callers can't count on
// getting a ring.
Shockwave* Shockwave::spawn(PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart, int32_t damageEnd,
                            int32_t damageKind, double growthRate) {
  GameField* gc = GameField::current();
  if (!gc || !gc->playerShotLayer) return nullptr;
  return ::spawn<Shockwave>(gc->playerShotLayer, [&](Shockwave* wave) {
    construct(wave, owner, at, maxRadius, damageStart, damageEnd, damageKind, growthRate);
  });
}

void Shockwave::local_construct(PlayerInfo* owner, Vector3 at, float newMaxRadius, int32_t newDamageStart,
                                int32_t newDamageEnd, int32_t newDamageKind, double newGrowthRate) {
  GameObject::setPlayerOwner(this, owner);
  // The ring lies in the plane z = 0 whatever the caller passed.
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
  // Without rules the list stays empty, and the ring lives out its time striking nothing.
  if (!rules) return;
  forEachSphereNear(rules->getEnemySpheres(), SphereArea::everywhere(), [&](HitSphere* s) {
    BasicLink::append(new ObjectRefNode(s), &candidates);
    // False keeps the search going, so that every sphere is noted and not just the first.
    return false;
  });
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
        // Only marks the ring; the rest of this tick still runs. Progress is cut back to 1 so that
        // a long frame can't push the radius past the maximum or the damage past its end value.
        bDeleted = true;
        progress = 1.0f;
      }
      const float radius = maxRadius * progress;
      const int32_t strike = damageAt(progress);
      // Checked on each tick: once the owner is gone the ring strikes nothing more, yet still ages
      // and ends.
      if (playerOwner.get()) {
        for (ChildIterator it(&candidates); !it.bEnd; it.advance()) {
          auto* node = static_cast<ObjectRefNode*>(it.current);
          auto* s = dynamic_cast<HitSphere*>(node->get());
          // A sphere that is disabled or whose owner is intangible is passed over but not marked,
          // so a later tick can still strike it if that changes while the ring lives.
          if (!s || !s->bEnabled || (s->owner && s->owner->bIntangible)) continue;
          if (!s->overlaps(position, radius)) continue;
          hit(this, s, strike, s->position);
          // The radius goes on covering this sphere, so without the mark the next tick would
          // strike it again.
          node->bDeleted = true;
        }
      }
    }
  }
  OxaBase::tick(t, dt);
}

// Needs a sphere; hitOn has dropped calls without one. A sphere with no owner takes nothing and
// adds 0 to the record.
void Shockwave::local_hit(HitSphere* sphere, int32_t hitDamage, Vector3 at) {
  const int32_t dealt = sphere->owner ? sphere->owner->takeDamage(this, hitDamage, damageKind, at, sphere) : 0;
  // Credits what takeDamage returned, which need not be the damage sent.
  if (auto* record = dynamic_cast<PlayerInfo*>(playerOwner.get())) record->pendingDamage += dealt;
}

// The candidates aren't sent, since only the server reads them.
void Shockwave::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(maxRadius);
  packet->doInt(damageStart);
  packet->doInt(damageEnd);
  packet->doInt(damageKind);
  auto rate = static_cast<float>(growthRate);
  packet->doHalfFloat(rate);
  // Only a reader takes the narrowed rate; the writer keeps its double.
  if (!packet->bWriting) growthRate = rate;
  // Clients don't advance progress in tick, so their copy changes only here.
  packet->doHalfFloat(progress);
}
