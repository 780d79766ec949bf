/*
 * Carries a load at the arm's tip and throws it when the target player's ship comes into the aim
 * cone. Each tick moves the segment, then the cargo sprite, and then lets the server test the cone
 * from the sprite's world position; a hit or a forced release sends the launch call. That call
 * spawns the projectile for the cargo type and sets the cargo back to 0, after which the server
 * has nothing to aim until the tip is loaded again. The cargo type indexes a table of sprites and
 * speeds, so values from a peer are limited to its range.
 */
#include "game/bosses/crab/CrabSegmentLaunch.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletLaunchChick.h"
#include "game/projectiles/BulletLaunchViruvor.h"
#include "game/session/EnemyServices.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabSegmentLaunch, CrabSegment, makeRegisteredObject<CrabSegmentLaunch>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;

void constructTip(CrabSegmentLaunch* s, float x, float y, float scale, float chain, bool flip) {
  s->local_construct(x, y, 0.0f, scale, chain, flip);
}
void setCargoOf(CrabSegmentLaunch* s, int32_t type) { s->local_setCargo(type); }

struct Cargo {
  const char* sprite;
  float speed;
};
// The cargo type is the index, so the rows, CARGO_TYPES and the call's MOST_CARGO_TYPE (one less
// than the count) must change together. Types that share a sprite differ in speed: type 1 leaves
// at 256, type 2 at 192.
const Cargo CARGO[CrabSegmentLaunch::CARGO_TYPES] = {
    {nullptr, 0.0f}, {"chick:0", 256.0f}, {"chick:0", 192.0f}, {"viruvorLaunch:0", 512.0f}, {"viruvorLaunch:0", 320.0f}};
}  // namespace

OXA_REMOTE_CALL(CrabSegmentLaunchConstructRPC, &constructTip, CallKind::Replicated, crab_arg::X, crab_arg::Y,
                crab_arg::Scale<"scale">, crab_arg::Scale<"chain scale">, arg::Bit<"flip">)
OXA_REMOTE_CALL(CrabSegmentLaunchSetCargoRPC, &setCargoOf, CallKind::Replicated, crab_arg::CargoType)
OXA_REMOTE_CALL(CrabSegmentLaunchSetTargetRPC, &CrabSegmentLaunch::local_setTarget, CallKind::Replicated,
                arg::Object<PlayerInfo, "player">)
OXA_REMOTE_CALL(CrabSegmentLaunchLaunchRPC, &CrabSegmentLaunch::local_launch, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle", -8.0f, 8.0f>)
OXA_REMOTE_CALL(CrabSegmentLaunchForceLaunchRPC, &CrabSegmentLaunch::local_forceLaunch, CallKind::Replicated,
                arg::Bit<"force">)

CrabSegmentLaunch::CrabSegmentLaunch() : aimWidth(PI / 16.0f), target(this) {
  setSkin(findSkin("bossCrabAttachments:0"));
  // Position and rotation are in the tip's own frame; tick supplies the tip's transform on top of
  // them.
  cargoSprite.position = Vector3(55.0f, 0.0f, 0.0f);
  cargoSprite.rotation.z = -PI / 2.0f;
  cargoSprite.updateXform();
}

CrabSegmentLaunch::~CrabSegmentLaunch() { target.setTarget(nullptr); }

void CrabSegmentLaunch::construct(CrabSegmentLaunch* tip, float x, float y, float, float scale, float chainScale,
                                  bool flip) {
  CrabSegmentLaunchConstructRPC::send(tip, x, y, scale, chainScale, flip);
}
void CrabSegmentLaunch::setCargo(CrabSegmentLaunch* tip, int32_t type) { CrabSegmentLaunchSetCargoRPC::send(tip, type); }
void CrabSegmentLaunch::setTarget(CrabSegmentLaunch* tip, PlayerInfo* player) {
  CrabSegmentLaunchSetTargetRPC::send(tip, player);
}
void CrabSegmentLaunch::launch(CrabSegmentLaunch* tip, Vector3 at, float angle) {
  CrabSegmentLaunchLaunchRPC::send(tip, at, angle);
}
void CrabSegmentLaunch::forceLaunch(CrabSegmentLaunch* tip, bool value) {
  CrabSegmentLaunchForceLaunchRPC::send(tip, value);
}

float CrabSegmentLaunch::cargoSpeed(int32_t type) { return isCargoType(type) ? CARGO[type].speed : 0.0f; }

void CrabSegmentLaunch::local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) {
  CrabSegment::local_construct(x, y, z, newScale, newChainScale, flip);
  attachTipSphere();
}

void CrabSegmentLaunch::netPostReplicate() {
  Enemy::netPostReplicate();
  // The inverse cancels the scale that the tip inherits from the links, so the load looks equally
  // large on arms of different length: 1 / 0.75 = 1.333, and 1.333 * 0.75 = 1.
  cargoSprite.setScaleXY(1.0f / chainScale);
  updateCargoSkin();
}

void CrabSegmentLaunch::updateCargoSkin() {
  // Every way in checks the type (the calls' arguments, the state copy).
  if (!isCargoType(cargoType)) return;
  // Type 0 has no sprite and gives a null skin, which takes the load off the tip.
  Skin* skin = CARGO[cargoType].sprite ? findSkin(CARGO[cargoType].sprite) : nullptr;
  if (skin == cargoSprite.pSkin) return;
  cargoSprite.setSkin(skin);
  cargoSprite.updateXform();
}

