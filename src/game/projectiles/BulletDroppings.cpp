/*
 * Flies the droppings that fall on the players, with the same split of work as the other enemy
 * shots: every peer moves its copy, the server tests hits and the view, and clients animate. The
 * launch call supplies position, heading and speed, and the serialized state carries the speed for
 * peers that receive a copy. The animation phase is not sent, so peers may show different frames
 * of the same dropping.
 */
#include "game/projectiles/BulletDroppings.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletDroppings, Bullet, makeRegisteredObject<BulletDroppings>)

OXA_REMOTE_CALL(BulletDroppingsLaunchRPC, &BulletDroppings::local_launch, CallKind::Replicated, launch_arg::At,
                launch_arg::Heading, launch_arg::Speed)

BulletDroppings::BulletDroppings() : frames(findFrames("bulletDroppings")), animationPhase(gameRandomFraction()) {
  setSkin(findSkin("debugGroup:0"));
  // This needs frames and animationPhase, which the initializer list has already filled. Without
  // frames the placeholder skin stays.
  showFrameOfPhase();
}

void BulletDroppings::showFrameOfPhase() {
  if (!frames || frames->skins.empty()) return;
  Skin* frame = frames->skins[static_cast<size_t>(frameOfPhase(animationPhase, static_cast<int>(frames->skins.size())))];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

void BulletDroppings::launch(BulletDroppings* droppings, Vector3 at, float heading, float speed) {
  BulletDroppingsLaunchRPC::send(droppings, at, heading, speed);
}

void BulletDroppings::local_launch(Vector3 at, float newHeading, float newSpeed) {
  // Null marks an enemy shot, so no player is credited with it.
  setShooter(nullptr);
  position = at;
  updateXform();
  setAngle(newHeading);
  rotation.z = newHeading;
  updateXform();
  speed = newSpeed;
}

void BulletDroppings::tick(double, double dt) {
  position = position + heading * (speed * static_cast<float>(dt));
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstPlayerSphere(this, position, HIT_RADIUS);
      // The view is tested only if the hit above has not already removed the dropping.
      if (!bDeleted && removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (!only.runs() || !frames || frames->skins.empty()) return;
  // The elapsed seconds are the phase step, giving one cycle per second: 0.99 plus a tick of 0.016
  // is 1.006, which wraps to 0.006.
  animationPhase += static_cast<float>(dt);
  while (animationPhase < 0.0f) animationPhase += 1.0f;
  while (animationPhase >= 1.0f) animationPhase -= 1.0f;
  showFrameOfPhase();
}

void BulletDroppings::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The field itself is passed, so reading a packet writes straight into speed.
  packet->doHalfFloat(speed);
}
