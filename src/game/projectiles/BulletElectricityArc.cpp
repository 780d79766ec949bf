/*
 * Runs a lightning arc through its life, measured as a progress from 0 to 1. The launch sets the
 * rate and the fade fraction; tick advances the progress on every peer, and intensityAt and
 * isFullyOn derive the brightness and the harmful phase from it. The server tests the line against
 * the player spheres and ends the arc, while clients scroll and fade the skin that
 * netPostReplicate built. Rate and fade must pass isPlausibleLife before a received state is
 * stored, because the later divisions and comparisons rely on them.
 */
#include "game/projectiles/BulletElectricityArc.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/app/GameState.h"
#include "game/beams/ElectricityArcSkin.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArc, Bullet, makeRegisteredObject<BulletElectricityArc>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcBeam, BulletElectricityArc, makeRegisteredObject<BulletElectricityArcBeam>)

namespace {
// Without a game state the detail counts as full.
bool isLowDetail() { return gameState && gameState->settings.detail == 0; }
}  // namespace

bool BulletElectricityArc::isPlausibleLife(double rate, double fade, bool launched) {
  // The fade covers both ends of the life, so 0.5 is the limit at which rise and fall meet in the
  // middle. The finite tests keep out NaN and infinity, and a launched arc needs a positive rate
  // or its progress would never reach 1.
  return std::isfinite(rate) && (launched ? rate > 0.0 : rate >= 0.0) && std::isfinite(fade) && fade >= 0.0 &&
         fade <= 0.5;
}

// Doubles in the body, half floats on the wire.
OXA_REMOTE_CALL(BulletElectricityArcLaunchRPC, &BulletElectricityArc::local_launch, CallKind::Replicated,
                arg::Object<OxaBase, "reference">, arg::Point<"at">, arg::SharedHalf<"angle">,
                arg::SharedHalf<"rate", Bullet::LEAST_RATE>, arg::SharedHalf<"fade", 0.0f, 0.5f>)

BulletElectricityArc::BulletElectricityArc() : ref(this) {
  // The arc has to outlive its hits, since it can strike again on each tick while it is fully on.
  bDieOnImpact = false;
  // The skin is created for this one arc in netPostReplicate, so it belongs to the arc rather than
  // to the shared resources.
  bOwnsSkin = true;
}

BulletElectricityArc::~BulletElectricityArc() { ref.setTarget(nullptr); }

void BulletElectricityArc::setLook(const char* sound, const char* sprite, float newShapeFactor, float newScrollSpeed,
                                   float length, float newStrength, float newDrawScale) {
  // Only the look's ingredients are stored here; the arc skin itself is built later from pRefQuad
  // and these numbers.
  loopSound = findSound(sound);
  pRefQuad = findSkin(sprite);
  shapeFactor = newShapeFactor;
  scrollSpeed = newScrollSpeed;
  arcLength = length;
  strength = newStrength;
  drawScale = newDrawScale;
}

BulletElectricityArcBeam::BulletElectricityArcBeam() {
  setLook("beam2b", "electroBeam1:1", 0.75f, 4.0f, 2400.0f, 1.0f, 3.0f);
}

void BulletElectricityArc::launch(BulletElectricityArc* arc, OxaBase* reference, Vector3 at, float angle, double rate,
                                  double fade) {
  BulletElectricityArcLaunchRPC::send(arc, reference, at, angle, static_cast<float>(rate), static_cast<float>(fade));
}

void BulletElectricityArc::local_launch(OxaBase* reference, Vector3 at, float newAngle, double rate, double fade) {
  setShooter(nullptr);
  // The arc lives only as long as this object: the server removes it in the first tick that finds
  // the reference empty, so launching with null ends it almost at once.
  ref.setTarget(reference);
  position = at;
  updateXform();
  setAngle(newAngle);
  rotation.z = newAngle;
  updateXform();
  setScaleXY(drawScale);
  // The rate is progress per second. A rate of 0.5 with a fade of 0.1 means a life of 2 seconds
  // and a sound fade-in of 0.1 / 0.5 = 0.2 seconds; a rate of zero gets no fade-in, which avoids
  // the division.
  progressRate = rate;
  fadeFraction = fade;
  // No sound without a resource manager (a tool, a bare test role).
  if (loopSound) loop.start(loopSound, position.x, position.y, position.z, 1.0f, rate > 0.0 ? fade / rate : 0.0);
}

float BulletElectricityArc::intensityAt(float p, double fade) {
  const auto h = static_cast<float>(fade);
  // With a fade of 0.2, a progress of 0.1 gives 0.5, anything from 0.2 to 0.8 gives 1, and 0.9
  // gives 0.5 again. With a fade of 0, neither ramp applies between 0 and 1.
  if (p < h) return inverseLerpClamped(0.0f, h, p);
  if (p > 1.0f - h) return inverseLerpClamped(1.0f, 1.0f - h, p);
  return 1.0f;
}

