/*
 * Runs an enemy assembled from a body, two bendable limb strips and two limb sprites that share
 * its transform. Each tick takes the pose from the mover, adds recoil and a bob, and then bends
 * the limbs on clients. Damage stages swap the frames in applyDamageStageSkin() and throw debris
 * in onDamageStageChanged(). The local_ methods are the bodies of replicated calls: state the
 * peers must agree on is changed outside the client-only blocks, while hit and death effects stay
 * inside them.
 */
#include "game/enemies/Astronaut.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/NetRole.h"
#include "game/session/EnemyServices.h"
#include "game/quads/EffectQuad.h"
#include "game/effects/Effects.h"
#include "game/effects/FeatherParticle.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletBolt.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Astronaut, EnemyDamageStage, makeRegisteredObject<Astronaut>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int LIMB_FRAME = 8;
constexpr int LIMB_ALIGNMENT = 4;  // the middle of the strip's left edge
constexpr uint32_t BOLT_COLOUR = 0xffffff00;

Skin* frameNamed(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "astronaut:%d", frame);
  return findSkin(name);
}

// An effect is added only if both it and the layer exist.
void appendTo(OxaBase* layer, OxaBase* effect) {
  if (layer && effect) layer->addChild(effect);
}

// One row per stage: what the body and the two limb sprites show.
constexpr Astronaut::StageFrames STAGE_FRAMES[Astronaut::STAGES] = {
    {0, 3, 4},
    {1, 3, 4},
    {1, 5, 4},
    {1, 5, 6},
    {2, 5, 6},
};

// The debris and sound of each stage change from stage 1 on (client code).
struct StageBurst {
  // x and y are an offset in the astronaut's own frame, direction and spread are radians, and low
  // and high bound the random pitch offset. bGroup tells whether sound names a group to pick from
  // or a single sound.
  int count, kind;
  float x, y, direction, spread, minScale, maxScale;
  const char* sound;
  bool bGroup;
  float low, high;
};
// Row i belongs to stage i + 1, because stage 0 is the undamaged start and has no burst; hence one
// row fewer than STAGES.
constexpr StageBurst STAGE_BURSTS[Astronaut::STAGES - 1] = {
    {8, 7, 0.0f, 20.0f, PI / 2.0f, PI, 0.5f, 1.0f, "glassShatterLight", false, -0.1f, 0.1f},
    {5, 6, -20.0f, -40.0f, 3.9269910f, PI, 0.35f, 0.75f, "explosionMetals", true, -0.1f, 0.1f},
    {5, 6, 20.0f, -40.0f, -PI / 4.0f, PI, 0.35f, 0.75f, "explosionMetals", true, -0.1f, 0.1f},
    {10, 6, 0.0f, 0.0f, 0.0f, TWO_PI, 0.5f, 1.0f, "explosionMetals", true, -0.1f, -0.1f},
};

}  // namespace

