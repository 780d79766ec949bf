/*
 * Bends one arm of the chef as a circular arc, puts the hand at its free end and throws the held
 * food once the hand points it at the chosen player. Calls from the chef set the bend, the food
 * and the player on every peer; tick then works out shoulder, arc, hand and food in that order,
 * and the server tests for a throw with the finished pose. The object's own position is the hand,
 * while its mover sequence holds the shoulder. The food index ties this together: it selects the
 * picture, permits a throw and is emptied by it.
 */
#include "game/bosses/chef/IronChefArm.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletLaunchFood.h"
#include "game/quads/EffectQuad.h"
#include "game/session/EnemyServices.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(IronChefArm, Enemy, makeRegisteredObject<IronChefArm>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float STRAIGHT = 0.001f;
constexpr int EASING = 5;
const char* const FOOD_SHEET = "ironchefProjectiles";

const char* stripName(bool mirrored) { return mirrored ? "ironchefArm:1" : "ironchefArm:0"; }

// The height above the plane is not sent: construct drops its z argument and each peer fills in 0
// here.
void constructArm(IronChefArm* arm, float x, float y, float angle, OxaBase* parentObject) {
  arm->local_construct(x, y, 0.0f, angle, parentObject);
}
void setPhaseOf(IronChefArm* arm, int32_t index) { arm->local_setPhase(index); }

// Angles the chef swings to lie within a turn either way; rates are positive and finite, as
// the bend divides the swing by them.
template <FieldName Name>
using Angle = arg::SharedHalf<Name, -8.0f, 8.0f>;
using Position = arg::SharedHalf<"x", -4096.0f, 4096.0f>;
using Height = arg::SharedHalf<"y", -4096.0f, 4096.0f>;
using Rate = arg::SharedHalf<"rate", 0x1p-7f, 1000.0f>;
// The held food: the empty hand is what every peer takes, with or without a food sheet.
struct HeldFood : arg::IntIf<"food", IronChefArm::isHeldIndex> {
  static Value sample() { return IronChefArm::EMPTY_HAND; }
};
}  // namespace

OXA_REMOTE_CALL(IronChefArmConstructRPC, &constructArm, CallKind::Replicated, Position, Height, Angle<"base angle">,
                arg::Object<OxaBase, "parent">)
OXA_REMOTE_CALL(IronChefArmSetBendRPC, &IronChefArm::local_setBend, CallKind::Replicated, Angle<"angle">, Angle<"spare">,
                Rate)
OXA_REMOTE_CALL(IronChefArmSetPhaseRPC, &setPhaseOf, CallKind::Replicated, HeldFood)
OXA_REMOTE_CALL(IronChefArmSetTargetRPC, &IronChefArm::local_setTarget, CallKind::Replicated,
                arg::Object<PlayerInfo, "player">)

IronChefArm::IronChefArm() : throwConeWidth(PI / 16.0f), bend(EASING, 1.0f, false), target(this) {
  setSkin(findSkin("ironchefArm:2"));
  // The food sits 30 units beyond the hand along the hand's own direction, as tick applies the
  // hand's transform after this offset.
  heldProjectile.position = Vector3(30.0f, 0.0f, 0.0f);
  heldProjectile.updateXform();
  // Gives tick a width to place the hand with before buildStrip has run; buildStrip then takes the
  // width of the strip for the arm's actual side.
  if (Skin* strip = findSkin(stripName(false))) stripWidth = strip->width;
}

IronChefArm::~IronChefArm() { target.setTarget(nullptr); }

void IronChefArm::construct(IronChefArm* arm, float x, float y, float, float angle, OxaBase* parentObject) {
  IronChefArmConstructRPC::send(arm, x, y, angle, parentObject);
}
void IronChefArm::setBend(IronChefArm* arm, float angle, float spare, float rate) {
  IronChefArmSetBendRPC::send(arm, angle, spare, rate);
}
void IronChefArm::setPhase(IronChefArm* arm, int32_t index) { IronChefArmSetPhaseRPC::send(arm, index); }
void IronChefArm::setTarget(IronChefArm* arm, PlayerInfo* player) { IronChefArmSetTargetRPC::send(arm, player); }

// Both ways in use this test, the remote call's argument and the state copy. With a sheet of 12
// frames 0 to 11 pass and 12 is refused; without a sheet only the empty hand passes.
bool IronChefArm::isHeldIndex(int32_t index) {
  if (index == EMPTY_HAND) return true;
  Texture* sheet = findOptionalFrames(FOOD_SHEET);
  return index >= 0 && sheet && index < static_cast<int32_t>(sheet->skins.size());
}

