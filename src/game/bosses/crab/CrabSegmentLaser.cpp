/*
 * Fires a beam from the arm's tip and keeps it at the muzzle while the arm swings. Firing spawns
 * the beam and stores it in a reference; each later tick moves the segment first, then copies the
 * muzzle's position and angle onto the beam for as long as the reference yields one. Both values
 * come from the segment's world transform, so they are current only after CrabSegment::tick. A
 * state copy carries the segment's part first and the beam reference after it.
 */
#include "game/bosses/crab/CrabSegmentLaser.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabSegmentLaser, CrabSegment, makeRegisteredObject<CrabSegmentLaser>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;

void constructTip(CrabSegmentLaser* s, float x, float y, float scale, float chain, bool flip) {
  s->local_construct(x, y, 0.0f, scale, chain, flip);
}
void fireBeam(CrabSegmentLaser* s, float duration) { s->local_fire(duration); }
}  // namespace

OXA_REMOTE_CALL(CrabSegmentLaserConstructRPC, &constructTip, CallKind::Replicated, crab_arg::X, crab_arg::Y,
                crab_arg::Scale<"scale">, crab_arg::Scale<"chain scale">, arg::Bit<"flip">)
OXA_REMOTE_CALL(CrabSegmentLaserFireRPC, &fireBeam, CallKind::Replicated, crab_arg::Duration)

CrabSegmentLaser::CrabSegmentLaser() : beam(this) { setSkin(findSkin("bossCrabAttachments:1")); }

CrabSegmentLaser::~CrabSegmentLaser() { beam.setTarget(nullptr); }

void CrabSegmentLaser::construct(CrabSegmentLaser* tip, float x, float y, float, float scale, float chainScale,
                                 bool flip) {
  CrabSegmentLaserConstructRPC::send(tip, x, y, scale, chainScale, flip);
}
void CrabSegmentLaser::fire(CrabSegmentLaser* tip, float duration) { CrabSegmentLaserFireRPC::send(tip, duration); }

void CrabSegmentLaser::local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) {
  CrabSegment::local_construct(x, y, z, newScale, newChainScale, flip);
  attachTipSphere();
}

Vector3 CrabSegmentLaser::muzzle() { return worldPoint(Vector3(30.0f, 0.0f, 0.0f)); }

// The heading comes from two transformed points because rotation.z holds only this member's own
// turn, while the points include every link before it. With the centre at (10, 10) and the muzzle
// at (10, 40) the result is atan2(30, 0) = pi/2.
float CrabSegmentLaser::beamAngle() {
  const Vector3 p = muzzle();
  const Vector3 centre = worldPoint(Vector3(0.0f, 0.0f, 0.0f));
  return std::atan2(p.y - centre.y, p.x - centre.x);
}

// Both rates are divided by the duration, so it must not be zero; the fire call accepts 0.5 and
// up. A duration of 2 gives rates of 0.5 and 0.125. The zero position and angle are only a start,
// since tick overwrites them.
void CrabSegmentLaser::local_fire(double duration) {
  auto* made = spawn<BulletTaperGold>(enemy_services::enemyShotLayer(), [&](BulletTaperGold* b) {
    BulletTaper::launch(b, this, Vector3(0.0f, 0.0f, 0.0f), 0.0f, PI / 16.0f, 1.0 / duration, 0.25 / duration);
  });
  // Tick steers whatever this reference holds, so firing again hands control to the new beam and
  // the earlier one is no longer moved from here.
  beam.setTarget(made);
  ClientOnlyBlock only;
  // This return has to stay below the beam's creation, which every peer needs. A detail setting
  // under 1 drops the sound along with the sparks.
  if (!only.runs() || (gameState && gameState->settings.detail < 1)) return;
  const Vector3 p = muzzle();
  const float a = beamAngle();
  if (OxaBase* layer = enemy_services::warningLayer())
    if (ParticleBurst* sparks = Effects::spawnSparks(6, findSkin("sparkB:0"), p.x, p.y, p.z, a, PI, 50.0f, 200.0f,
                                                     0.5f, 1.0f, 4.0))
      BasicLink::append(sparks, layer);
  playSoundRandomPitch(findSound("electricSpark2"), p, -0.2f, 0.2f);
}

void CrabSegmentLaser::tick(double t, double dt) {
  CrabSegment::tick(t, dt);
  auto* b = dynamic_cast<GameObject*>(beam.get());
  // With no beam the reference yields null, which is the ordinary case between shots.
  if (!b) return;
  const float a = beamAngle();
  b->position = muzzle();
  b->setAngle(a);
  b->rotation.z = a;
  b->updateXform();
}

void CrabSegmentLaser::serializeState(Packet* packet) {
  // A false result while writing is normal, and the beam must still follow in the packet; only a
  // false result while reading ends the copy here.
  if (!serializeSegment(packet) && !packet->bWriting) return;
  OxaBase* b = beam.get();
  packet->doPointer2(b);
  if (packet->bWriting || !packet->ok()) return;
  // Null passes, as it means that no beam is firing. Any other object must be a tapered beam,
  // because tick would otherwise move whatever object the peer had named.
  if (b && !dynamic_cast<BulletTaper*>(b)) {
    logWarning("CrabSegmentLaser::serializeState", "the beam is no tapered beam; refused.");
    packet->fail("crab laser beam of another class");
    return;
  }
  beam.setTarget(b);
}
