/*
 * Flies an accelerating player bullet from its launch call to its hit or its exit from the view.
 * Every peer speeds up and moves its own copy, the server alone tests for removal and hits, and
 * the impact adds sparks to what the base class does. The state copy carries the current speed,
 * since it changes in flight.
 */
#include "game/projectiles/BulletIon.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/effects/SparkFlare.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/projectiles/PlayerShotHits.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletIon, Bullet, makeRegisteredObject<BulletIon>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletIonLevel1, BulletIon, makeRegisteredObject<BulletIonLevel1>)

namespace {

constexpr float TWO_PI = 6.2831853f;

OxaBase* sparks(Vector3 at) { return new SparkFlare(3, at.x, at.y, at.z, 50.0f, 100.0f, 0.0f, TWO_PI, 0, 0.4f, 2.0); }

}  // namespace

OXA_REMOTE_CALL(BulletIonLaunchRPC, &BulletIon::local_launch, CallKind::Replicated, launch_arg::Owner, launch_arg::At,
                launch_arg::Heading)

BulletIon::BulletIon() {
  damageKind = 2;
  damage = 100;
  setSkin(findSkin("bulletIon:0"));
}

// The base constructor has already set the smaller kind's values; these replace them, while
// damageKind stays 2.
BulletIonLevel1::BulletIonLevel1() {
  hitRadius = 10.0f;
  damage = 200;
  setSkin(findSkin("bulletIon:1"));
}

void BulletIon::launch(BulletIon* bullet, PlayerInfo* owner, Vector3 at, float heading) {
  BulletIonLaunchRPC::send(bullet, owner, at, heading);
}

void BulletIon::local_launch(PlayerInfo* owner, Vector3 at, float newHeading) {
  startAt(owner, at, newHeading);
}

void BulletIon::tick(double, double dt) {
  // The new speed already moves this frame.
  speed = static_cast<float>(speed + acceleration * dt);
  // From 128 units per second, a frame of 0.25 s first raises the speed to 224, then moves the
  // bullet 56 units.
  const auto step = static_cast<float>(speed * dt);
  position = position + heading * step;
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // Out of view first: a bullet that has left cannot hit in the same frame.
  if (removeWhenOutOfView()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  hitFirstEnemySphere(this, position, hitRadius);
}

void BulletIon::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // Sent raw rather than as a half float, so a client goes on accelerating from the server's
  // unrounded speed.
  packet->doRaw(speed);
}

void BulletIon::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  addImpactEffect(sparks, at);
}
