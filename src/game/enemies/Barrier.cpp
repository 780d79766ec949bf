/*
 * Runs a barrier, straight or bent into an arc, that may be tied to another object and disappears
 * when that object is gone. setKind() has to come before local_construct(), which works out the
 * hit points from the base it stores. Afterwards tick() follows the mover and watches the link,
 * and applyDamageStageSkin() chooses the frame for the stage. serializeState() carries the link
 * and the arc to other peers.
 */
#include "game/enemies/Barrier.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/BarrierCalls.h"
#include "game/movers/MoverSequence.h"
#include "game/quads/EffectQuad.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Barrier, EnemyDamageStage, makeRegisteredObject<Barrier>)
BVM_BARRIER_CALLS(Barrier)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int32_t CENTRED = 5;
constexpr uint32_t RESISTS_FLU_GLOP = 0x80;  // x0.85
constexpr uint32_t WEAK_TO_CRAZY_BEAM = 0x10;  // x1.25

}  // namespace

Barrier::Barrier() : linkedObject(this) {
  classprop_numDamageStages = STAGES;
  maxHitPoints = 0;
  damageStage = 0;
  bCountsInStatistics = false;
  keyGlowSize = 150.0f;
  maxDamagePerHit = MAX_DAMAGE_PER_HIT;
}

// Stores what sets one kind of barrier apart. Frames count up from newFrameBase: with base 10,
// stage 2 shows frame 12.
void Barrier::setKind(int32_t newFrameBase, int32_t hitPoints, float pitchOffset, int32_t points, float powerupChance,
                      bool bKeyCarrier) {
  pBarrierTexture = findFrames("barrier");
  frameBase = newFrameBase;
  baseHitPoints = hitPoints;
  impactPitchOffset = pitchOffset;
  basePoints = points;
  dropChance[DROP_POWERUP] = powerupChance;
  dropCount[DROP_POWERUP] = 1;
  bMayCarryKey = bKeyCarrier;
  resistantKinds = RESISTS_FLU_GLOP;
  weakKinds = WEAK_TO_CRAZY_BEAM;
}

int32_t Barrier::hitPointsFor(int32_t base, int32_t planet, float hpScale) {
  // The bounds tested next are the largest float below 2^31 and its negative. Not-a-number is
  // refused as well, because its comparisons are false and the test is negated.
  const float product = static_cast<float>(base + planet * HIT_POINTS_PER_PLANET) * hpScale;
  // The truncation of a product outside the int range (or of no number) has no meaning.
  if (!(product > -2147483520.0f && product < 2147483520.0f)) return 0;
  // Cuts the fraction off, so 1501.5 becomes 1501.
  return static_cast<int32_t>(product);
}

// Null if there was no link, if the linked object is gone or if it is not a GameObject.
GameObject* Barrier::getLinkedObject() const { return dynamic_cast<GameObject*>(linkedObject.get()); }

void Barrier::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                              float newAngleOffset) {
  Enemy::local_construct();
  linkedObject.setTarget(linked);
  // Kept apart from the reference, because an empty reference alone cannot tell a barrier that
  // never had a link from one whose partner has gone.
  bLinked = linked != nullptr;
  setScaleXY(newScale);
  arcAngle = newArcAngle;
  angleOffset = newAngleOffset;
  maxHitPoints = hitPointsFor(baseHitPoints, enemy_services::planet(), hpScale);
  Enemy::setHitPoints(this, maxHitPoints, -1);
}

void Barrier::attachSpheres(std::initializer_list<Sphere> spheres) {
  for (const Sphere& s : spheres) HitSphere::create(this, s.x, s.y, s.radius);
}

void Barrier::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) {
    sequence->tick(t, dt);
    position = sequence->position;
    // Half the arc is taken off so that the bent strip is centred on its direction. With the mover
    // at 0, no offset and an arc of PI / 2, the rotation is PI / 4. Without a mover the barrier
    // keeps its pose.
    rotation = Vector3(0.0f, 0.0f, sequence->rotation + PI / 2.0f + angleOffset - arcAngle * 0.5f);
  }
  updateXform();
  {
    // Only the server decides on the removal, and only for a barrier that was created with a link.
    ServerOnlyBlock only;
    // Silently: no points, no drops, no effects.
    if (only.runs() && bLinked && !linkedObject.get()) bDeleted = true;
  }
  Enemy::tick(t, dt);
}