bool BulletElectricityArc::isFullyOn() const {
  const auto h = static_cast<float>(fadeFraction);
  // Both ends are inclusive, matching the range in which intensityAt returns 1.
  return progress >= h && progress <= 1.0f - h;
}

void BulletElectricityArc::netPostReplicate() {
  // A peer without a picture (the server of a headless session) has nothing to draw with.
  if (!hasGraphicsDevice() || pSkin) return;
  // Only a Quad can serve as the source picture; a null pRefQuad fails the cast in the same way.
  auto* source = dynamic_cast<Quad*>(pRefQuad);
  if (!source) {
    // Only a class without a look of its own has none: the base class, which a peer may name.
    logWarning("BulletElectricityArc::netPostReplicate", "'%s' has no picture of its own; it is not drawn.",
               getRuntimeClass()->name.c_str());
    return;
  }
  auto* arc = new ElectricityArcSkin(isLowDetail() ? 8 : 16, ElectricityArcSkin::MODE_WAVE);
  arc->attachSource(source);
  // The object is scaled by drawScale, so the skin's length is divided by it first. For the beam,
  // 2400 / 3 gives 800, which is drawn 2400 long and so matches the line used for hits.
  arc->setLength(arcLength / drawScale, 256.0f / arcLength, 0.0f);
  arc->pinch = shapeFactor;
  arc->waveStrength = strength;
  arc->setAlignment(4);
  setSkin(arc);
  updateXform();
}

void BulletElectricityArc::tick(double t, double dt) {
  // Kept so that the client part below can tell in which tick the progress crosses into the fall.
  const float before = progress;
  progress += static_cast<float>(progressRate * dt);
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      GameRules* rules = GameRules::current();
      if (rules && isFullyOn()) {
        // What crossed the arc's line is hit wherever it came from: no bounds.
        forEachSphereNear(rules->getPlayerSpheres(), SphereArea::everywhere(), [&](HitSphere* s) {
          // The distance asked for makes the line end at its length, not a radius past it.
          float along = 0.0f;
          if (!s->testSwept(position, rotation.z, arcLength, 0.0f, true, &along, nullptr)) return false;
          // The hit goes to every peer. As bDieOnImpact is false, it leaves the arc in place.
          impactHere(this, s);
          return true;
        });
      }
      // Tested after the hits, so an arc that loses its reference while fully on still strikes in
      // that tick.
      if (progress >= 1.0f || !ref.get()) {
        bDeleted = true;
        return;
      }
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The sound must be stopped once, in the tick that crosses this point. With a fade of 0.1 and a
  // rate of 0.5 the point is 0.9, so a step from 0.895 to 0.903 starts a fade-out of 0.2 seconds.
  const auto dying = static_cast<float>(1.0 - fadeFraction);
  if (before < dying && progress >= dying && loop.channel)
    loop.stop(progressRate > 0.0 ? fadeFraction / progressRate : 0.0);
  updateLook(t, dt);
}

void BulletElectricityArc::updateLook(double t, double dt) {
  // Peers that built no arc skin leave here.
  auto* arc = dynamic_cast<ElectricityArcSkin*>(pSkin);
  if (!arc) return;
  // The intensity drives both wave and alpha: 0.5 halves the wave strength and gives an alpha of
  // 128, while the colour bits stay untouched.
  const float i = intensityAt(progress, fadeFraction);
  // The remainder keeps the offset small however long the game has run: speed 4 at 10.3 seconds
  // gives 41.2, hence an offset of -0.2.
  arc->uScroll = -std::fmod(scrollSpeed * static_cast<float>(t), 1.0f);
  arc->waveStrength = strength * i;
  // The line itself fades with the strength, so the arc is seen to flare up and die down.
  color = (static_cast<uint32_t>(255.0f * i + 0.5f) << 24) | (color & 0x00FFFFFFu);
  // The skin moves last so that it works with the strength and scroll just set.
  arc->tick(t, dt);
}

void BulletElectricityArc::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  float p = progress;
  // The fields are doubles but travel as half floats, so narrowed copies go through the packet and
  // are stored back only after the checks.
  auto rate = static_cast<float>(progressRate), fade = static_cast<float>(fadeFraction);
  packet->doHalfFloat(p);
  doSharedHalfFloat(packet, rate);
  doSharedHalfFloat(packet, fade);
  if (!packet->ok()) return;
  // A rate of zero is accepted here because a copy may be sent before its arc is launched.
  // Refusing happens before any field is assigned, so a bad state leaves the arc's values alone.
  if (!packet->bWriting && (!std::isfinite(p) || !BulletElectricityArc::isPlausibleLife(rate, fade, false))) {
    logWarning("BulletElectricityArc::serializeState", "arc of progress %g, rate %g and fade %g refused.", double(p),
               double(rate), double(fade));
    packet->fail("electric arc state out of range");
    return;
  }
  // The writer keeps the rounded rate and fade too, so its arc ends when its clients' do.
  progressRate = rate;
  fadeFraction = fade;
  // The writer stops here and keeps its exact progress; only a reader takes the rounded one.
  if (packet->bWriting) return;
  progress = p;
}