OXA_REMOTE_CALL(AstronautConstructRPC, &Astronaut::local_construct, CallKind::Replicated)
// The astronaut's own copies of the enemy's hit, death and attack; in play the enemy's travel,
// reaching the same bodies through the virtual operations.
OXA_REMOTE_CALL(AstronautOnHitRPC, &Astronaut::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(AstronautDieRPC, &Astronaut::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(AstronautAttackRPC, &Astronaut::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

Astronaut::Astronaut() {
  classprop_numDamageStages = STAGES;
  bMayCarryKey = true;
  keyGlowSize = 300.0f;
  maxDamagePerHit = 1000;
  attackIntervalMin = 1.0;
  attackIntervalMax = 5.0;
  attacksPerBurst = 3;
  burstInterval = 0.25;
  basePoints = BASE_POINTS;
  resistantKinds = 0x80;
  weakKinds = 0;
  const struct {
    int kind;
    float chance;
    int32_t count;
  } drops[] = {{DROP_POWERUP, 0.1f, 1}, {DROP_GIFT, 0.1f, 1}, {8, 0.025f, 1},  {9, 0.033333335f, 1},
               {10, 0.05f, 1},          {15, 0.1f, 1},       {16, 1.0f, 5}};
  // The kind is the index into both arrays, so a new row needs a kind within their bounds.
  for (const auto& d : drops) {
    dropChance[static_cast<size_t>(d.kind)] = d.chance;
    dropCount[static_cast<size_t>(d.kind)] = d.count;
  }
  // A local value to start with; local_construct() replaces it by one drawn from the network
  // random numbers, which the peers share.
  animPhase = gameRandomFraction();

  body.setSkin(frameNamed(0));
  limbSprites[0].setSkin(frameNamed(3));
  limbSprites[1].setSkin(frameNamed(4));
  auto* limb = dynamic_cast<Quad*>(frameNamed(LIMB_FRAME));
  // The bendable strips have vertices of their own: only where this machine can draw.
  for (int i = 0; i < 2 && hasGraphicsDevice(); ++i) {
    // Each limb needs a quad of its own, since bending changes its vertices and the frame from
    // findSkin() is shared. The strip owns the quad and frees it. Without a graphics device the
    // strips have no skin, which tick() allows for.
    auto* quad = new EffectQuad();
    quad->segmentCount = enemy_services::isHighDetail() ? 8 : 4;
    quad->resetVertices();
    if (limb) quad->copyFrom(*limb);
    quad->setAlignment(LIMB_ALIGNMENT);
    limbStrips[i].setSkin(quad);
    limbStrips[i].bOwnsSkin = true;
  }
  // Both strips show the same frame, attached at its left edge; the negative x scale makes the
  // first one reach out to the other side.
  limbStrips[0].scale = Vector3(-1.0f, 1.0f, 1.0f);
  for (Renderable* part : {&body, &limbStrips[0], &limbStrips[1], &limbSprites[0], &limbSprites[1]}) {
    part->bSkipVisibility = true;
    part->updateXform();
  }
}

Astronaut::~Astronaut() = default;

void Astronaut::construct(Astronaut* astronaut) { AstronautConstructRPC::send(astronaut); }

// Clamping keeps the table index valid: stage -1 reads row 0 and stage 7 reads row 4.
Astronaut::StageFrames Astronaut::framesAt(int32_t stage) {
  if (stage < 0) stage = 0;
  if (stage >= STAGES) stage = STAGES - 1;
  return STAGE_FRAMES[stage];
}

// Maps the cosine to an angle: c = 1 gives about 0.98 radians and c = -1 gives -0.79. A fresh hit
// adds a fast shake of up to 0.25 radians either way, which fades with hurtNow.
float Astronaut::limbBend(float c, float hurtNow, double t) {
  return (c * 0.5f + 0.5f) * 1.7671459f - 0.7853982f + hurtNow * 0.25f * static_cast<float>(std::cos(64.0 * t));
}

// Null where no strip was made, so callers check it. The cast relies on the strips holding nothing
// but an EffectQuad.
EffectQuad* Astronaut::limbQuad(int i) { return static_cast<EffectQuad*>(limbStrips[i].pSkin); }

// Runs on every peer, so the phase must come from the network random numbers for the bob to match.
// Hit points follow the planet: planet 2 gives (2 + 8) * 250 = 2500. The two spheres overlap
// slightly and cover the body from y -35 to 44.
void Astronaut::local_construct() {
  Enemy::local_construct();
  maxHitPoints = hitPointsOn(enemy_services::planet());
  Enemy::setHitPoints(this, maxHitPoints, -1);
  animPhase = netRole()->random.getF(1.0f);
  HitSphere::create(this, 0.0f, -10.0f, 25.0f);
  HitSphere::create(this, 0.0f, 28.0f, 16.0f);
}

// Hands the new transform on to the parts, so they follow whenever the astronaut's own transform
// is rebuilt.
void Astronaut::updateXform() {
  GameObject::updateXform();
  for (Renderable* part : {&body, &limbStrips[0], &limbStrips[1], &limbSprites[0], &limbSprites[1]})
    part->setPostXform(&xform);
}

// The mover is ticked first so that this frame's pose is built on its new position.
void Astronaut::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
  const float c = std::cos(TWO_PI * animPhase);
  // Squash and stretch in step with the bob: at c = 1 the body is 4 units low, about 3% wider and
  // 3% flatter; at c = -1 it is 4 units high and narrower.
  const float k = 1.0f + c / 32.0f;
  float r = sequence ? sequence->rotation : rotation.z;
  // The picture faces up at rotation 0, while a heading of 0 points along +x, so a quarter turn is
  // taken off.
  if (sequence && sequence->facingMode == MoverSequence::FACING_HEADING) r -= PI / 2.0f;
  const float bob = -4.0f * c;
  const Vector3 base = sequence ? sequence->position : position;
  // The bob runs along the astronaut's own up axis, so it turns with the body.
  position = base + recoilOffset.value + Vector3(std::cos(r + PI / 2.0f), std::sin(r + PI / 2.0f), 0.0f) * bob;
  rotation = Vector3(0.0f, 0.0f, r);
  scale = Vector3(k, 1.0f / k, 1.0f);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      const float bend = limbBend(c, hurt, t);
      for (int i = 0; i < 2; ++i)
        if (EffectQuad* quad = limbQuad(i)) quad->setBend(bend);
      // The sprites turn by an eighth of the bend, in opposite directions.
      limbSprites[0].rotation.z = bend * -0.125f;
      limbSprites[1].rotation.z = bend * 0.125f;
      for (Renderable* part : {&limbStrips[0], &limbStrips[1], &limbSprites[0], &limbSprites[1]}) part->updateXform();
      // Falls from 1 to 0 in half a second and stops there.
      hurt = std::fmax(0.0f, hurt - 2.0f * static_cast<float>(dt));
    }
  }
  recoilOffset.tick(t, dt);
  Enemy::tick(t, dt);
}

