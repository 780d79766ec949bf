/*
 * Supplies ThrownBird with this bird's look and a launch call of its own; launch sends the start,
 * heading and speed, and launchBird hands them to the bird on each peer that runs the call.
 */
#include "game/projectiles/BulletLaunchViruvor.h"

#include "engine/core/RemoteCall.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletLaunchViruvor, ThrownBird, makeRegisteredObject<BulletLaunchViruvor>)

namespace {
// Takes the concrete class as its target, though local_launch itself is inherited.
void launchBird(BulletLaunchViruvor* bird, Vector3 at, float heading, float speed) {
  bird->local_launch(at, heading, speed);
}
}  // namespace

OXA_REMOTE_CALL(BulletLaunchViruvorLaunchRPC, &launchBird, CallKind::Replicated, launch_arg::At, launch_arg::Heading,
                launch_arg::Speed)

const BirdLook BulletLaunchViruvor::LOOK{"viruvorLaunch:0", "viruvorDies", 20.0f, 10, 1};

BulletLaunchViruvor::BulletLaunchViruvor() : ThrownBird(LOOK) {}

void BulletLaunchViruvor::launch(BulletLaunchViruvor* bird, Vector3 at, float heading, float speed) {
  BulletLaunchViruvorLaunchRPC::send(bird, at, heading, speed);
}
