#include "game/bosses/applecore/BossAppleCore.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "game/bosses/eggcity/BossEggCity.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/satellites/Satellite.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossAppleCore, Enemy, makeRegisteredObject<BossAppleCore>)

// The core's own messages. Only the construct travels as its own: deaths and attacks come
// through the enemy's, which reach the same bodies through the virtual operations.
OXA_REMOTE_CALL(BossAppleCoreConstructRPC, &BossAppleCore::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossAppleCoreDieRPC, &BossAppleCore::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(BossAppleCoreAttackRPC, &BossAppleCore::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int32_t FIRE_EMITTERS = 10;
constexpr enemy_services::BlastRing RINGS[] = {
    {0xFFFF8000, 1000.0f, 1.0}, {0xFFFFCC00, 750.0f, 0.75}, {0xFFFFFF00, 500.0f, 0.5}};
constexpr enemy_services::BlastFlare FLARES[] = {{0xFFFF0000, 16.0f}, {0xFFFFFF00, 12.0f}};
// Both flares shrink away in half a second.
constexpr double FLARE_RATE = 2.0;
}  // namespace

BossAppleCore::BossAppleCore() {
  maxDamagePerHit = MAX_DAMAGE;
  basePoints = POINTS;
  attackIntervalMin = BURST_PAUSE;
  attackIntervalMax = BURST_PAUSE;
  firstAttackDelay = FIRST_ATTACK;
  attacksPerBurst = BOLTS_PER_BURST;
  burstInterval = BOLT_INTERVAL;
  weakKinds = WEAK_KINDS;
  resistantKinds = 0;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  // The skin itself is the clients' animation's to set.
  frameSkin = findFrames("appleCore");
}

void BossAppleCore::construct(BossAppleCore* core) { BossAppleCoreConstructRPC::send(core); }

int32_t BossAppleCore::frameAt(float phase, int32_t frames) {
  if (frames <= 0) return -1;
  const auto index = static_cast<int32_t>(phase * static_cast<float>(frames));
  return index < 0 ? 0 : (index > frames - 1 ? frames - 1 : index);
}

HitSphere* BossAppleCore::sphere() const { return static_cast<HitSphere*>(hitSpheres.getFirstChild()); }

void BossAppleCore::local_construct() {
  Enemy::local_construct();
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  setScaleXY(enemy_services::zoom());
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void BossAppleCore::tick(double t, double dt) {
  if (MoverSequence* sequence = getMoverSequence()) {
    sequence->tick(t, dt);
    position = sequence->position;
  }
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) animate(dt);
  }
  Enemy::tick(t, dt);
}

void BossAppleCore::animate(double dt) {
  framePhase += static_cast<float>(dt);
  framePhase -= std::floor(framePhase);
  if (!(framePhase >= 0.0f && framePhase < 1.0f)) framePhase = 0.0f;
  const int32_t frames = frameSkin ? static_cast<int32_t>(frameSkin->skins.size()) : 0;
  // A sheet without frames shows nothing.
  const int32_t index = frameAt(framePhase, frames);
  Skin* frame = index < 0 ? nullptr : frameSkin->skins[static_cast<size_t>(index)];
  if (frame == pSkin) return;
  setSkin(frame);
  updateXform();
}

void BossAppleCore::local_attack(Vector3 at, int32_t) {
  {
    ServerOnlyBlock only;
    if (only.runs()) fireAt(at);
  }
  // The shot sounds even when nobody could be aimed at.
  GameObject::playSoundRandomPitch(findSound("zap3"), at, 0.0f, 0.0f);
}

void BossAppleCore::fireAt(Vector3 at) {
  auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal());
  Vector3 muzzle(0.0f, 0.0f, 0.0f);
  float heading = 0.0f;
  // A player without a ship, or one right on the core, gives no direction: no bolt.
  if (!ship || !BossEggCity::aimBolt(at, ship->position, 0.0f, &muzzle, &heading)) return;
  const float speed = BOLT_SPEED * enemy_services::zoom();
  spawn<BulletBolt2>(enemy_services::enemyShotLayer(),
                     [&](BulletBolt2* bolt) { BulletBolt::launch(bolt, muzzle, heading, speed); });
}

bool BossAppleCore::isShieldLeft() const {
  // Made outside a group (no wave does) the core has no shield to count.
  auto* g = dynamic_cast<EnemyGroup*>(group.get());
  if (!g) return false;
  // A barrier shot in the core's own frame is no longer standing, though still a member.
  for (ChildIterator it(g); !it.bEnd; it.advance())
    if (auto* member = dynamic_cast<Enemy*>(it.current); member && member != this && !member->bDeleted) return true;
  return false;
}

void BossAppleCore::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  {
    ServerOnlyBlock only;
    if (only.runs() && isShieldLeft())
      for (int32_t i = 0; i < SATELLITES; ++i) Satellite::releaseAt(Enemy::pickSatelliteType(), position);
  }
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void BossAppleCore::showDeath() {
  const Vector3 q = position;
  const float s = scale.x;
  if (enemy_services::isHighDetail()) {
    // The burning fragments in a container that goes once they have.
    ParticleBurst* fire = ParticleBurst::createEmpty();
    for (int32_t i = 0; i < FIRE_EMITTERS; ++i) {
      const float r1 = gameRandomFraction();
      const float r2 = gameRandomFraction();
      const float f = 1.0f - 0.75f * r1 * r1;
      BasicLink::append(new TimedEmitter(q.x, q.y, q.z, TWO_PI * r2 - PI / 2.0f, 600.0f * s - 400.0f * s * f,
                                         0.4f * s + 0.4f * s * f, 0xFFFF8080, 0x00FFFF80, 0xFFFFFF00, 0xFF800000,
                                         0.125 + 0.375 * double(f), 0.25),
                        fire);
    }
    enemy_services::intoEffects(fire);
  }
  enemy_services::blastIntoEffects(q, s, "ringC:0", RINGS, gameRandomFraction, FLARES, FLARE_RATE);
  playSoundRandomPitch(findSound("explosionBoss"), q, 0.0f, 0.0f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.12f, 2.5f);
}
