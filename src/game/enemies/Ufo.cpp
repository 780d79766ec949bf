/*
 * Runs what the saucer kinds share: flight, damage look, engine sound and a death that leaves a
 * wreck. A kind's constructor fills in skins, points and attack settings, and local_construct then
 * takes the hit points from the planet. Each tick advances the mover sequence, reads position and
 * roll from it, and then copies them to the separately drawn saucer and the sound, so both follow
 * the pose of the same tick. A stage change swaps the drone, and local_die has the server spawn
 * the wreck.
 */
#include "game/enemies/Ufo.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/UfoWreck.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Ufo, EnemyDamageStage, makeRegisteredObject<Ufo>)
// The saucer's own hit and death messages, registered only: the enemy's travel and reach the
// same bodies.
OXA_REMOTE_CALL(UfoOnHitRPC, &enemycall::onHit<Ufo>, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(UfoDieRPC, &enemycall::die<Ufo>, CallKind::Replicated, arg::Object<GameObject, "killer">)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float SAUCER_SPIN = 8.0f;  // saucer cycles a second
constexpr int GLASS_DEBRIS = 7;

}  // namespace

Ufo::Ufo() {
  classprop_numDamageStages = STAGES;
  bMayCarryKey = true;
  keyGlowSize = 250.0f;
  pSaucerTexture = findFrames("ufoSaucer");
  saucerPhase = gameRandomFraction();
  saucer.bSkipVisibility = true;
}

// The delegated constructor has already run in full here, so these lines overwrite its defaults. A
// kind without timed attacks leaves early and keeps the attack interval and drop chances it had
// before.
Ufo::Ufo(const Kind& kind) : Ufo() {
  stageSkins = {findSkin(kind.stageSkinNames[0]), findSkin(kind.stageSkinNames[1])};
  basePoints = kind.points;
  weakKinds = kind.weakKinds;
  resistantKinds = RESISTANT_KINDS;
  if (!kind.bTimedAttacksAndTableA) return;
  attackIntervalMin = 5.0;
  attackIntervalMax = 20.0;
  setDropTableA();
}

Ufo::~Ufo() = default;

void Ufo::setDropTableA() {
  const struct {
    int kind;
    float chance;
  } rows[] = {{DROP_POWERUP, 0.02f}, {DROP_GIFT, 0.02f}, {8, 0.02f}, {9, 0.025f}, {10, 1.0f / 30.0f}, {15, 0.05f}};
  for (const auto& r : rows) {
    dropChance[static_cast<size_t>(r.kind)] = r.chance;
    dropCount[static_cast<size_t>(r.kind)] = 1;
  }
}

Vector3 Ufo::worldPoint(Vector3 local) {
  Vector3 out;
  local2world(&out, &local);
  return out;
}

// hitPointsOn is virtual, so it is asked here and not in the constructor, where the call would
// reach Ufo's own version and give 0. A bomber on planet 3 starts with (3 + 5) * 200 = 1600.
void Ufo::local_construct() {
  Enemy::local_construct();
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
  maxHitPoints = hitPointsOn(enemy_services::planet());
  Enemy::setHitPoints(this, maxHitPoints, -1);
}

void Ufo::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  float roll = sequence ? sequence->rotation : rotation.z;
  // A heading of PI / 2 points up the screen while an upright saucer has a roll of 0, so a quarter
  // turn comes off.
  if (sequence && sequence->facingMode == MoverSequence::FACING_HEADING) roll -= PI / 2.0f;
  roll += static_cast<float>(std::cos(32.0 * t)) * rockingOf(damageStage);
  if (sequence) position = sequence->position;
  rotation = Vector3(0.0f, 0.0f, roll);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      saucerPhase += SAUCER_SPIN * static_cast<float>(dt);
      while (saucerPhase < 0.0f) saucerPhase += 1.0f;
      while (saucerPhase >= 1.0f) saucerPhase -= 1.0f;
      // The phase has been wrapped to at least 0 and below 1 before it picks a frame. With a
      // missing or empty sheet the saucer keeps the skin it has.
      if (pSaucerTexture && !pSaucerTexture->skins.empty()) {
        const int count = static_cast<int>(pSaucerTexture->skins.size());
        if (Skin* frame = pSaucerTexture->skins[static_cast<size_t>(frameOfPhase(saucerPhase, count))])
          saucer.setSkin(frame);
      }
      saucer.position = position;
      saucer.rotation = rotation;
      saucer.updateXform();
      if (!bIntangible) {
        if (engineSound.isSilent())
          startEngine("engineUfo");
        else
          engineSound.updatePan(position.x, position.y, position.z);
      }
    }
  }
  Enemy::tick(t, dt);
}

void Ufo::startEngine(const char* sound) {
  if (Sound* s = findSound(sound))
    engineSound.start(s, position.x, position.y, position.z, 0.5f + 0.5f * gameRandomFraction(), 1.0);
}

void Ufo::render() {
  Enemy::render();
  saucer.render();
}

void Ufo::applyDamageStageSkin() {
  if (damageStage < 0 || damageStage >= STAGES) return;
  Skin* skin = stageSkins[static_cast<size_t>(damageStage)];
  if (skin && skin != pSkin) {
    setSkin(skin);
    updateXform();
  }
}

void Ufo::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  // A killing hit makes no ricochet, since local_die plays the sounds of the death.
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

void Ufo::onDamageStageChanged() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Thirty units up in the saucer's own frame, so the glass leaves from the same spot of a tilted
  // saucer.
  const Vector3 at = worldPoint(Vector3(0.0f, 30.0f, 0.0f));
  if (OxaBase* layer = enemy_services::effectsLayer())
    BasicLink::append(Effects::spawnDebris(6, GLASS_DEBRIS, at.x, at.y, at.z, PI / 2.0f, PI, 100.0f, 300.0f, 1.0f,
                                           1.0f, true, 1.0, 0.0),
                      layer);
  GameObject::playSoundRandomPitch(findSound("glassShatterLight"), position, -0.25f, -0.25f);
  // The damaged drone keeps playing once begun, because tick starts "engineUfo" only while the
  // sound is silent.
  startEngine("engineUfoDamaged");
}

void Ufo::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    // The wreck is the server's: it draws nothing shared, and the controller holds it so the
    // wave waits until it has fallen out of view.
    ServerOnlyBlock only;
    if (only.runs()) {
      const float roll = rotation.z;
      // Roll 0 gives an angle of PI / 2 and a velocity of (0, 100); roll PI / 2 gives (-100, 0).
      const float a = roll + PI / 2.0f;
      auto* wreck = spawn<UfoWreck>(nullptr, [&](UfoWreck* w) {
        UfoWreck::construct(w, position, roll, Vector3(WRECK_SPEED * std::cos(a), WRECK_SPEED * std::sin(a), 0.0f));
      });
      enemy_services::holdObject(wreck);
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  GameObject::playSoundRandomPitch(pickFromGroup("impactMetal2s"), position, 0.0f, 0.2f);
  GameObject::playSoundRandomPitch(findSound("engineSputter"), position, -0.25f, 0.25f);
}