// The body is drawn after the limbs and so covers their inner ends.
void Astronaut::render() {
  limbStrips[0].render();
  limbStrips[1].render();
  limbSprites[0].render();
  limbSprites[1].render();
  body.render();
  Enemy::render();
}

void Astronaut::showFrame(Renderable& part, int frame) {
  Skin* skin = frameNamed(frame);
  if (skin != part.pSkin) part.setSkin(skin);
}

void Astronaut::applyDamageStageSkin() {
  const StageFrames f = framesAt(damageStage);
  showFrame(body, f.body);
  showFrame(limbSprites[0], f.firstSprite);
  showFrame(limbSprites[1], f.secondSprite);
}

void Astronaut::onDamageStageChanged() {
  ClientOnlyBlock only;
  // The stage check keeps the index damageStage - 1 inside the burst table: stage 1 reads row 0
  // and stage 4 reads row 3.
  if (!only.runs() || damageStage < 1 || damageStage >= STAGES) return;
  const StageBurst& b = STAGE_BURSTS[damageStage - 1];
  // Low detail drops the debris but still plays the sound.
  if (enemy_services::isHighDetail()) {
    const Vector3 local(b.x, b.y, 0.0f);
    Vector3 at;
    local2world(&at, &local);
    appendTo(enemy_services::effectsLayer(), Effects::spawnDebris(b.count, b.kind, at.x, at.y, at.z, b.direction,
                                                                  b.spread, 100.0f, 300.0f, b.minScale, b.maxScale,
                                                                  true, 1.0, 0.0));
  }
  GameObject::playSoundRandomPitch(b.bGroup ? pickFromGroup(b.sound) : findSound(b.sound), position, b.low, b.high);
}

void Astronaut::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  // Eight units away from the point of impact. The offset jumps there at once, and the zero target
  // then draws it back. This stands before the client check because the recoil moves the position
  // on the server too.
  const Vector3 push = (position - at).normalize() * 8.0f;
  recoilOffset.setValue(push);
  recoilOffset.setTarget(Vector3(0.0f, 0.0f, 0.0f));
  ClientOnlyBlock only;
  if (!only.runs()) return;
  hurt = 1.0f;
  // A killing hit is silent here because local_die() plays the explosion.
  if (!killed) GameObject::playSoundRandomPitch(pickFromGroup("viruvorPlucks"), at, -0.25f, -0.1f);
}

// Every peer spawns the bolt and draws its angle from the network random numbers. Skipping the
// draw on one peer would put its later draws out of step with the others.
void Astronaut::local_attack(Vector3 at, int32_t) {
  spawn<BulletBolt3a>(enemy_services::enemyShotLayer(), [&](BulletBolt3a* bolt) {
    bolt->color = BOLT_COLOUR;
    BulletBolt::launch(bolt, at, netRole()->random.getF(TWO_PI), BOLT_SPEED);
  });
  GameObject::playSoundRandomPitch(findSound("zap8"), at, 0.0f, 0.0f);
}

void Astronaut::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const Vector3 p = position;
  OxaBase* layer = enemy_services::effectsLayer();
  appendTo(layer, Effects::spawnSmokeTrail(findFrames("debrisPanel"), 5, p.x, p.y, p.z, PI / 2.0f, 1.5f * PI, 100.0f,
                                           300.0f, 0.35f, 0.75f, 0, 1.5, 0.25));
  if (enemy_services::isHighDetail() && layer) {
    for (int i = 0; i < 5; ++i) {
      // Two separate statements fix the order of the draws, which C++ leaves open between the
      // arguments of one call.
      const float r1 = gameRandomFraction();
      const float r2 = gameRandomFraction();
      layer->addChild(new FeatherParticle(p.x, p.y, p.z, TWO_PI * r2, 50.0f + 50.0f * r1, 1));
    }
  }
  GameObject::playSoundRandomPitch(findSound("explosionMedium"), p, 0.0f, 0.0f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.05f, 1.0f);
}
