/*
 * Runs the part of the chef fight that does not depend on the attack script: set-up, drawing,
 * reactions to damage and death, and the random glide. Each tick updates the group first and then,
 * on clients, advances the apron and hangs both pictures on the chef's transform. Hits, damage
 * stages and death arrive through overridden hooks; there a server block creates the items, while
 * sounds and effects sit in client blocks. The glide has no such split: it draws from the shared
 * generator, so every peer has to run it with the generator in the same state.
 */
#include "game/bosses/chef/BossChef.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ParticleBurst.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectibleGift.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossChef, EnemyGroupDamageStage, makeRegisteredObject<BossChef>)

// The chef's own copies of the enemy's messages; in play the enemy's travel, reaching the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(BossChefConstructRPC, &BossChef::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossChefOnHitRPC, &BossChef::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(BossChefDieRPC, &BossChef::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t DEBUG_LOOK = 0x100;
constexpr int DEBRIS_METAL = 6;

// Does nothing while no field is current. It has no client block of its own, so the caller has to
// be inside one, as showDeath is.
void shakeHere(float strength, float seconds) {
  if (GameField* gc = GameField::current()) gc->shakeView(strength, seconds);
}

// Carries its own client block, so hooks that run on every peer can call it without checking the
// role first.
void playAt(Sound* sound, Vector3 at, float low, float high) {
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(sound, at, low, high);
}
}  // namespace

BossChef::BossChef() {
  classprop_numDamageStages = STAGES;
  bCountsInStatistics = true;
  bPrimary = true;
  bRemoveWhenEmpty = false;
  dropChance[DROP_GIFT] = 1.0f;
  dropCount[DROP_GIFT] = 1;
  // A derived constructor runs after this one and may replace the value, as BossChefA does with
  // its own POINTS.
  basePoints = POINTS;
  weakKinds = WEAK_KINDS;
  resistantKinds = RESISTANT_KINDS;
  body.setSkin(findSkin("ironchefBody:0"));
  body.updateXform();
  apron.position = Vector3(0.0f, 2.0f, 0.0f);
  apron.updateXform();
  apronFrames = findFrames("ironchefApron");
  // With the debug bit set, the top byte of the body's colour becomes 0x40 and the other three
  // stay: 0xFFFFFFFF would turn into 0x40FFFFFF.
  if (oxa && (oxa->debugLevel & DEBUG_LOOK)) body.color = (body.color & 0x00FFFFFFu) | 0x40000000u;
}

BossChef::~BossChef() = default;

// The field is taken as centred on (0, 0), so the factors are fractions of its half size: in a
// field 800 by 600, a = -0.5 and b = 0.6 give (-200, 180).
Vector3 BossChef::glideEnd(float w, float h, float a, float b) { return Vector3(0.5f * w * a, 0.5f * h * b, 0.0f); }

Vector3 BossChef::glideThrough(float w, float h, float c, float d) {
  return Vector3(0.5f * w * c, 0.5f * h * d, 0.0f);
}

// Each frame gets an equal share of the cycle: with 8 frames, phase 0.5 gives 4 and 0.99 gives 7.
// The cap keeps a phase of exactly 1 on the last frame instead of one past it.
int BossChef::apronFrame(float phase, int frames) {
  if (frames <= 0) return -1;
  return std::min(static_cast<int>(static_cast<float>(frames) * phase), frames - 1);
}

// The phase counts seconds, one cycle each: 0.9 and a step of 2.3 make 3.2, which the floor brings
// back to 0.2.
float BossChef::advanceApron(float phase, double dt) {
  float p = phase + static_cast<float>(dt);
  // A long frame may hold several whole cycles: each goes.
  p -= std::floor(p);
  // A tiny negative sum such as -1e-9 can round to exactly 1 when its floor of -1 is taken off, so
  // that case is set to 0.
  if (p >= 1.0f) p = 0.0f;
  return p;
}

void BossChef::local_construct() {
  Enemy::local_construct();
  // The lower sphere spans y from -130 to 10 and the upper one from 20 to 90, both centred on x =
  // 0.
  HitSphere::create(this, 0.0f, -60.0f, 70.0f);
  HitSphere::create(this, 0.0f, 55.0f, 35.0f);
  engineSound.start(findSound("engineChef"), position.x, position.y, position.z, 1.0f, 1.0);
}

void BossChef::tick(double t, double dt) {
  EnemyGroup::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  body.setPostXform(&xform);
  animateApron(dt);
  apron.setPostXform(&xform);
  engineSound.updatePan(position.x, position.y, position.z);
}

