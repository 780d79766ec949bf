/*
 * Turns one animation phase into both the sprite's frame and the breathing of its body. The phase
 * is redrawn from the shared generator on construction and advanced by each tick. Position and
 * rotation come from the mover sequence when there is one, and a hit adds a short recoil on top.
 * Hits, deaths and attacks run as calls on the local_ bodies, and a death's smoke, feather and
 * sound belong to the clients alone.
 */
#include "game/enemies/Chick.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/session/EnemyServices.h"
#include "game/enemies/Viruvor.h"
#include "game/effects/FeatherParticle.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletDroppings.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Chick, Enemy, makeRegisteredObject<Chick>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr uint32_t CHICK_YELLOW = 0xffffdb6a;
}  // namespace

OXA_REMOTE_CALL(ChickConstructRPC, &Chick::local_construct, CallKind::Replicated)
// The chick's own copies of the enemy's hit, death and attack; in play the enemy's travel,
// reaching the same bodies through the virtual operations.
OXA_REMOTE_CALL(ChickOnHitRPC, &Chick::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(ChickDieRPC, &Chick::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(ChickAttackRPC, &Chick::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

Chick::Chick() : texture(findFrames("chick")), animPhase(gameRandomFraction()) {
  bMayCarryKey = true;
  keyGlowSize = 150.0f;
  weakKinds = 0x80;
  resistantKinds = 0;
  attackIntervalMin = 5.0;
  attackIntervalMax = 50.0;
}

void Chick::construct(Chick* chick) { ChickConstructRPC::send(chick); }

void Chick::local_construct() {
  Enemy::local_construct();
  // Hit points grow by 50 a planet: planet 0 gives 50, planet 3 gives 200.
  Enemy::setHitPoints(this, hitPointsOn(enemy_services::planet()), -1);
  // The breathing scales the hit sphere too: a shared phase keeps the peers' spheres alike.
  animPhase = netRole()->random.getF(1.0f);
  HitSphere::create(this, 0.0f, 0.0f, 14.0f);
}

void Chick::netPostReplicate() {
  Enemy::netPostReplicate();
  basePoints = pointsOn(enemy_services::planet());
  const float p = enemy_services::gameProgress();
  // The chance rises from 1 in 60 at progress 0 to 1 in 30 at progress 1; the gift below follows
  // the same curve.
  dropChance[DROP_POWERUP] = 1.0f / (60.0f - 30.0f * p);
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = 1.0f / (60.0f - 30.0f * p);
  dropCount[DROP_GIFT] = 1;
  dropChance[5] = 1.0f / 30.0f;
  dropCount[5] = 1;
  // A copy that joins a paused game is drawn before its first tick.
  if (Skin* skin = skinOfPhase()) setSkin(skin);
}

Skin* Chick::skinOfPhase() const {
  const int frames = texture ? static_cast<int>(texture->skins.size()) : 0;
  const int frame = Viruvor::pingPongFrame(animPhase, frames);
  // The range check also covers a missing texture or one without frames: the count is then 0, no
  // index passes, and the result is null.
  return frame >= 0 && frame < frames ? texture->skins[static_cast<size_t>(frame)] : nullptr;
}

void Chick::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  // The sequence moves first, so the position and rotation read below are this tick's.
  if (sequence) sequence->tick(t, dt);
  animPhase = std::fmod(animPhase + animSpeed * static_cast<float>(dt), 1.0f);
  Skin* skin = skinOfPhase();
  // Width is multiplied by k and height divided by it, so the drawn area stays constant. At phase
  // 0 k is 1.03125 (wide and low), at phase 0.5 it is 0.96875 (narrow and tall).
  const float k = 1.0f + std::cos(TWO_PI * animPhase) / 32.0f;
  const Vector3 size(bodyScale * k, bodyScale / k, 1.0f);
  float r = sequence ? sequence->rotation : rotation.z;
  // A heading of 0 points right while the picture points up, so a quarter turn is taken off:
  // flying straight up (PI / 2) gives a roll of 0.
  if (sequence && sequence->facingMode == MoverSequence::FACING_HEADING) r -= PI / 2.0f;
  const Vector3 at = (sequence ? sequence->position : position) + recoilOffset.value;
  const Vector3 turn(0.0f, 0.0f, r);
  setSkinAndTransform(skin, &at, &turn, &size);
  // Advanced only after it was used, so the first tick after a hit shows the full recoil.
  recoilOffset.tick(t, dt);
  Enemy::tick(t, dt);
}

void Chick::local_onHit(GameObject*, Vector3 at, bool killed) {
  if (killed) return;
  // The push runs from the hit point through the centre, always 10 units long: a shot from
  // straight below lifts the chick by 10. The zero target then brings it back.
  recoilOffset.setValue((position - at).normalize() * 10.0f);
  recoilOffset.setTarget(Vector3(0.0f, 0.0f, 0.0f));
}

void Chick::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    BasicLink::append(ParticleBurst::createSmoke(4, position.x, position.y, position.z, 5.0f, 25.0f, 0.0f, TWO_PI, 0.5f,
                                                 1.0f, CHICK_YELLOW, 1.0 / 3.0, 1.0 / 2.0),
                      layer);
    // Purely a look, so it draws from the local generator and leaves the shared one, which the
    // peers must use in step, untouched.
    if (enemy_services::isHighDetail() && gameRandom() % 5 == 0) {
      const float u1 = gameRandomFraction();
      const float u2 = gameRandomFraction();
      BasicLink::append(new FeatherParticle(position.x, position.y, position.z, TWO_PI * u2, 25.0f + 25.0f * u1, 2),
                        layer);
    }
  }
  GameObject::playSoundRandomPitch(pickFromGroup("chickDies"), position, 0.0f, 0.2f);
}

void Chick::local_attack(Vector3 at, int32_t) {
  spawn<BulletDroppings>(enemy_services::enemyShotLayer(), [&](BulletDroppings* droppings) {
    // From 75 at progress 0 to 200 at progress 1, plus a random share of up to 10. The heading of
    // -PI / 2 sends it straight down.
    const float speed = 75.0f + 125.0f * enemy_services::gameProgress() + netRole()->random.getF(10.0f);
    BulletDroppings::launch(droppings, at, -PI / 2.0f, speed);
  });
  GameObject::playSoundRandomPitch(findSound("droppingsSound"), at, 0.0f, 0.25f);
}