Vector3 IronChefArm::handOffset(float bendAngle, float width) {
  // Near 0 the radius below would grow without limit and a bend of 0 would divide by zero. At the
  // threshold the straight answer is off by only about 0.05 for a width of 100.
  if (std::fabs(bendAngle) < STRAIGHT) return Vector3(width, 0.0f, 0.0f);
  // The strip keeps its length as it bends, so it is an arc of radius width / bend. Width 100 and
  // bend pi/2 give r = 63.7 and the end (63.7, 63.7); bend -pi/2 makes r negative and gives (63.7,
  // -63.7).
  const float r = width / bendAngle;
  return Vector3(r * std::sin(bendAngle), r * (1.0f - std::cos(bendAngle)), 0.0f);
}

// At right angles to the hand. With bend 0, base 0 and side 1 this is -pi/2; base pi and side -1
// give 3 pi/2, so both arms throw straight down when held out level.
float IronChefArm::throwDirection(float bendAngle, float armBaseAngle, float armSide) {
  return bendAngle + armBaseAngle - armSide * PI / 2.0f;
}

// Shifts the cone by half its width so that the throw direction is one of its edges. At pi/16 the
// cone is 11.25 degrees wide and its middle lies 5.6 degrees off; with side 1 and a falling angle,
// the throw direction is the leading edge.
float IronChefArm::coneMiddle(float direction, float armSide, float coneWidth) {
  return direction + armSide * coneWidth * 0.5f;
}

void IronChefArm::local_construct(float x, float y, float z, float newBaseAngle, OxaBase* parentObject) {
  Enemy::local_construct();
  // The side follows from the sign of x: the chef's left arm at -56 is mirrored, the right one at
  // 56 is not, and 0 would count as right.
  bMirrored = x < 0.0f;
  baseAngle = newBaseAngle;
  MoverSequence::placeAt(getMoverSequence(), Vector3(x, y, z), 0.0f, parentObject);
  // The sphere moves with the hand, because tick makes the hand this object's position.
  HitSphere::create(this, 10.0f, 0.0f, SPHERE_RADIUS);
}

void IronChefArm::local_setBend(float angle, float, float rate) {
  bend.rate = rate;
  bend.setTarget(angle, 0.0f);
}

void IronChefArm::local_setPhase(int32_t index) {
  projectileIndex = index;
  updateHeldProjectile();
}

void IronChefArm::local_setTarget(PlayerInfo* player) { target.setTarget(player); }

void IronChefArm::updateHeldProjectile() {
  Skin* skin = nullptr;
  if (projectileIndex >= 0) {
    Texture* sheet = findFrames(FOOD_SHEET);
    // Every way in checks the index; a sheet shorter than the index shows nothing.
    if (sheet && projectileIndex < static_cast<int32_t>(sheet->skins.size()))
      skin = sheet->skins[static_cast<size_t>(projectileIndex)];
  }
  if (skin == heldProjectile.pSkin) return;
  heldProjectile.setSkin(skin);
  heldProjectile.updateXform();
}

void IronChefArm::buildStrip() {
  Skin* source = findSkin(stripName(bMirrored));
  if (source) stripWidth = source->width;
  // A bendable strip needs a picture to bend: a headless peer keeps the bare part, and the
  // hand is placed from the width alone on every peer.
  auto* picture = dynamic_cast<Quad*>(source);
  if (!picture || !hasGraphicsDevice()) return;
  // Later calls find the quad made by the first one and only copy the picture into it again, which
  // is needed because a state copy may have changed the side.
  auto* quad = dynamic_cast<EffectQuad*>(armStrip.pSkin);
  if (!quad) {
    quad = new EffectQuad();
    quad->segmentCount = enemy_services::isHighDetail() ? 16 : 8;
    // The vertices were made for the default count: made again for this one.
    quad->resetVertices();
    armStrip.setSkin(quad);
    // The quad was made with new just above, unlike the shared skins from findSkin, so the
    // renderable is marked as its owner.
    armStrip.bOwnsSkin = true;
  }
  quad->copyFrom(*picture);
  quad->setAlignment(4);
}

void IronChefArm::netPostReplicate() {
  Enemy::netPostReplicate();
  buildStrip();
  updateHeldProjectile();
}

// The result includes the hand's transform, so it is right for this tick only after tick has
// updated that transform and handed it to the food.
Vector3 IronChefArm::foodPoint() {
  Vector3 out;
  const Vector3 zero(0.0f, 0.0f, 0.0f);
  heldProjectile.local2world(&out, &zero);
  return out;
}