void BossChef::animateApron(double dt) {
  apronPhase = advanceApron(apronPhase, dt);
  const int frames = apronFrames ? static_cast<int>(apronFrames->skins.size()) : 0;
  // A missing frame set counts as 0 frames and gives -1 here, so apronFrames is not dereferenced
  // below when it is null.
  const int frame = apronFrame(apronPhase, frames);
  // A set without frames shows nothing.
  Skin* skin = frame >= 0 ? apronFrames->skins[static_cast<size_t>(frame)] : nullptr;
  // The skin changes only when the phase crosses into another frame; on the ticks between, nothing
  // is rebuilt.
  if (skin == apron.pSkin) return;
  apron.setSkin(skin);
  apron.updateXform();
}

void BossChef::render() {
  apron.render();
  Enemy::render();
  body.render();
}

void BossChef::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyGroupDamageStage::local_onHit(attacker, at, killed);
  // The killing hit makes no ricochet, as showDeath plays the explosion sounds.
  if (killed) return;
  playAt(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

// Reached on every peer. The server alone picks the gift's kind and spawns it, and the whistle
// lies outside that block because playAt checks for a client itself.
void BossChef::onDamageStageChanged() {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      const int32_t type = Enemy::pickGiftType(false);
      spawn<CollectibleGift>(enemy_services::collectibleLayer(),
                             [&](CollectibleGift* g) { CollectibleGift::spawn(g, type, position); });
    }
  }
  playAt(findSound("whistle"), position, -0.25f, 0.25f);
}

void BossChef::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  // Every shot of the enemies goes with the chef, the flying food included.
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  {
    // The inner braces end the server block before the client block below begins. The food goes to
    // the collectible layer, so clearing the shot layer above does not touch it.
    ServerOnlyBlock only;
    if (only.runs())
      for (int32_t i = 0; i < DEATH_FOOD_ITEMS; ++i)
        spawn<CollectibleFood>(enemy_services::collectibleLayer(),
                               [&](CollectibleFood* f) { CollectibleFood::spawn(f, DEATH_FOOD_TYPE, position); });
  }
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void BossChef::showDeath() {
  const Vector3 q = position;
  // Low detail drops the ring, the smoke and the debris; the particle burst, the sounds and the
  // shake remain.
  if (enemy_services::isHighDetail()) {
    // A ring builds vertices: a headless client draws none.
    if (hasGraphicsDevice())
      enemy_services::intoEffects(Effects::spawnRing(findSkin("ringB:0"), q.x, q.y, q.z, 0xFFFF8000, 800.0f, 0.25, 1.25));
    enemy_services::intoEffects(Effects::spawnSmokeTrail(findFrames("debrisPanel"), 7, q.x, q.y, q.z, PI / 2.0f,
                                                         3.0f * PI / 2.0f, 300.0f, 600.0f, 0.75f, 1.5f, 0, 0.5, 0.25));
    enemy_services::intoEffects(Effects::spawnDebris(20, DEBRIS_METAL, q.x, q.y, q.z, PI / 2.0f, 3.0f * PI / 2.0f, 200.0f,
                                                     400.0f, 1.0f, 1.25f, false, 0.5, 0.0));
  }
  enemy_services::intoEffects(ParticleBurst::createExplosion(10, q.x, q.y, q.z, 20.0f, 200.0f, 0.0f, 2.0f * PI, 3.0f,
                                                             4.0f, 0xFFFFFFFF, 0.3, 0.6));
  playSoundRandomPitch(findSound("explosionBoss"), q, 0.0f, 0.0f);
  playSoundRandomPitch(findSound("explosionMetalLarge"), q, 0.0f, 0.0f);
  shakeHere(0.12f, 2.5f);
}

void BossChef::wander(double progressRate) {
  NetRandom& random = netRole()->random;
  // The draws are separate statements because their order has to match on every peer, and C++
  // leaves the order of evaluation inside one argument list open. They also come before any test,
  // so a chef without a sequence uses up the same four draws.
  const float a = random.getF(1.5f) - 0.75f;
  const float b = random.getF(0.25f) + 0.5f;
  const float c = random.getF(1.5f) - 0.75f;
  const float d = random.getF(0.75f);
  const EdgeRect field = getZoomedPlayfieldBounds();
  const float w = field.right - field.left, h = field.top - field.bottom;
  const Vector3 end = glideEnd(w, h, a, b), through = glideThrough(w, h, c, d);
  MoverSequence* sequence = getMoverSequence();
  const Vector3 from = sequence ? sequence->position : position;
  auto* path = spawn<MoverPath>(nullptr, [&](MoverPath* m) {
    MoverProgress::setSpeed(m, static_cast<float>(progressRate), true);
  });
  MoverPath::addPoint(path, from.x, from.y, 0.0f, 100.0f);
  // The middle point carries the chord from start to end as its last two values; both end points
  // carry (0, 100).
  MoverPath::addPoint(path, through.x, through.y, end.x - from.x, end.y - from.y);
  MoverPath::addPoint(path, end.x, end.y, 0.0f, 100.0f);
  if (sequence) MoverSequence::addMover(sequence, path);
}
