/*
 * Builds, moves and breaks a single shell fragment. The replicated construct call fixes the frame
 * index and the full hit points, and the hit sphere, the picture and the tint are all derived from
 * those two. A peer that gets the chip by state copy instead reads the same pair in
 * serializeState, after which netPostReplicate picks the picture. Hits and death arrive through
 * the virtual local_ methods, where sounds and debris are limited to clients.
 */
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"
#include "game/bosses/motherhen/BossMotherRuz4.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/effects/SpinningDebris.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4Chip, Enemy, makeRegisteredObject<BossMotherRuz4Chip>)
OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4ChipB, BossMotherRuz4Chip, makeRegisteredObject<BossMotherRuz4ChipB>)

namespace {
bool isChipFrame(int32_t index) { return BossMotherRuz4::isChipIndex(index); }
// A free function with one signature picks out the two-argument local_construct; the name alone
// would be ambiguous, since the class also brings in Enemy's version.
void constructBody(BossMotherRuz4Chip* chip, int32_t index, int32_t hitPoints) {
  chip->local_construct(index, hitPoints);
}
}  // namespace

// Both limits match the checks in serializeState, so a chip built by the call and one built from a
// state copy obey the same rules.
OXA_REMOTE_CALL(BossMotherRuz4ChipConstructRPC, &constructBody, CallKind::Replicated,
                arg::IntIf<"chip index", &isChipFrame>, arg::Int<"hit points", 1>)
// The chip's own copies of the enemy's messages; in play the enemy's travel, reaching the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(BossMotherRuz4ChipOnHitRPC, &BossMotherRuz4Chip::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bool<"killed">)
OXA_REMOTE_CALL(BossMotherRuz4ChipDieRPC, &BossMotherRuz4Chip::local_die, CallKind::Replicated,
                arg::Object<GameObject, "killer">)

BossMotherRuz4Chip::BossMotherRuz4Chip() {
  chipsSkin = findFrames("bossMotherRuz4Chips");
  bCountsInStatistics = false;
  basePoints = POINTS;
  maxDamagePerHit = MAX_DAMAGE_PER_HIT;
  weakKinds = 0x02;
  resistantKinds = 0;
}

// The base constructor has already run and set POINTS, so only the points differ here.
BossMotherRuz4ChipB::BossMotherRuz4ChipB() { basePoints = POINTS_B; }

void BossMotherRuz4Chip::construct(BossMotherRuz4Chip* chip, int32_t index, int32_t hitPoints) {
  BossMotherRuz4ChipConstructRPC::send(chip, index, hitPoints);
}

// With 102 frames, index 0 gives 10, index 51 gives 22.5 and index 101 about 34.8. A frame count
// of 0 is replaced by 1 to keep the division valid.
float BossMotherRuz4Chip::sphereRadius(int32_t index, int32_t frames) {
  return 10.0f + 25.0f * static_cast<float>(index) / static_cast<float>(frames > 0 ? frames : 1);
}

// With 125 of 500 hit points left the mix is 0.75 of the way to HURT_TINT. The early return covers
// a chip that is not constructed yet, whose maxHitPoints is still 0.
uint32_t BossMotherRuz4Chip::tintAt(int32_t hitPoints, int32_t most) {
  if (most <= 0) return 0xffffffff;
  return lerpColor(0xffffffff, HURT_TINT, static_cast<float>(most - hitPoints) / static_cast<float>(most));
}

Vector3 BossMotherRuz4Chip::debrisVelocity(const GameObject* killer, Vector3 at) {
  if (!killer) return Vector3(0.0f, 0.0f, 0.0f);
  const float dx = at.x - killer->position.x, dy = at.y - killer->position.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a NaN length also ends here rather than reaching the divisions.
  // For an offset of 30 and 40 the length is 50 and the velocity 153.6 and 204.8.
  if (!(length > 0.0f)) return Vector3(0.0f, 0.0f, 0.0f);
  return Vector3(DEBRIS_SPEED * dx / length, DEBRIS_SPEED * dy / length, 0.0f);
}

void BossMotherRuz4Chip::local_construct(int32_t index, int32_t hitPoints) {
  Enemy::local_construct();
  chipIndex = index;
  maxHitPoints = hitPoints;
  Enemy::setHitPoints(this, maxHitPoints, 0);
  // Reads chipIndex, so the index has to be stored before the sphere is made.
  HitSphere::create(this, 0.0f, 0.0f, sphereRadius(chipIndex, BossMotherRuz4::chipFrameCount()));
}

void BossMotherRuz4Chip::netPostReplicate() {
  Enemy::netPostReplicate();
  // Without pictures chipsSkin is null, and the bounds are tested against the frames really loaded
  // before the index is used.
  if (!chipsSkin || chipIndex < 0 || chipIndex >= static_cast<int32_t>(chipsSkin->skins.size())) return;
  Skin* frame = chipsSkin->skins[static_cast<size_t>(chipIndex)];
  if (frame == pSkin) return;
  setSkin(frame);
  updateXform();
}

void BossMotherRuz4Chip::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  // The values are read into locals so that a refused packet leaves the chip's own fields as they
  // were.
  int32_t index = chipIndex, most = maxHitPoints;
  packet->doInt(index);
  packet->doInt(most);
  if (packet->bWriting) return;
  refuseValue(packet, BossMotherRuz4::isChipIndex(index), index, "BossMotherRuz4Chip::serializeState", "chip index");
  refuseValue(packet, most > 0, most, "BossMotherRuz4Chip::serializeState", "most hit points");
  if (!packet->ok()) return;
  chipIndex = index;
  maxHitPoints = most;
}

void BossMotherRuz4Chip::tick(double t, double dt) {
  if (MoverSequence* sequence = getMoverSequence()) {
    sequence->tick(t, dt);
    position = sequence->position;
    // The mover's angle is turned back by a quarter: a sequence rotation of PI / 2 shows the
    // picture unrotated.
    rotation = Vector3(0.0f, 0.0f, sequence->rotation - std::numbers::pi_v<float> / 2.0f);
    updateXform();
  }
  {
    ClientOnlyBlock only;
    if (only.runs()) color = tintAt(hitPoints, maxHitPoints);
  }
  Enemy::tick(t, dt);
}

void BossMotherRuz4Chip::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  Enemy::local_onHit(attacker, at, killed);
  // The killing hit makes no crack, because local_die plays the breaking sound.
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) playSoundRandomPitch(pickFromGroup("yolkCracks"), at, 0.0f, 0.1f);
}

void BossMotherRuz4Chip::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    const Vector3 v = debrisVelocity(killer, position);
    // The piece takes over the chip's current picture, place and scale. Without an effects layer
    // no piece is made, yet the sound below still plays.
    auto* piece = new SpinningDebris(pSkin, position.x, position.y, position.z, v.x, v.y, v.z);
    piece->scale = scale;
    piece->updateXform();
    BasicLink::append(piece, layer);
  }
  playSoundRandomPitch(findSound("eggShellBreak"), position, -0.4f, -0.2f);
}
