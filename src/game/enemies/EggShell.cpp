#include "game/enemies/EggShell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/session/EnemyServices.h"
#include "game/effects/Effects.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/HitSphere.h"
#include "game/core/CallTarget.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EggShell, EnemyDamageStage, makeRegisteredObject<EggShell>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int DEBRIS_EGGSHELL = 5;
constexpr float COIN_DRIFT = 50.0f;
// The spin's bound as a half float may round it to.
constexpr float SPIN_ON_WIRE = TWO_PI + 0.01f;


bool isCoinKind(int32_t kind) { return kind >= 0 && kind <= EggShell::MAX_COIN_KIND; }

// A state copy's coin kind outside the table refuses what it came in.
void refuseUnknownCoinKind(Packet* p, int32_t kind, const char* where) {
  refuseValue(p, isCoinKind(kind), kind, where, "coin kind");
}

// A passenger must be an enemy (it flies on by its own movers); anything else from a peer is
// refused with what it came in.
void refuseNonEnemy(Packet* p, OxaBase* object, const char* where) {
  if (p->bWriting || !p->ok() || !object || dynamic_cast<Enemy*>(object)) return;
  logWarning(where, "the contents are not an enemy; refused.");
  p->fail("contents not an enemy");
}

// A rate beyond a turn a second either way (or no number at all) is not the server's.
void refuseUnknownSpin(Packet* p, float spin, const char* where) {
  if (p->bWriting || !p->ok() || std::abs(spin) <= SPIN_ON_WIRE) return;
  logWarning(where, "spin %f refused.", static_cast<double>(spin));
  p->fail("spin out of range");
}

void constructBody(EggShell* shell, float shellScale, int32_t coinKind) {
  shell->local_construct(shellScale, coinKind);
}

// A number as a half float carries it.
float asSent(float value) {
  Packet p(Packet::FLAG_NETWORK, 16);
  doSharedHalfFloat(&p, value);
  return value;
}

}  // namespace

OXA_REMOTE_CALL(EggShellConstructRPC, &constructBody, CallKind::Replicated, arg::SharedHalf<"shell scale">,
                arg::Int<"coin kind", 0, EggShell::MAX_COIN_KIND>)
OXA_REMOTE_CALL(EggShellSetContentsRPC, &EggShell::local_setContents, CallKind::Replicated,
                arg::Object<Enemy, "contents">)
OXA_REMOTE_CALL(EggShellSetSpinRPC, &EggShell::local_setSpin, CallKind::ClientEffect, arg::Half<"roll">,
                arg::Half<"spin rate", -SPIN_ON_WIRE, SPIN_ON_WIRE>)
