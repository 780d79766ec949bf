/*
 * Runs three strengths of one straight-flying bullet whose differences all pass through setKind.
 * The launch call gives each peer the owner, start and heading; from there every peer moves its
 * own copy, and the server tests for hits and then for leaving the view. An impact runs the base
 * handling and adds a burst of particles.
 */
#include "game/projectiles/BulletNeutron.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/ImpactCall.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/projectiles/PlayerShotHits.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletNeutron, Bullet, makeRegisteredObject<BulletNeutron>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletNeutronLevel1, BulletNeutron, makeRegisteredObject<BulletNeutronLevel1>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletNeutronLevel2, BulletNeutron, makeRegisteredObject<BulletNeutronLevel2>)

namespace {

constexpr float TWO_PI = 6.2831853f;

OxaBase* sparkle(Vector3 at) {
  // Maps the random number to an angle, with 65536 standing for a full turn: 16384 gives a quarter
  // turn, pi / 2.
  const float direction = TWO_PI * static_cast<float>(gameRandom()) / 65536.0f;
  return ParticleBurst::ParticleBurstVent(1, at.x, at.y, at.z, 50.0f, 100.0f, direction, TWO_PI, 0xFF80FF00, 1.0);
}

}  // namespace

OXA_REMOTE_CALL(BulletNeutronLaunchRPC, &BulletNeutron::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, launch_arg::Heading)
// Its own copy of the hit call, for the hit effect; hits are sent as the base's.
OXA_IMPACT_CALL(BulletNeutronImpactRPC, BulletNeutron)

BulletNeutron::BulletNeutron() {
  damageKind = 8;
  setKind(175, 3.0f, 512.0f, "bulletNeutron:0");
}

// The base constructor has already set up the weakest kind; this call replaces all four of its
// values, and damageKind stays 8.
BulletNeutronLevel1::BulletNeutronLevel1() { setKind(300, 5.0f, 544.0f, "bulletNeutron:1"); }

BulletNeutronLevel2::BulletNeutronLevel2() { setKind(500, 8.0f, 576.0f, "bulletNeutron:2"); }

// Sets the four values together, so a stronger kind cannot keep part of a weaker one's setup.
void BulletNeutron::setKind(int32_t newDamage, float newHitRadius, float newSpeed, const char* sprite) {
  damage = newDamage;
  hitRadius = newHitRadius;
  speed = newSpeed;
  setSkin(findSkin(sprite));
}

void BulletNeutron::launch(BulletNeutron* bullet, PlayerInfo* owner, Vector3 at, float heading) {
  BulletNeutronLaunchRPC::send(bullet, owner, at, heading);
}

void BulletNeutron::local_launch(PlayerInfo* owner, Vector3 at, float newHeading) {
  // The speed is not part of the launch: it was fixed by the constructor, alike on every peer.
  startAt(owner, at, newHeading);
}

void BulletNeutron::tick(double, double dt) {
  // At 512 units per second a frame of 1/64 s moves the bullet 8 units.
  position = position + heading * static_cast<float>(speed * dt);
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // A hit first: a bullet may still score in the frame it leaves the view.
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  hitFirstEnemySphere(this, position, hitRadius);
  removeWhenOutOfView();
}

void BulletNeutron::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  addImpactEffect(sparkle, at);
}
