/*
 * Moves a droid along its mover sequence with a bob laid over the path, and swaps its head as
 * damage stages pass. Each tick takes the path point first, offsets the body from it by the bob,
 * and leaves the flame on the path itself. The kinds differ only in what their constructors pass
 * or set, and in the zapper's attack. In that attack the server picks the target and launches the
 * bolt, while clients only play the sound.
 */
#include "game/enemies/Droid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Droid, EnemyDamageStage, makeRegisteredObject<Droid>)
OXA_IMPLEMENT_HIDDEN_CLASS(DroidDrone, Droid, makeRegisteredObject<DroidDrone>)
OXA_IMPLEMENT_HIDDEN_CLASS(DroidZapper, Droid, makeRegisteredObject<DroidZapper>)
OXA_IMPLEMENT_HIDDEN_CLASS(DroidZapperB, DroidZapper, makeRegisteredObject<DroidZapperB>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
// Nuts, screws and panels.
constexpr int METAL_DEBRIS = 6;
constexpr int DEBRIS_PIECES = 6;
constexpr int GLINTS = 20;
constexpr uint32_t GLINT_COLOUR = 0xff40ff00;

}  // namespace

// The droids' own messages; in play the enemy's messages travel for hits, deaths and attacks,
// reaching the same bodies through the virtual operations.
OXA_REMOTE_CALL(DroidConstructRPC, &Droid::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(DroidOnHitRPC, &Droid::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(DroidDieRPC, &Droid::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(DroidZapperAttackRPC, &DroidZapper::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

// The bare base a peer may name has no heads and no hit points.
Droid::Droid() : Droid(nullptr, nullptr, 0) {}

Droid::Droid(const char* intactHead, const char* batteredHead, int32_t hitPoints) {
  classprop_numDamageStages = STAGES;
  // Without an intact head both skins stay null, and applyDamageStageSkin then leaves the picture
  // alone.
  if (intactHead) stageSkins = {findSkin(intactHead), findSkin(batteredHead)};
  baseHitPoints = hitPoints;
  flameSkin = findFrames("droidEngine");
  flamePhase = gameRandomFraction();
  // Provisional: local_construct replaces it with a draw from the shared generator. The flame's
  // phase above stays a local draw, since nothing but the picture depends on it.
  swayPhase = gameRandomFraction();
  flame.bSkipVisibility = true;
  keyGlowSize = 250.0f;
  bMayCarryKey = true;
  basePoints = POINTS;
  weakKinds = WEAK_KINDS;
  resistantKinds = 0;
  dropChance[DROP_POWERUP] = 0.2f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = 0.2f;
  dropCount[DROP_GIFT] = 1;
}

void Droid::construct(Droid* droid) { DroidConstructRPC::send(droid); }

// The cosine is shifted down by half the depth, so the body never rises above the path: phase 0
// gives 0, phase 0.25 gives -3, phase 0.5 gives -6.
float Droid::bobOf(float phase) { return BOB_DEPTH / 2.0f * std::cos(TWO_PI * phase) - BOB_DEPTH / 2.0f; }

void Droid::local_construct() {
  Enemy::local_construct();
  // The maximum comes from the kind's constructor, so it does not grow with the planet as the
  // chick's does: a drone has 2000 everywhere.
  maxHitPoints = baseHitPoints;
  Enemy::setHitPoints(this, maxHitPoints, -1);
  swayPhase = netRole()->random.getF(1.0f);
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void Droid::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  // The sequence must move before its position and rotation are read, or the body would trail it
  // by a tick.
  if (sequence) sequence->tick(t, dt);
  const Vector3 onPath = sequence ? sequence->position : position;
  const float h = sequence ? sequence->rotation : rotation.z;
  // Kept within one cycle: 0.9 plus a step of 0.2 gives 0.1.
  swayPhase = std::fmod(swayPhase + static_cast<float>(dt), 1.0f);
  const float b = bobOf(swayPhase);
  // The heading plus a quarter turn is the body's own up, so the bob tilts with the droid. With a
  // heading of 0 and b at -6 the body stands 6 units straight below the path.
  position = onPath + Vector3(b * std::cos(h + PI / 2.0f), b * std::sin(h + PI / 2.0f), 0.0f);
  rotation = Vector3(0.0f, 0.0f, h);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      flamePhase += FLAME_RATE * static_cast<float>(dt);
      while (flamePhase < 0.0f) flamePhase += 1.0f;
      while (flamePhase >= 1.0f) flamePhase -= 1.0f;
      if (flameSkin && !flameSkin->skins.empty()) {
        const int n = static_cast<int>(flameSkin->skins.size());
        // With 4 frames, phase 0.6 gives frame 2. The min guards the last index, should the
        // product round up to the frame count when the phase is just under 1.
        const int frame = std::min(n - 1, static_cast<int>(static_cast<float>(n) * flamePhase));
        if (Skin* s = flameSkin->skins[static_cast<size_t>(frame)]) flame.setSkin(s);
      }
      // The path point, not the bobbing position: the body moves against a steady flame.
      flame.position = onPath;
      flame.rotation = Vector3(0.0f, 0.0f, h);
      flame.updateXform();
    }
  }
  Enemy::tick(t, dt);
}

void Droid::render() {
  Enemy::render();
  // The flame is a member with its own skin and transform, so the droid has to draw it itself.
  flame.render();
}

void Droid::applyDamageStageSkin() {
  // Guards the array index: a stage outside 0 and 1 keeps the present head.
  if (damageStage < 0 || damageStage >= STAGES) return;
  Skin* skin = stageSkins[static_cast<size_t>(damageStage)];
  // A head that was not found never replaces the one shown, and an unchanged one costs no new
  // transform.
  if (skin && skin != pSkin) {
    setSkin(skin);
    updateXform();
  }
}

void Droid::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  // A killing hit gets no ricochet, because local_die plays the explosion instead.
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

void Droid::shedDebris() {
  enemy_services::intoEffects(Effects::spawnDebris(DEBRIS_PIECES, METAL_DEBRIS, position.x, position.y, position.z,
                                                   PI / 2.0f, PI, 100.0f, 300.0f, 1.0f, 1.0f, true, 1.0, 0.0));
}

void Droid::onDamageStageChanged() {
  // The stage change itself belongs to every peer; only its shower and sound stop here on a peer
  // that is no client.
  ClientOnlyBlock only;
  if (!only.runs()) return;
  shedDebris();
  GameObject::playSoundRandomPitch(pickFromGroup("impactMetal2s"), position, -0.1f, 0.1f);
}

void Droid::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (enemy_services::isHighDetail()) shedDebris();
  enemy_services::intoEffects(ParticleBurst::ParticleBurstGlint(GLINTS, position.x, position.y, position.z, 10.0f,
                                                                60.0f, rotation.z - PI / 2.0f, TWO_PI, GLINT_COLOUR,
                                                                1.0));
  GameObject::playSoundRandomPitch(pickFromGroup("explosionMetals"), position, -0.25f, 0.0f);
}

DroidDrone::DroidDrone() : Droid("droidHead:0", "droidHead:1", HIT_POINTS) {}

DroidZapper::DroidZapper() : Droid("droidHead:2", "droidHead:3", HIT_POINTS) {
  attackIntervalMin = 1.5;
  // Equal bounds make the interval a fixed 1.5 s rather than a random one.
  attackIntervalMax = 1.5;
  firstAttackDelay = 3.0;
  attacksPerBurst = 1;
  burstInterval = 0.25;
}

bool DroidZapper::headingTo(Vector3 from, Vector3 target, float* heading) {
  const float dx = target.x - from.x, dy = target.y - from.y;
  // atan2 of two zeros would give 0 and send the bolt to the right for no reason. On false the
  // heading is left unwritten. A target straight below gives -PI / 2.
  if (dx == 0.0f && dy == 0.0f) return false;
  *heading = std::atan2(dy, dx);
  return true;
}

void DroidZapper::local_attack(Vector3 at, int32_t) {
  {
    // The player comes from the server's own generator: the bolt is the server's and reaches
    // the clients as its spawn and launch.
    ServerOnlyBlock only;
    // Stays unused unless a ship is found and headingTo succeeds; otherwise no bolt is spawned.
    float heading = 0.0f;
    if (only.runs())
      if (auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal());
          ship && headingTo(at, ship->position, &heading))
        spawn<BulletBolt3>(enemy_services::enemyShotLayer(),
                           [&](BulletBolt3* bolt) { BulletBolt::launch(bolt, at, heading, BOLT_SPEED); });
  }
  ClientOnlyBlock only;
  // Tied to the droid's visibility, not to the bolt: the zap sounds even when no target was found.
  if (only.runs() && bVisible) GameObject::playSoundRandomPitch(findSound("zap3"), at, 0.0f, 0.0f);
}

// The zapper's constructor has already run, so only the lower bound changes; the head, the hit
// points and the other timings remain as it set them.
DroidZapperB::DroidZapperB() { attackIntervalMin = 0.0; }
