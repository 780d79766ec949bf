/*
 * Flies the enemies' energy bolts, tests them against the player spheres and animates their
 * sprites. A kind's constructor picks its look, the launch call then gives every peer the same
 * start, heading and speed, and from there each peer moves its own copy in tick. Only the server
 * tests for hits and for leaving the view, while only clients advance the animation. Size links
 * the look to the rules, since it scales both the sprite and the hit radius.
 */
#include "game/projectiles/BulletBolt.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/core/GameResources.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "engine/core/ObjectRefNode.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt, Bullet, makeRegisteredObject<BulletBolt>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt1, BulletBolt, makeRegisteredObject<BulletBolt1>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt1a, BulletBolt1, makeRegisteredObject<BulletBolt1a>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt1b, BulletBolt1, makeRegisteredObject<BulletBolt1b>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt1c, BulletBolt1, makeRegisteredObject<BulletBolt1c>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt2, BulletBolt, makeRegisteredObject<BulletBolt2>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt2a, BulletBolt2, makeRegisteredObject<BulletBolt2a>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt2aa, BulletBolt2a, makeRegisteredObject<BulletBolt2aa>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt2b, BulletBolt2, makeRegisteredObject<BulletBolt2b>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt3, BulletBolt, makeRegisteredObject<BulletBolt3>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt3a, BulletBolt3, makeRegisteredObject<BulletBolt3a>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt4, BulletBolt, makeRegisteredObject<BulletBolt4>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBolt4a, BulletBolt4, makeRegisteredObject<BulletBolt4a>)

OXA_REMOTE_CALL(BulletBoltLaunchRPC, &BulletBolt::local_launch, CallKind::Replicated, launch_arg::At,
                launch_arg::Heading, launch_arg::Speed)

BulletBolt::BulletBolt() {
  // A placeholder for the plain base class; the constructors of the kinds run afterwards and
  // replace it through setLook when their frames are found.
  setSkin(findSkin("debugGroup:0"));
  // A random starting phase keeps bolts fired together from animating in step.
  animationPhase = gameRandomFraction();
}

void BulletBolt::setLook(const char* texture, float newSize, uint32_t tint) {
  frames = findFrames(texture);
  animationRate = 4.0f;
  // Size starts at 1, so kinds of size 1 skip the rescale. The hit radius follows the same number:
  // size 1 gives 8 units, size 2 gives 16 and size 6 gives 48.
  if (newSize != size) {
    size = newSize;
    scale.x = scale.y = newSize;
    updateXform();
  }
  color = tint;
  showFrameOfPhase();
}

void BulletBolt::showFrameOfPhase() {
  if (!frames || frames->skins.empty()) return;
  // The phase has to lie in the range from 0 up to but not including 1, which tick restores after
  // each step. The check above rules out a frame count of zero.
  Skin* frame = frames->skins[frameOfPhase(animationPhase, static_cast<int>(frames->skins.size()))];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

BulletBolt1::BulletBolt1() { setLook("bulletBolt1", 1.0f, 0xFFFFFFFF); }
BulletBolt1a::BulletBolt1a() { setLook("bulletBolt1", 2.0f, 0xFFFF00FF); }
BulletBolt1b::BulletBolt1b() { setLook("bulletBolt1", 2.0f, 0xFFFFFFFF); }
BulletBolt1c::BulletBolt1c() { setLook("bulletBolt1", 1.0f, 0xFF00FFFF); }
BulletBolt2::BulletBolt2() { setLook("bulletBolt2", 1.0f, 0xFFFFFFFF); }
BulletBolt2a::BulletBolt2a() { setLook("bulletBolt2", 6.0f, 0xFFFFFFFF); }
// The base constructors run first, so BulletBolt2a has already set frames and size 6 here, and
// this call effectively changes only the tint.
BulletBolt2aa::BulletBolt2aa() { setLook("bulletBolt2", 6.0f, 0xFFFF0000); }
BulletBolt2b::BulletBolt2b() { setLook("bulletBolt2", 1.0f, 0xFF80FF00); }
BulletBolt3::BulletBolt3() { setLook("bulletBolt3", 1.0f, 0xFFFFFFFF); }
BulletBolt3a::BulletBolt3a() { setLook("bulletBolt3", 1.0f, 0xFFFFFF00); }
BulletBolt4::BulletBolt4() { setLook("bulletBolt4", 1.0f, 0xFFFFFFFF); }
BulletBolt4a::BulletBolt4a() { setLook("bulletBolt4", 1.0f, 0xFFFF0000); }

void BulletBolt::launch(BulletBolt* bolt, Vector3 at, float heading, float speed) {
  BulletBoltLaunchRPC::send(bolt, at, heading, speed);
}

void BulletBolt::local_launch(Vector3 at, float heading, float newSpeed) {
  // Enemy fire has no player behind it, so it adds nothing to the shot statistics.
  setShooter(nullptr);
  position = at;
  updateXform();
  setAngle(heading);
  rotation.z = heading;
  updateXform();
  speed = newSpeed;
}

void BulletBolt::tick(double, double dt) {
  // Speed is in units per second, so a bolt of speed 300 moves 6 units in a tick of 0.02 seconds.
  const float step = speed * static_cast<float>(dt);
  position = Vector3(position.x + heading.x * step, position.y + heading.y * step, position.z + heading.z * step);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      if (GameRules* rules = GameRules::current()) {
        const float r = hitRadius();
        // The area only narrows the candidates; testAgainstPoint decides the hit. Returning true
        // ends the search, so one bolt does not hurt several ships in a tick.
        forEachSphereNear(rules->getPlayerSpheres(), SphereArea::around(position, r), [&](HitSphere* s) {
          if (!s->testAgainstPoint(position, r)) return false;
          impactHere(this, s);
          return true;
        });
      }
      // A bolt already deleted by its hit skips the view test. One removed here returns at once,
      // since its animation no longer matters.
      if (!bDeleted && removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (!only.runs() || !frames || frames->skins.empty()) return;
  // At rate 4 a full cycle takes a quarter of a second. A tick of 0.016 adds 0.064, so a phase of
  // 0.98 becomes 1.044 and wraps to 0.044.
  animationPhase += animationRate * static_cast<float>(dt);
  while (animationPhase < 0.0f) animationPhase += 1.0f;
  while (animationPhase >= 1.0f) animationPhase -= 1.0f;
  showFrameOfPhase();
}

void BulletBolt::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The writer sends a copy, so its own speed keeps full precision; a reader takes the half float.
  // Near 300 those are 0.25 apart, so 300.1 arrives as 300.0.
  float s = speed;
  packet->doHalfFloat(s);
  if (!packet->bWriting) speed = s;
}
