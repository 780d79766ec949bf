/*
 * Builds the gun's shared body and keeps its back part, network copy, hits and death in step on
 * all peers. Construction makes the part and the hit spheres, and each tick then carries the
 * cannon's position over to the part. Game state changes on every peer, while bursts, sounds and
 * the death picture are kept to client-only blocks. Variants call these bodies first and add their
 * movers and hit points afterwards.
 */
#include "game/bosses/eggcannon/BossEggCannon.h"

#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/eggcannon/BossEggCannonPart.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossEggCannon, EnemyGroupDamageStage, makeRegisteredObject<BossEggCannon>)

// The cannon's own messages. Only the construct travels: hits and deaths come through the
// enemy's messages, which reach the same bodies through the virtual operations.
OXA_REMOTE_CALL(BossEggCannonConstructRPC, &BossEggCannon::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossEggCannonOnHitRPC, &BossEggCannon::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(BossEggCannonDieRPC, &BossEggCannon::local_die, CallKind::Replicated,
                arg::Object<GameObject, "killer">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t DEBUG_LOOK = 0x100;
constexpr int DEBRIS_METAL = 6;

}  // namespace

// Offsets from the cannon, mirrored about its centre line. The spheres overlap in height: the
// middle one reaches 140, the next covers 30 to 330 and the outer one 200 to 400, so together they
// span -400 to 400 without a gap.
const BossEggCannon::Sphere BossEggCannon::SPHERE_TABLE[SPHERES] = {
    {84.0f, 0.0f, 140.0f}, {84.0f, 300.0f, 100.0f}, {84.0f, -300.0f, 100.0f},
    {160.0f, 180.0f, 150.0f}, {160.0f, -180.0f, 150.0f},
};

BossEggCannon::BossEggCannon() : cannonPart(this) {
  classprop_numDamageStages = STAGES;
  // Zero means no hit points of its own; a variant that can be fought sets them in its
  // local_construct.
  maxHitPoints = 0;
  damageStage = 0;
  bRenderChildrenFirst = true;
  bCountsInStatistics = true;
  bPrimary = true;
  bRemoveWhenEmpty = false;
  weakKinds = 0x80;
  basePoints = POINTS;
  if (Skin* skin = findSkin("bossEggCannon:1"); skin != pSkin) {
    setSkin(skin);
    updateXform();
  }
  // Only the top byte, the alpha, is replaced: 0xFFFFFFFF becomes 0x40FFFFFF, about a quarter
  // opaque.
  if (oxa && (oxa->debugLevel & DEBUG_LOOK)) color = (color & 0x00FFFFFFu) | 0x40000000u;
}

BossEggCannon::~BossEggCannon() {
  // The part lives in another layer; the server's removal reaches every peer.
  if (onServer())
    if (OxaBase* part = cannonPart.get()) part->bDeleted = true;
  // Clients reach this too: they just let go of the reference and leave the part's removal to the
  // server.
  cannonPart.setTarget(nullptr);
}

void BossEggCannon::construct(BossEggCannon* cannon) { BossEggCannonConstructRPC::send(cannon); }

// Null when the part has gone, so callers must test the result each time.
BossEggCannonPart* BossEggCannon::getPart() const { return dynamic_cast<BossEggCannonPart*>(cannonPart.get()); }

void BossEggCannon::local_construct() {
  Enemy::local_construct();
  auto* part = new BossEggCannonPart();
  // Each peer makes its own part in this call. It is registered before netAddChild and before
  // serializeState has to refer to it.
  netRole()->registerObject(part);
  if (OxaBase* layer = enemy_services::warningLayer()) OxaBase::netAddChild(layer, part);
  cannonPart.setTarget(part);
  // The zoom is kept in the scale, and showDeath reads scale.x back to size its effects.
  setScaleXY(enemy_services::zoom());
  for (const Sphere& s : SPHERE_TABLE) HitSphere::create(this, s.x, s.y, s.radius);
}

void BossEggCannon::tick(double t, double dt) {
  // The base tick runs first so that the part takes this frame's position; copied earlier, it
  // would trail the cannon.
  EnemyGroup::tick(t, dt);
  if (BossEggCannonPart* part = getPart()) {
    part->position = position;
    part->updateXform();
  }
}

void BossEggCannon::serializeState(Packet* packet) {
  EnemyGroupDamageStage::serializeState(packet);
  OxaBase* part = cannonPart.get();
  // Read into a local, so a refused packet leaves the present reference as it was.
  packet->doPointer2(part);
  if (packet->bWriting || !packet->ok()) return;
  // Zero must pass, since it is this class's own value; only a negative count is refused.
  if (maxHitPoints < 0) {
    logWarning("BossEggCannon::serializeState", "most hit points %d refused.", maxHitPoints);
    packet->fail("egg cannon hit points out of range");
    return;
  }
  if (part && !dynamic_cast<BossEggCannonPart*>(part)) {
    logWarning("BossEggCannon::serializeState", "the part is of another class; refused.");
    packet->fail("egg cannon part of another class");
    return;
  }
  // A null part is accepted and empties the reference, after which tick has nothing to move.
  cannonPart.setTarget(part);
}

void BossEggCannon::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyGroupDamageStage::local_onHit(attacker, at, killed);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (enemy_services::isHighDetail())
    enemy_services::intoEffects(ParticleBurst::createExplosion(1, at.x, at.y, at.z, 0.0f, 20.0f, 0.0f, 2.0f * PI, 0.5f, 1.0f,
                                               0xFFFFFFFF, 1.0, 2.0));
  // A killing hit still bursts but skips the small sound, as the death plays its own large ones.
  if (!killed) playSoundRandomPitch(findSound("explosionSmall"), at, -0.4f, 0.0f);
}

