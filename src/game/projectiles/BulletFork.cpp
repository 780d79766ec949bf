/*
 * Flies a plain bullet straight along its heading and lets the server strike the first enemy
 * sphere it touches. Every peer moves its own copy from the launch values; the second level only
 * changes damage and sprite.
 */
#include "game/projectiles/BulletFork.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/projectiles/PlayerShotHits.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletFork, Bullet, makeRegisteredObject<BulletFork>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletForkLevel1, BulletFork, makeRegisteredObject<BulletForkLevel1>)

OXA_REMOTE_CALL(BulletForkLaunchRPC, &BulletFork::local_launch, CallKind::Replicated, launch_arg::Owner, launch_arg::At,
                launch_arg::Heading)

BulletFork::BulletFork() {
  damageKind = 64;
  damage = 300;
  setSkin(findSkin("bulletFork:0"));
}

// The base constructor has already run, so its damage of 300 and frame 0 are replaced here while
// the damage kind of 64 stays.
BulletForkLevel1::BulletForkLevel1() {
  damage = 450;
  setSkin(findSkin("bulletFork:1"));
}

void BulletFork::launch(BulletFork* bullet, PlayerInfo* owner, Vector3 at, float heading) {
  BulletForkLaunchRPC::send(bullet, owner, at, heading);
}

void BulletFork::local_launch(PlayerInfo* owner, Vector3 at, float newHeading) {
  startAt(owner, at, newHeading);
}

void BulletFork::tick(double, double dt) {
  position = position + heading * static_cast<float>(speed * dt);
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // The hit test comes before the view test, so a bullet can still strike on the tick in which it
  // leaves the view.
  hitFirstEnemySphere(this, position, HIT_RADIUS);
  removeWhenOutOfView();
}