void CrabSegmentLaunch::local_setCargo(int32_t type) {
  cargoType = type;
  updateCargoSkin();
}

void CrabSegmentLaunch::local_setTarget(PlayerInfo* player) { target.setTarget(player); }

void CrabSegmentLaunch::local_launch(Vector3 at, float angle) {
  // Has to be read while cargoType still names the load, before the reset at the end. Type 0
  // matches neither branch, so nothing is spawned for it.
  const float speed = cargoSpeed(cargoType);
  if (cargoType == 1 || cargoType == 2)
    spawn<BulletLaunchChick>(enemy_services::enemyShotLayer(),
                             [&](BulletLaunchChick* b) { BulletLaunchChick::launch(b, at, angle, speed); });
  else if (cargoType == 3 || cargoType == 4)
    spawn<BulletLaunchViruvor>(enemy_services::enemyShotLayer(),
                               [&](BulletLaunchViruvor* b) { BulletLaunchViruvor::launch(b, at, angle, speed); });
  // Emptying the tip is what limits a load to one throw, since serverAim returns early on cargo
  // type 0.
  setCargo(this, 0);
}

// Two transformed points give the heading with the whole chain's turns included; the load then
// leaves a quarter turn to one side of it, the other side on a mirrored arm. A heading of pi/2
// gives 0 on a plain arm and pi on a mirrored one. The result is not wrapped, but it stays within
// 3 * pi / 2 = 4.71 either way, inside the launch call's limit of 8.
float CrabSegmentLaunch::launchAngle() {
  const Vector3 origin = worldPoint(Vector3(0.0f, 0.0f, 0.0f));
  const Vector3 axis = worldPoint(Vector3(1.0f, 0.0f, 0.0f));
  const float heading = std::atan2(axis.y - origin.y, axis.x - origin.x);
  return heading - (bFlipped ? -1.0f : 1.0f) * PI / 2.0f;
}

Vector3 CrabSegmentLaunch::cargoOrigin() {
  Vector3 out;
  const Vector3 zero(0.0f, 0.0f, 0.0f);
  // The sprite's own transform is used, so the load starts where it was being drawn and not at the
  // tip's centre.
  cargoSprite.local2world(&out, &zero);
  return out;
}

void CrabSegmentLaunch::serverAim() {
  auto* player = dynamic_cast<PlayerInfo*>(target.get());
  // This comes ahead of the force test, so even a forced release needs both a load and a player.
  if (cargoType == 0 || !player) return;
  const float sign = bFlipped ? -1.0f : 1.0f;
  const float angle = launchAngle();
  const Vector3 from = cargoOrigin();
  // A player without a ship, or a ship without its marked sphere, is not aimed at: the load
  // stays unless the arm forces it out.
  auto* ship = dynamic_cast<GameObject*>(player->ship.get());
  HitSphere* sphere = ship ? ship->findMarkedHitSphere() : nullptr;
  // The tested angle is shifted by half the cone's width, mirrored with the arm: at launch angle 0
  // and width pi/16 it is pi/32, or -pi/32 when flipped. The throw itself uses the unshifted
  // angle. A forced release skips the sphere test, so it works without a ship.
  if (bForceLaunch || (sphere && sphere->testHelper(from, angle + sign * aimWidth / 2.0f, aimWidth, true)))
    launch(this, from, angle);
}

void CrabSegmentLaunch::tick(double t, double dt) {
  CrabSegment::tick(t, dt);
  // Must come before serverAim, which takes the launch point from the sprite and would otherwise
  // use last tick's position.
  cargoSprite.setPostXform(&xform);
  {
    ServerOnlyBlock only;
    if (only.runs()) serverAim();
  }
  // Cleared on every peer, whether or not anything was thrown. A force that finds the tip empty
  // therefore does not linger and throw a later load the moment it arrives.
  bForceLaunch = false;
}

void CrabSegmentLaunch::render() {
  Enemy::render();
  cargoSprite.render();
}

void CrabSegmentLaunch::serializeState(Packet* packet) {
  if (!serializeSegment(packet) && !packet->bWriting) {
    // The segment's part was refused (or the packet had failed): nothing of the rest is read.
    return;
  }
  OxaBase* player = target.get();
  int32_t type = cargoType;
  uint8_t force = bForceLaunch ? 1 : 0;
  packet->doPointer2(player);
  packet->doInt(type);
  packet->doBit(force, 0);
  // Everything read so far sits in locals, so a refused copy leaves the target, cargo and force
  // flag as they were.
  if (packet->bWriting || !packet->ok()) return;
  if (!isCargoType(type) || (player && !dynamic_cast<PlayerInfo*>(player))) {
    logWarning("CrabSegmentLaunch::serializeState", "cargo type %d or target refused.", type);
    packet->fail("crab launch tip out of range");
    return;
  }
  target.setTarget(player);
  cargoType = type;
  bForceLaunch = force != 0;
  // Comes last because it picks the skin from the cargo type just stored.
  updateCargoSkin();
}
