/*
 * Flies the missile from its launch point to the origin and ends it in the blast shared with the
 * mine. local_launch aims it once; tick then speeds it up and moves it on every peer, while the
 * server tests each step with reachesTarget and sends the explode call. Clients also animate the
 * skin and trail the exhaust from the tail. Both weapons' explode handlers end in superBlast.
 */
#include "game/projectiles/SuperMissile.h"

#include <cmath>

#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/effects/Effects.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SuperMissile, GameObject, makeRegisteredObject<SuperMissile>)

namespace {
constexpr float PI_F = 3.14159265f;
constexpr uint32_t MISSILE_RING = 0xFFFF8000;
}  // namespace

OXA_REMOTE_CALL(SuperMissileLaunchRPC, &SuperMissile::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At)
OXA_REMOTE_CALL(SuperMissileExplodeRPC, &SuperMissile::local_explode, CallKind::Replicated)

SuperMissile::SuperMissile() {
  exhaust.width = 16.0f;
  exhaust.speed = 0.0f;
  animSprite = findFrames("superMissile");
  if (animSprite && !animSprite->skins.empty()) setSkin(animSprite->skins[0]);
}

SuperMissile::~SuperMissile() = default;

void SuperMissile::launch(SuperMissile* missile, PlayerInfo* owner, Vector3 at) {
  SuperMissileLaunchRPC::send(missile, owner, at);
}

void SuperMissile::explode(SuperMissile* missile) { SuperMissileExplodeRPC::send(missile); }

void SuperMissile::local_launch(PlayerInfo* owner, Vector3 at) {
  playerOwner.setTarget(owner);
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  // The angle of the vector from the missile to the origin: a launch at (0, -300) gives atan2(300,
  // 0), a quarter turn, so it flies along +y.
  const float toOrigin = std::atan2(0.0f - position.y, 0.0f - position.x);
  setAngle(toOrigin);
  rotation.z = toOrigin;
  // The transform is worked out again because the rotation changed after the first update.
  updateXform();
  exhaust.position = position;
  if (GameField* gc = GameField::current()) gc->waveStats.missilesUsed += 1;
}

bool SuperMissile::reachesTarget(Vector3 from, Vector3 to, Vector3 dir) {
  // Squared distances are compared, which spares the square roots.
  const float r2 = DETONATION_RADIUS * DETONATION_RADIUS;
  if (to.x * to.x + to.y * to.y + to.z * to.z < r2) return true;
  // The nearest point of this frame's step to the origin.
  const Vector3 step = to - from;
  const float len2 = step.x * step.x + step.y * step.y;
  // A step of no length would divide by zero below; the end point has already been tested.
  if (len2 > 0.0f) {
    // u is how far along the step the origin projects. From (-100, 0) to (100, 0) both ends lie
    // outside the circle, but u = 20000 / 40000 = 0.5 gives the point (0, 0), a hit.
    float u = -(from.x * step.x + from.y * step.y) / len2;
    // Without the clamp a missile still far off would hit: from (-300, 0) to (-290, 0) u is 30,
    // which lands on the origin, while 1 keeps the point at -290.
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    const float nx = from.x + step.x * u, ny = from.y + step.y * u;
    if (nx * nx + ny * ny < r2) return true;
  }
  // Beyond the origin the way to it lies behind the missile.
  return -(to.x * dir.x + to.y * dir.y) < 0.0f;
}

void SuperMissile::tick(double t, double dt) {
  speed += acceleration * static_cast<float>(dt);
  const float step = speed * static_cast<float>(dt);
  // Kept before the move, since reachesTarget needs both ends of the step.
  const Vector3 from = position;
  position = position + heading * step;
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs() && !bDeleted && reachesTarget(from, position, heading)) {
      explode(this);
      bDeleted = true;
    }
  }
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      const int n = animSprite ? static_cast<int>(animSprite->skins.size()) : 0;
      // The phase wraps at 1, so the animation runs through three times a second.
      animPhase = static_cast<float>(std::fmod(animPhase + 3.0 * dt, 1.0));
      if (n > 1) {
        // Scaling by n - 1 keeps the index inside the list even if the phase rounds up to 1.
        Skin* frame = animSprite->skins[static_cast<size_t>(std::trunc(animPhase * static_cast<float>(n - 1)))];
        if (frame != pSkin) setSkin(frame);
      }
      const Vector3 nozzle(-13.0f, 0.0f, 0.0f);
      // Turns a point 13 units behind the missile's centre into world space; this relies on the
      // updateXform above having followed the move.
      local2world(&exhaust.position, &nozzle);
      exhaust.speed = speed;
      exhaust.angle = angle + PI_F;
      exhaust.tick(t, dt);
    }
  }
  OxaBase::tick(t, dt);
}

void SuperMissile::render() {
  exhaust.render();
  GameObject::render();
}

void SuperMissile::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The value travels through a copy and is taken over only on reading, so writing a packet leaves
  // the sender's speed as it was.
  float s = speed;
  packet->doHalfFloat(s);
  if (!packet->bWriting) speed = s;
}

void SuperMissile::local_explode() { superBlast(this, MISSILE_RING, true); }

void superBlast(GameObject* source, uint32_t ringColour, bool bBurst) {
  GameField* gc = GameField::current();
  if (!gc) return;
  const Vector3 p = source->position;
  if (gc->enemyShotLayer) OxaBase::netDestroyChildren(gc->enemyShotLayer);
  GameField::damageAllEnemies(gc, source, SuperMissile::BLAST_DAMAGE, 0, p);
  // Clearing the shots and the damage call come before this point because they must run on every
  // peer; what follows is for eyes and ears.
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const bool bHigh = detailIsHigh();
  // The ring has vertices of its own: only where this machine can draw.
  if (bHigh && gc->effectLayer && hasGraphicsDevice())
    gc->effectLayer->addChild(Effects::spawnRing(findSkin("ringB:0"), p.x, p.y, p.z, ringColour, 800.0f, 0.25, 1.25));
  if (bBurst && gc->effectLayer)
    gc->effectLayer->addChild(ParticleBurst::createExplosion(bHigh ? 40 : 10, p.x, p.y, p.z, 50.0f, 500.0f, 0.0f,
                                                             2.0f * PI_F, 4.0f, 10.0f, 0xFFFFFFFF, 1.0, 1.5));
  gc->shakeView(0.15f, 0.75f);
  if (Sound* bang = findSound("explosionMissile")) GameObject::playSoundRandomPitch(bang, p, 0.0f, 0.25f);
}