// The shell's own copies of the enemy's hit and death; in play the enemy's travel, reaching the
// same bodies through the virtual operations.
OXA_REMOTE_CALL(EggShellOnHitRPC, &EggShell::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(EggShellDieRPC, &EggShell::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

EggShell::EggShell() : contents(this) {
  pShellTexture = findFrames("eggShell");
  const auto frames = pShellTexture ? static_cast<int32_t>(pShellTexture->skins.size()) : 0;
  // The crack's pitch runs from the second stage to the last: a picture needs three frames.
  if (pShellTexture && frames < 3) OXA_ERROR("The egg shell's picture has fewer than three frames.");
  classprop_numDamageStages = pShellTexture ? frames : STAGES_WITHOUT_PICTURE;
  maxHitPoints = 0;
  damageStage = 0;
  weakKinds = 0x82;
  resistantKinds = 0;
  dropChance[DROP_POWERUP] = 0.02f;
  dropCount[DROP_POWERUP] = 1;
}

EggShell::~EggShell() {
  OxaBase* held = contents.get();
  contents.setTarget(nullptr);
  // While the role ends its session it deletes every registered object itself.
  if (held && held->isValidUID()) held->destroy();
}

void EggShell::construct(EggShell* shell, float shellScale, int32_t coinKind) {
  EggShellConstructRPC::send(shell, shellScale, coinKind);
}

void EggShell::setContents(EggShell* shell, GameObject* object) { EggShellSetContentsRPC::send(shell, object); }

void EggShell::setSpin(EggShell* shell, float roll, float spinRate) { EggShellSetSpinRPC::send(shell, roll, spinRate); }

float EggShell::torqueOf(Vector3 centre, Vector3 hit, float heading) {
  const Vector3 d = (hit - centre).normalize();
  return d.x * std::sin(heading) - d.y * std::cos(heading);
}

float EggShell::spinAfter(float rate, float torque) { return std::clamp(rate + torque, -TWO_PI, TWO_PI); }

float EggShell::crackPitch(int32_t stage, int32_t stages) {
  return mapRange(0.15f, -0.25f, 1.0f, static_cast<float>(stages - 1), static_cast<float>(stage));
}

GameObject* EggShell::getContents() const { return static_cast<GameObject*>(contents.get()); }

void EggShell::local_construct(float shellScale, int32_t newCoinKind) {
  Enemy::local_construct();
  maxHitPoints = hitPointsOn(enemy_services::planet());
  Enemy::setHitPoints(this, maxHitPoints, -1);
  scale.x = shellScale;
  scale.y = shellScale;
  coinKind = newCoinKind;
  rotation.z = netRole()->random.getF(TWO_PI);
  updateXform();
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void EggShell::local_setContents(GameObject* object) {
  contents.setTarget(object);
  if (object) GameObject::setIntangible(object, true);
}

void EggShell::local_setSpin(float roll, float newSpinRate) {
  rotation.z = roll;
  updateXform();
  spinRate = newSpinRate;
}

void EggShell::netPostReplicate() {
  EnemyDamageStage::netPostReplicate();
  basePoints = pointsOn(enemy_services::planet());
}

void EggShell::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  // The shell turns by its own spin only, never by the sequence's rotation; the roll stays
  // within a turn, where a half float still carries it finely.
  rotation.z = std::fmod(rotation.z + spinRate * static_cast<float>(dt), TWO_PI);
  if (sequence) position = sequence->position;
  updateXform();
  Enemy::tick(t, dt);
}

void EggShell::applyDamageStageSkin() {
  if (!pShellTexture || damageStage < 0 || damageStage >= static_cast<int32_t>(pShellTexture->skins.size())) return;
  Skin* frame = pShellTexture->skins[static_cast<size_t>(damageStage)];
  if (frame == pSkin) return;
  setSkin(frame);
  updateXform();
}

void EggShell::onDamageStageChanged() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const float p = crackPitch(damageStage, classprop_numDamageStages);
  GameObject::playSoundRandomPitch(findSound("eggShellCrack"), position, p, p);
}

void EggShell::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  {
    ServerOnlyBlock only;
    if (only.runs() && attacker) {
      // The server turns on with the numbers its clients read, so the peers' rolls stay alike.
      spinRate = asSent(spinAfter(spinRate, torqueOf(position, at, attacker->angle)));
      rotation.z = asSent(rotation.z);
      updateXform();
      setSpin(this, rotation.z, spinRate);
    }
  }
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup("yolkCracks"), at, 0.0f, 0.1f);
}

void EggShell::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      releaseContents();
      releaseCoin();
    }
  }
  ClientOnlyBlock only;
  if (!only.runs() || !enemy_services::isHighDetail()) return;
  if (OxaBase* layer = enemy_services::effectsLayer())
    BasicLink::append(Effects::spawnDebris(5, DEBRIS_EGGSHELL, position.x, position.y, position.z, PI / 2.0f, PI,
                                           50.0f, 150.0f, 0.5f, 1.0f, true, 2.0, 0.0),
                      layer);
  GameObject::playSoundRandomPitch(findSound("eggShellBreak"), position, -0.2f, 0.2f);
}

void EggShell::releaseContents() {
  auto* passenger = dynamic_cast<Enemy*>(contents.get());
  if (!passenger) return;
  enemy_services::holdObject(passenger);
  if (MoverSequence* sequence = passenger->getMoverSequence()) {
    const MoverSequence* own = getMoverSequence();
    auto* start = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) {
      MoverFixed::setPosition(m, position.x, position.y, own ? own->heading : angle);
    });
    // The passenger's next mover begins, blending, where the shell broke.
    MoverSequence::advance(sequence, start);
  }
  setContents(this, nullptr);
}

void EggShell::releaseCoin() {
  if (coinKind == 0) return;
  const float b = enemy_services::viewAngle() + PI;
  spawn<CollectibleFloatingCoin>(enemy_services::collectibleLayer(), [&](CollectibleFloatingCoin* coin) {
    CollectibleFloatingCoin::spawn(coin, coinKind, position,
                                   Vector3(COIN_DRIFT * std::cos(b), COIN_DRIFT * std::sin(b), 0.0f));
  });
}

void EggShell::serializeState(Packet* packet) {
  EnemyDamageStage::serializeState(packet);
  OxaBase* held = contents.get();
  int32_t kind = coinKind;
  float spin = spinRate;
  packet->doPointer2(held);
  packet->doHalfFloat(spin);
  packet->doInt(kind);
  if (packet->bWriting) return;
  refuseNonEnemy(packet, held, "EggShell::serializeState");
  refuseUnknownCoinKind(packet, kind, "EggShell::serializeState");
  refuseUnknownSpin(packet, spin, "EggShell::serializeState");
  if (!packet->ok()) return;
  contents.setTarget(held);
  spinRate = spin;
  coinKind = kind;
}
