#include "game/enemies/Bomb.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/net/NetRole.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ParticleBurst.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/Shockwave.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Bomb, Enemy, makeRegisteredObject<Bomb>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr uint32_t RING_ORANGE = 0xffff8000;

void constructBomb(Bomb* b, float radius) { b->local_construct(radius); }

}  // namespace

OXA_REMOTE_CALL(BombConstructRPC, &constructBomb, CallKind::Replicated,
                arg::SharedHalf<"blast radius", 0.0f, Bomb::MOST_RADIUS>)
// The bomb's own copy of the enemy's death; in play the enemy's travels, reaching the same body
// through the virtual operation.
OXA_REMOTE_CALL(BombDieRPC, &Bomb::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

Bomb::Bomb() {
  setSkin(findSkin("bomb:0"));
  updateXform();
  basePoints = POINTS;
}

void Bomb::construct(Bomb* bomb, float blastRadius) { BombConstructRPC::send(bomb, blastRadius); }

bool Bomb::isBlastRadius(float radius) { return std::isfinite(radius) && radius >= 0.0f && radius <= MOST_RADIUS; }

void Bomb::local_construct(float newBlastRadius) {
  Enemy::local_construct();
  blastRadius = newBlastRadius;
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  // A tilt of only a look, drawn alike on every peer so that the peers' poses agree.
  rotation.z = netRole()->random.getF(1.0f) * PI / 2.0f - PI / 4.0f;
  updateXform();
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void Bomb::tick(double t, double dt) {
  if (MoverSequence* sequence = getMoverSequence()) {
    sequence->tick(t, dt);
    position = sequence->position;
  }
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      glintTimer += dt;
      if (glintInterval <= glintTimer) {
        glintTimer = 0.0;
        GameField* gc = GameField::current();
        if (gc && gc->flareLayer) {
          Vector3 fuse(20.0f, 5.0f, 0.0f), at;
          local2world(&at, &fuse);
          BasicLink::append(
              ParticleBurst::ParticleBurstGlint(1, at.x, at.y, at.z, 5.0f, 20.0f, 0.0f, TWO_PI, 0xffffffff, 1.0 / 2.0),
              gc->flareLayer);
        }
      }
    }
  }
  Enemy::tick(t, dt);
}

void Bomb::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  float radius = blastRadius;
  packet->doHalfFloat(radius);
  if (packet->bWriting || !packet->ok()) return;
  if (!isBlastRadius(radius)) {
    logWarning("Bomb::serializeState", "blast radius %g refused.", double(radius));
    packet->fail("blast radius out of range");
    return;
  }
  blastRadius = radius;
}

void Bomb::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    // Only a player's blow sets off the blast, which that player then owns: a chain of bombs
    // ends, since each bomb dies once.
    ServerOnlyBlock only;
    if (only.runs() && killer && killer->playerOwner.get()) {
      if (auto* owner = dynamic_cast<PlayerInfo*>(killer->getPlayerOwner()))
        Shockwave::spawn(owner, position, blastRadius, BLAST_START, BLAST_END, BLAST_KIND, 1.0);
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::effectsLayer();
  // The ring builds vertices: a client without a graphics device shows none.
  if (layer && hasGraphicsDevice())
    if (ExplosionRing* ring = Effects::spawnRing(findSkin("ringC:0"), position.x, position.y, position.z, RING_ORANGE,
                                                 blastRadius, 0.5, 1.0))
      BasicLink::append(ring, layer);
  GameObject::playSoundRandomPitch(findSound("explosionMissile"), position, 0.0f, 0.25f);
}
