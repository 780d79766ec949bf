/*
 * Supplies ThrownBird with the chick's look and a launch call of its own; launch sends the start,
 * heading and speed, and launchBird hands them to the bird on each peer that runs the call.
 */
#include "game/projectiles/BulletLaunchChick.h"

#include "engine/core/RemoteCall.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletLaunchChick, ThrownBird, makeRegisteredObject<BulletLaunchChick>)

namespace {
// Takes the concrete class as its target, though local_launch itself is inherited.
void launchBird(BulletLaunchChick* bird, Vector3 at, float heading, float speed) {
  bird->local_launch(at, heading, speed);
}
}  // namespace

OXA_REMOTE_CALL(BulletLaunchChickLaunchRPC, &launchBird, CallKind::Replicated, launch_arg::At, launch_arg::Heading,
                launch_arg::Speed)

const BirdLook BulletLaunchChick::LOOK{"chick:0", "chickDies", 10.0f, 8, 2};

BulletLaunchChick::BulletLaunchChick() : ThrownBird(LOOK) {}

void BulletLaunchChick::launch(BulletLaunchChick* bird, Vector3 at, float heading, float speed) {
  BulletLaunchChickLaunchRPC::send(bird, at, heading, speed);
}