void BossEggCannon::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  // Stands before the client-only block because the shots are game state, not picture, and must go
  // on the server as well.
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void BossEggCannon::showDeath() {
  const EdgeRect field = getZoomedPlayfieldBounds();
  const float w = field.right - field.left, h = field.top - field.bottom, s = scale.x;
  // Rings and flares build vertices: a headless client draws none of them.
  const bool bPicture = hasGraphicsDevice();
  Skin* ring = findSkin("ringB:0");
  const struct {
    uint32_t colour;
    double rate;
  } rings[] = {{0xFFFF0000, 1.0}, {0xFFFF8000, 0.8}, {0xFFFFFF00, 0.6}};
  for (const auto& r : rings)
    if (bPicture) enemy_services::intoEffects(Effects::spawnRing(ring, w / 2.0f, 0.0f, 0.0f, r.colour, 1200.0f * s, 0.25, r.rate));
  for (int i = 0; i < 3; ++i) {
    // Three heights across the edge: for a field 800 high, y is -300, 0 and 300. The debris and
    // smoke head along PI, from the edge into the field.
    const float y = -0.375f * h + 0.375f * h * float(i);
    enemy_services::intoEffects(Effects::spawnDebris(20, DEBRIS_METAL, w / 2.0f, y, 0.0f, PI, PI / 2.0f, 300.0f * s, 600.0f * s,
                                     0.5f * s, 0.75f * s, false, 0.5, 0.0));
    if (enemy_services::isHighDetail())
      enemy_services::intoEffects(Effects::spawnSmokeTrail(findFrames("debrisPanel"), 7, w / 2.0f, y, 0.0f, PI, 2.356194f, 400.0f * s,
                                           800.0f * s, 0.4f * s, 0.8f * s, 2, 0.5, 0.25));
  }
  if (bPicture) {
    // The flares sit on the cannon itself, unlike the rings and debris, which are placed at the
    // field's edge.
    enemy_services::intoEffects(new FlareSprite(findSkin("flareBig:0"), position.x, position.y, position.z, 0xFFFF0000, 16.0f * s, 2.0));
    enemy_services::intoEffects(new FlareSprite(findSkin("flareBig:0"), position.x, position.y, position.z, 0xFFFFFF00, 12.0f * s, 2.0));
  }
  playSoundRandomPitch(findSound("explosionBoss"), position, -0.5f, -0.5f);
  playSoundRandomPitch(findSound("explosionMetalLarge"), position, -0.5f, -0.5f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.12f, 2.5f);
}
