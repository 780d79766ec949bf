/*
 * Runs a box enemy from its construct call to its death. construct sends the call and
 * local_construct, on every peer, sets the hit points from the planet and draws the spin from the
 * shared random stream, so the spin itself need not be sent then. From there tick turns the box
 * and moves it with its mover sequence, while serializeState carries the spin to a peer that
 * receives a state copy. Hits, stage changes and the death add sounds and effects on clients only,
 * and the death also releases satellites on the server.
 */
#include "game/enemies/Safebox.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/effects/Effects.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/core/HitSphere.h"
#include "game/session/MyRootObject.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/satellites/Satellite.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Safebox, EnemyDamageStage, makeRegisteredObject<Safebox>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// Does nothing when either pointer is null, so the callers need no test of their own.
void appendTo(OxaBase* layer, OxaBase* effect) {
  if (layer && effect) layer->addChild(effect);
}

}  // namespace

OXA_REMOTE_CALL(SafeboxConstructRPC, &Safebox::local_construct, CallKind::Replicated)
// The safebox's own copies of the enemy's hit and death; in play the enemy's travel, reaching
// the same bodies through the virtual operations.
OXA_REMOTE_CALL(SafeboxOnHitRPC, &Safebox::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(SafeboxDieRPC, &Safebox::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

Safebox::Safebox() {
  pBoxTexture = findFrames("safebox");
  // One stage per frame of the picture. Without data (no resource manager) the box has one
  // stage and no look.
  classprop_numDamageStages = pBoxTexture ? static_cast<int32_t>(pBoxTexture->skins.size()) : 1;
  basePoints = BASE_POINTS;
  weakKinds = 0x40;
  resistantKinds = 0x80;
}

void Safebox::construct(Safebox* box) { SafeboxConstructRPC::send(box); }

// Side 0 gives the factor -1 and side 1 gives +1. A draw of 0 thus turns into +pi/2 on side 0 and
// -pi/2 on side 1, and a draw of pi/2 leaves the box without any roll.
float Safebox::spinRateOf(int32_t side, float draw) {
  const float d = static_cast<float>(side * 2 - 1);
  return (draw - PI / 2.0f) * d;
}

// The finite test refuses NaN and infinity. The margin of 0.01 leaves room for the rounding of a
// half float, whose steps near pi/2 are about 0.001.
bool Safebox::isSpinRate(float rate) { return std::isfinite(rate) && std::fabs(rate) <= PI / 2.0f + 0.01f; }

void Safebox::local_construct() {
  Enemy::local_construct();
  // Planet 0 gives 10 * 500 = 5000 hit points, planet 3 gives 6500.
  maxHitPoints = hitPointsOn(enemy_services::planet());
  Enemy::setHitPoints(this, maxHitPoints, -1);
  // Side first, then the speed: the order of the shared draws is part of every wave.
  const int32_t side = static_cast<int32_t>(netRole()->random.getI(2));
  const float draw = netRole()->random.getF(PI);
  // Both draws are stored before this call because C++ does not fix the order in which arguments
  // are evaluated. Drawn inside the call, they could come in a different order on another build
  // and the peers would disagree.
  spinRate = spinRateOf(side, draw);
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void Safebox::tick(double t, double dt) {
  // The sequence is ticked first so that the position copied below is this frame's. Without a
  // sequence the box stays where it is and still rolls.
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  // The box keeps its own orientation: only the sequence's position is taken.
  rotation.z += spinRate * static_cast<float>(dt);
  if (sequence) position = sequence->position;
  updateXform();
  Enemy::tick(t, dt);
}

void Safebox::serializeState(Packet* packet) {
  EnemyDamageStage::serializeState(packet);
  // The value goes through a local copy, so a refused rate never reaches spinRate.
  float rate = spinRate;
  packet->doHalfFloat(rate);
  if (packet->bWriting || !packet->ok()) return;
  if (!isSpinRate(rate) || maxHitPoints < 0) {
    logWarning("Safebox::serializeState", "spin rate %g or hit points %d refused.", static_cast<double>(rate),
               maxHitPoints);
    packet->fail("safebox state out of range");
    return;
  }
  spinRate = rate;
}

void Safebox::applyDamageStageSkin() {
  // A stage outside the sheet, or a missing sheet, keeps the present look.
  if (!pBoxTexture || damageStage < 0 || damageStage >= static_cast<int32_t>(pBoxTexture->skins.size())) return;
  Skin* frame = pBoxTexture->skins[static_cast<size_t>(damageStage)];
  if (frame != pSkin) setSkin(frame);
}

void Safebox::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  // The killing hit makes no ricochet, as local_die plays the explosion instead.
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

void Safebox::onDamageStageChanged() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const Vector3 p = position;
  OxaBase* layer = enemy_services::effectsLayer();
  // Low detail leaves out the sparks alone; debris, sound and shake remain.
  if (enemy_services::isHighDetail())
    appendTo(layer, Effects::spawnSparks(10, findSkin("sparkB:0"), p.x, p.y, p.z, 0.0f, TWO_PI, 200.0f, 400.0f, 0.5f,
                                         1.0f, 3.0));
  appendTo(layer, Effects::spawnDebris(6, 6, p.x, p.y, p.z, PI / 2.0f, 1.5f * PI, 100.0f, 300.0f, 0.75f, 1.0f, true,
                                       1.0, 0.0));
  GameObject::playSoundRandomPitch(findSound("impactMetal1"), p, -0.25f, -0.25f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.025f, 0.5f);
}

void Safebox::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    // The satellites take the place of drops: one for every player, each of its own tier
    // (drawn on the server alone), made and sent to the clients in order.
    ServerOnlyBlock serverPart;
    // The inner braces end the server's block before the client's begins. With three players the
    // loop releases three satellites at the same spot, each with its own pick; without a root
    // object the count is 0 and none appear.
    if (serverPart.runs()) {
      const MyRootObject* root = MyRootObject::current();
      const int32_t players = root ? root->countPlayers() : 0;
      for (int32_t i = 0; i < players; ++i) Satellite::releaseAt(Enemy::pickSatelliteType(), position);
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const Vector3 p = position;
  GameField* gc = GameField::current();
  if (enemy_services::isHighDetail())
    appendTo(enemy_services::effectsLayer(), Effects::spawnSparks(20, findSkin("sparkB:0"), p.x, p.y, p.z, 0.0f,
                                                                  TWO_PI, 400.0f, 800.0f, 0.5f, 1.0f, 2.0));
  appendTo(gc ? gc->flareLayer : nullptr, Effects::spawnSmokeTrail(findFrames("debrisPanel"), 5, p.x, p.y, p.z,
                                                                   PI / 2.0f, 1.5f * PI, 200.0f, 400.0f, 0.5f, 1.0f,
                                                                   0, 1.0, 0.125));
  GameObject::playSoundRandomPitch(findSound("explosionMetalLarge"), p, -0.1f, 0.1f);
  if (gc) gc->shakeView(0.1f, 2.0f);
}