void IronChefArm::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  // The mover goes first because everything below hangs on the shoulder it yields.
  if (sequence) sequence->tick(t, dt);
  bend.tick(t, dt);
  if (auto* quad = dynamic_cast<EffectQuad*>(armStrip.pSkin)) quad->setBend(bend.value);
  const Vector3 shoulder = sequence ? sequence->position : position;
  armStrip.position = shoulder;
  armStrip.rotation = Vector3(0.0f, 0.0f, baseAngle);
  armStrip.updateXform();
  const Vector3 reach = handOffset(bend.value, stripWidth);
  const float c = std::cos(baseAngle), s = std::sin(baseAngle);
  // Turns the arc's end by the base angle. For the left arm, with base pi, an end of (63.7, 63.7)
  // becomes (-63.7, -63.7): out to the left and down.
  position = shoulder + Vector3(reach.x * c - reach.y * s, reach.x * s + reach.y * c, 0.0f);
  rotation = Vector3(0.0f, 0.0f, bend.value + baseAngle);
  updateXform();
  heldProjectile.setPostXform(&xform);
  {
    ServerOnlyBlock only;
    if (only.runs()) serverThrow();
  }
  Enemy::tick(t, dt);
}

void IronChefArm::serverThrow() {
  // A target that has left, or one without a ship with its marked sphere, keeps the food.
  auto* player = dynamic_cast<PlayerInfo*>(target.get());
  if (projectileIndex < 0 || !player) return;
  auto* ship = dynamic_cast<GameObject*>(player->ship.get());
  HitSphere* sphere = ship ? ship->findMarkedHitSphere() : nullptr;
  if (!sphere) return;
  const Vector3 from = foodPoint();
  const float direction = throwDirection(bend.value, baseAngle, side());
  if (!sphere->testHelper(from, coneMiddle(direction, side(), throwConeWidth), throwConeWidth, true)) return;
  // Kept in a local because the launch needs the index that setPhase clears below. The emptied
  // hand also stops further throws on later ticks; the player stays set until the next load.
  const int32_t food = projectileIndex;
  spawn<BulletLaunchFood>(enemy_services::enemyShotLayer(), [&](BulletLaunchFood* b) {
    BulletLaunchFood::launch(b, food, from, direction, THROW_SPEED);
  });
  setPhase(this, EMPTY_HAND);
}

void IronChefArm::render() {
  armStrip.render();
  Enemy::render();
  heldProjectile.render();
}

void IronChefArm::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  OxaBase* player = target.get();
  float angle = baseAngle;
  int32_t index = projectileIndex;
  uint8_t mirrored = bMirrored ? 1 : 0;
  InterpolatedValue read(EASING, 1.0f, false);
  // Writing sends the live bend, while reading goes into a scratch one, so a refused copy leaves
  // the running swing alone.
  InterpolatedValue& swing = packet->bWriting ? bend : read;
  packet->doPointer2(player);
  packet->doHalfFloat(angle);
  swing.serializeState(packet);
  packet->doInt(index);
  packet->doBit(mirrored, 0);
  if (packet->bWriting || !packet->ok()) return;
  // The pose and the throw follow from these on every later tick: what no server writes is
  // refused whole.
  const bool fits = (!player || dynamic_cast<PlayerInfo*>(player)) && std::isfinite(angle) &&
                    std::fabs(angle) <= 8.0f && isHeldIndex(index) && std::isfinite(read.rate) && read.rate > 0.0f &&
                    std::isfinite(read.from) && std::isfinite(read.to) && std::isfinite(read.progress);
  if (!fits) {
    logWarning("IronChefArm::serializeState", "target, base angle %g, food %d or bend at rate %g refused.",
               static_cast<double>(angle), index, static_cast<double>(read.rate));
    packet->fail("chef arm out of range");
    return;
  }
  target.setTarget(player);
  baseAngle = angle;
  bend.rate = read.rate;
  bend.from = read.from;
  bend.to = read.to;
  bend.progress = read.progress;
  // The value is worked out again from the copied ends and progress, so the pose matches the copy
  // without waiting for the next step of the bend.
  bend.value = InterpolatedValue::interpolateClamped(bend.type, bend.from, bend.to, bend.progress);
  projectileIndex = index;
  bMirrored = mirrored != 0;
  // Only the food picture is renewed here. The strip for a changed side is rebuilt in
  // netPostReplicate.
  updateHeldProjectile();
}