void Barrier::applyDamageStageSkin() {
  if (!pBarrierTexture) return;
  const int32_t frame = frameBase + damageStage;
  // A stage from a peer's numbers beyond the picture keeps the frame shown.
  if (frame < 0 || frame >= static_cast<int32_t>(pBarrierTexture->skins.size())) return;
  Skin* skin = pBarrierTexture->skins[static_cast<size_t>(frame)];
  auto* source = dynamic_cast<Quad*>(skin);
  // The bent quad exists already, so only the picture of the new stage is copied into it and no
  // second quad is made.
  if (arcAngle != 0.0f && bOwnsSkin) {
    if (auto* quad = dynamic_cast<EffectQuad*>(pSkin); quad && source) quad->copyFrom(*source);
    return;
  }
  // The bent strip has vertices of its own: only where frames can be drawn, else the plain frame.
  if (arcAngle != 0.0f && source && hasGraphicsDevice()) {
    // Bending needs a private copy, as the frame in the texture is shared; bOwnsSkin makes the
    // barrier responsible for freeing it.
    auto* quad = new EffectQuad();
    quad->segmentCount = enemy_services::isHighDetail() ? 8 : 4;
    quad->resetVertices();
    quad->copyFrom(*source);
    quad->setBend(arcAngle);
    quad->setAlignment(CENTRED);
    bOwnsSkin = true;
    setSkin(quad);
    updateXform();
    return;
  }
  // An unchanged frame needs neither a new skin nor a new transform.
  if (skin == pSkin) return;
  setSkin(skin);
  updateXform();
}

void Barrier::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyDamageStage::local_onHit(attacker, at, killed);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The pitch is drawn from a band 0.1 wide that starts at the kind's own offset, so kinds can
  // sound different with the same group.
  if (Sound* clang = pickFromGroup("impactIrons"))
    GameObject::playSoundRandomPitch(clang, at, impactPitchOffset, impactPitchOffset + 0.1f);
}

void Barrier::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::effectsLayer();
  const Vector3 p = position;
  // The burst distances and explosion sizes are multiplied by the x scale, so a barrier at scale 2
  // bursts twice as large.
  const float s = scale.x;
  if (layer) {
    // Sparks are for high detail only; the explosion appears at either setting.
    if (enemy_services::isHighDetail())
      BasicLink::append(Effects::spawnSparks(5, findSkin("sparkB:1"), p.x, p.y, p.z, 0.0f, TWO_PI, 50.0f * s,
                                             300.0f * s, 0.5f, 1.0f, 4.0),
                        layer);
    BasicLink::append(ParticleBurst::createExplosion(8, p.x, p.y, p.z, 10.0f * s, 75.0f * s, 0.0f, TWO_PI, 0.75f * s,
                                                     1.5f * s, 0xffff8000, 1.5, 2.0),
                      layer);
  }
  if (Sound* bang = findSound("explosionMedium")) GameObject::playSoundRandomPitch(bang, p, 0.0f, 0.0f);
}

void Barrier::local_vanish() {
  // Stands before the client check, so it also runs on a server that shows no effects.
  enemy_services::withholdCleanSweep();
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    // The smoke spreads with the bounding radius, from half of it to one and a half times.
    const float r = boundingRadius;
    const float z = enemy_services::zoom();
    BasicLink::append(ParticleBurst::createSmoke(5, position.x, position.y, position.z, 0.5f * r, 1.5f * r, 0.0f,
                                                 TWO_PI, 0.5f * z, 1.0f * z, 0xffffffff, 2.0, 4.0),
                      layer);
  }
  if (Sound* puff = findSound("vanish")) playSoundGlobal(puff);
}

// One routine both writes and reads, so the order of the do calls is the packet's layout and has
// to be the same on both sides. Values pass through locals, which leaves the barrier unchanged if
// the packet is refused.
void Barrier::serializeState(Packet* packet) {
  EnemyDamageStage::serializeState(packet);
  OxaBase* linked = linkedObject.get();
  uint8_t bit = bLinked ? 1 : 0;
  float arc = arcAngle, offset = angleOffset;
  packet->doPointer2(linked);
  packet->doBit(bit, 0);
  packet->doHalfFloat(arc);
  packet->doHalfFloat(offset);
  if (packet->bWriting || !packet->ok()) return;
  // Half floats near 6.28 are about 0.004 apart, so the 0.01 of leeway lets a full circle through
  // after rounding.
  if ((linked && !dynamic_cast<GameObject*>(linked)) || std::abs(arc) > TWO_PI + 0.01f) {
    logWarning("Barrier::serializeState", "a link of another kind or an arc of %g refused.", double(arc));
    packet->fail("barrier state out of range");
    return;
  }
  linkedObject.setTarget(linked);
  // The bit travels separately from the pointer, so a peer can learn that there was a link even if
  // the pointer arrives empty.
  bLinked = bit != 0;
  arcAngle = arc;
  angleOffset = offset;
}
