/*
 * Flies an invader's shot on two positions: an exact one that moves with time, and a snapped one
 * that is drawn and tested for hits. The launch call sets the exact start, heading and speed on
 * every peer. After that each peer moves its own copy, while hits and removal are decided on the
 * server.
 */
#include "game/projectiles/BulletInvader.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletInvader, Bullet, makeRegisteredObject<BulletInvader>)

OXA_REMOTE_CALL(BulletInvaderLaunchRPC, &BulletInvader::local_launch, CallKind::Replicated, launch_arg::At,
                launch_arg::Heading, launch_arg::Speed)

BulletInvader::BulletInvader() { setSkin(findSkin("invaderBullet:0")); }

void BulletInvader::launch(BulletInvader* bullet, Vector3 at, float heading, float speed) {
  BulletInvaderLaunchRPC::send(bullet, at, heading, speed);
}

void BulletInvader::local_launch(Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  exactPosition = at;
  setAngle(newHeading);
  rotation.z = newHeading;
  updateXform();
  speed = newSpeed;
}

void BulletInvader::tick(double, double dt) {
  exactPosition = exactPosition + heading * (speed * static_cast<float>(dt));
  // The snapped point is never fed back into exactPosition: a step of 2 units on the grid of 10
  // must add up over frames instead of being rounded away.
  position = snapToIntegerGrid(exactPosition, GRID);
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  hitFirstPlayerSphere(this, position, HIT_RADIUS);
  // The hit test may have deleted the shot already.
  if (!bDeleted) removeWhenOutOfView();
}

void BulletInvader::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(exactPosition.x);
  packet->doHalfFloat(exactPosition.y);
  exactPosition.z = 0.0f;
  packet->doHalfFloat(speed);
}
