#include "game/enemies/Invader.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/ParticleBurst.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletInvader.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Invader, Enemy, makeRegisteredObject<Invader>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;

int32_t waveInPlanet() {
  GameField* gc = GameField::current();
  return gc ? gc->waveInPlanet : 0;
}

bool isInvaderKind(int32_t kind) { return Invader::isKind(kind); }

}  // namespace

OXA_REMOTE_CALL(InvaderConstructRPC, static_cast<void (Invader::*)(int32_t)>(&Invader::local_construct),
                CallKind::Replicated, arg::IntIf<"invader kind", &isInvaderKind>)
// The invader's own copies of the enemy's death and attack; in play the enemy's travel,
// reaching the same bodies through the virtual operations.
OXA_REMOTE_CALL(InvaderDieRPC, &Invader::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(InvaderAttackRPC, &Invader::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

Invader::Invader() {
  pAlienTexture = findFrames("invaderAliens");
  attackIntervalMin = 3.0;
  attackIntervalMax = 30.0;
  dropChance[DROP_POWERUP] = 1.0f / 30.0f;
  dropCount[DROP_POWERUP] = 1;
}

void Invader::construct(Invader* invader, int32_t kind) { InvaderConstructRPC::send(invader, kind); }

Vector3 Invader::snapToGrid(Vector3 p, int32_t step) { return snapToIntegerGrid(p, step); }

bool Invader::isKind(int32_t kind) {
  if (kind < 0) return false;
  // Without the picture data (a tool, a bare role) there is no sheet to hold a kind against.
  Texture* sheet = findFrames("invaderAliens");
  return !sheet || kind < static_cast<int32_t>(sheet->skins.size() / 2);
}

int32_t Invader::frameOf(int32_t kind, double t) { return 2 * kind + static_cast<int32_t>(t) % 2; }

void Invader::local_construct(int32_t newKind) {
  Enemy::local_construct();
  // A peer's kind is checked where the call is read; this is the server's own wave asking.
  if (isKind(newKind)) {
    kind = newKind;
  } else {
    logWarning("Invader::local_construct", "kind %d has no frames in \"invaderAliens\"; kind %d kept.", newKind,
               kind);
  }
  Enemy::setHitPoints(this, hitPointsOn(waveInPlanet()), -1);
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void Invader::netPostReplicate() {
  Enemy::netPostReplicate();
  basePoints = basePointsOn(waveInPlanet());
}

void Invader::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  const int32_t frame = frameOf(kind, t);
  if (pAlienTexture && frame >= 0 && frame < static_cast<int32_t>(pAlienTexture->skins.size())) {
    // A sheet with a hole keeps the look the invader had.
    if (Skin* skin = pAlienTexture->skins[static_cast<size_t>(frame)]; skin && skin != pSkin) setSkin(skin);
  }
  // The smooth flight turns into the arcade's steps; the rotation is left as it is.
  if (sequence) position = snapToGrid(sequence->position, GRID);
  updateXform();
  Enemy::tick(t, dt);
}

void Invader::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  int32_t copied = kind;
  packet->doInt(copied);
  if (packet->bWriting || !packet->ok()) return;
  if (!isKind(copied)) {
    logWarning("Invader::serializeState", "kind %d has no frames in \"invaderAliens\"; refused.", copied);
    packet->fail("invader kind out of range");
    return;
  }
  kind = copied;
}

void Invader::local_attack(Vector3 at, int32_t) {
  // Every peer makes the same shot under the same id: no draw decides anything here.
  spawn<BulletInvader>(enemy_services::enemyShotLayer(), [&](BulletInvader* shot) {
    BulletInvader::launch(shot, Vector3(at.x, at.y - SHOT_DROP, at.z), 1.5f * PI, SHOT_SPEED);
  });
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound("zapInvader"), position, 0.0f, 0.0f);
}

void Invader::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const Vector3 p = position;
  const int count = enemy_services::isHighDetail() ? 16 : 4;
  enemy_services::intoEffects(new ParticleBurst(count, p.x, p.y, p.z, 20.0f, 80.0f, 0.0f, 2.0f * PI, 0.5f, 1.0f,
                                                0xFFFFFFFF, findFrames("rodevizIquare"), 1.0 / 2.0, 1.0 / 1.0));
  GameObject::playSoundRandomPitch(findSound("explosionInvader"), p, 0.0f, 0.0f);
}
