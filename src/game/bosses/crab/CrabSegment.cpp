/*
 * Turns one link of an arm toward a target angle and hands its world transform to the next member,
 * so a turn near the base carries everything further out. A turn request only stores its rate,
 * target and delay; tick counts the delay down, then starts the interpolation and writes its value
 * into the rotation. The transform has to be rebuilt before it is passed on, or the next member
 * would hang off an outdated pose. State copies carry the same numbers, read into locals and
 * checked before the segment's own fields change.
 */
#include "game/bosses/crab/CrabSegment.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabSegment, Enemy, makeRegisteredObject<CrabSegment>)
OXA_IMPLEMENT_HIDDEN_CLASS(CrabSegmentTentacle, CrabSegment, makeRegisteredObject<CrabSegmentTentacle>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Each segment class's construct message takes a segment of its own class.
template <class S>
void constructLink(S* s, float x, float y, float scale, float chain, bool flip) {
  s->local_construct(x, y, 0.0f, scale, chain, flip);
}
void turn(CrabSegment* s, float angle, float delay, float rate) { s->local_turnTo(angle, delay, rate); }
}  // namespace

OXA_REMOTE_CALL(CrabSegmentTentacleConstructRPC, &constructLink<CrabSegmentTentacle>, CallKind::Replicated, crab_arg::X,
                crab_arg::Y, crab_arg::Scale<"scale">, crab_arg::Scale<"chain scale">, arg::Bit<"flip">)
// The plain segment's, registered only: the kinds' travel.
OXA_REMOTE_CALL(CrabSegmentConstructRPC, &constructLink<CrabSegment>, CallKind::Replicated, crab_arg::X, crab_arg::Y,
                crab_arg::Scale<"scale">, crab_arg::Scale<"chain scale">, arg::Bit<"flip">)
OXA_REMOTE_CALL(CrabSegmentTurnToRPC, &turn, CallKind::Replicated, crab_arg::Angle<"angle">,
                crab_arg::Delay<"delay">, crab_arg::Rate<"rate">)

CrabSegment::CrabSegment() : linkAngle(5, 1.0f, false) {}

void CrabSegment::local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) {
  Enemy::local_construct();
  position = Vector3(x, y, z);
  updateXform();
  setScaleXY(newScale);
  chainScale = newChainScale;
  bFlipped = flip;
}

// Needs local_construct to have stored chainScale, because the radius is worked out once, here: a
// chain scale of 0.75 gives 18, and 0.5625 gives 13.5.
void CrabSegment::attachTipSphere() { HitSphere::create(this, -38.0f, -2.0f, 24.0f * chainScale); }

void CrabSegment::turnTo(CrabSegment* segment, float angle, float delay, float rate) {
  CrabSegmentTurnToRPC::send(segment, angle, delay, rate);
}

// Mirroring comes before wrapping, so the half-open range holds for both kinds of arm: 5.0 becomes
// 5.0 - 6.283 = -1.283, and on a mirrored arm -5.0 becomes 1.283. The angle must be finite, since
// an infinity would never leave the loops. The turn call limits it to -8 to 8, where one step is
// enough.
float CrabSegment::normalizedTarget(float angle, bool flipped) {
  float a = flipped ? -angle : angle;
  while (a < -PI) a = static_cast<float>(a + 2.0f * PI);
  while (a >= PI) a = static_cast<float>(a - 2.0f * PI);
  return a;
}

// The current interpolation keeps its old goal until tick has counted the delay out, though the
// new rate is set at once. There is one slot for a pending turn, so a later call replaces a turn
// that has not started.
void CrabSegment::local_turnTo(float angle, double delay, float rate) {
  linkAngle.rate = rate;
  targetAngle = normalizedTarget(angle, bFlipped);
  turnDelay = delay;
}

Vector3 CrabSegment::worldPoint(Vector3 local) {
  Vector3 out;
  local2world(&out, &local);
  return out;
}

void CrabSegment::tick(double t, double dt) {
  // Zero still counts as pending, so the step that crosses below zero starts the turn exactly
  // once. With a delay of 0.02 and steps of 0.0167, the first tick leaves 0.0033 and the second
  // calls setTarget.
  if (turnDelay >= 0.0) {
    turnDelay -= dt;
    if (turnDelay < 0.0) linkAngle.setTarget(targetAngle, 0.0f);
  }
  linkAngle.tick(t, dt);
  rotation.z = linkAngle.value;
  updateXform();
  // Comes after updateXform so that the follower gets this tick's transform. The cast also covers
  // the last member, whose next is null.
  if (auto* following = dynamic_cast<Renderable*>(next)) following->setPostXform(&xform);
  Enemy::tick(t, dt);
}

bool CrabSegment::serializeSegment(Packet* packet) {
  Enemy::serializeState(packet);
  float delay = static_cast<float>(turnDelay), target = targetAngle, chain = chainScale;
  packet->doHalfFloat(delay);
  packet->doHalfFloat(target);
  packet->doHalfFloat(chain);
  InterpolatedValue angle(5, 1.0f, false);
  // A read goes into the scratch value, so a refused packet leaves the running interpolation
  // untouched; a write sends the live one.
  InterpolatedValue& copy = packet->bWriting ? linkAngle : angle;
  copy.serializeState(packet);
  uint8_t flip = bFlipped ? 1 : 0;
  packet->doBit(flip, 0);
  // Writing returns false as well, so a caller must look at bWriting before it takes false for a
  // refusal.
  if (packet->bWriting || !packet->ok()) return false;
  // The turn's numbers drive every later tick of the arm: what no sender makes is refused.
  const bool fits = std::isfinite(delay) && std::isfinite(target) && target >= -PI && target < PI &&
                    std::isfinite(chain) && chain > 0.0f && std::isfinite(angle.rate) && angle.rate > 0.0f &&
                    std::isfinite(angle.from) && std::isfinite(angle.to) && std::isfinite(angle.progress);
  if (!fits) {
    logWarning("CrabSegment::serializeState", "turn of delay %f to %f at rate %f refused.", delay, target, angle.rate);
    packet->fail("crab segment out of range");
    return false;
  }
  // A negative delay gets this far on purpose: it is the idle state, which is why the check above
  // asks only that the delay be finite.
  turnDelay = delay;
  targetAngle = target;
  chainScale = chain;
  linkAngle.rate = angle.rate;
  linkAngle.from = angle.from;
  linkAngle.to = angle.to;
  linkAngle.progress = angle.progress;
  bFlipped = flip != 0;
  return true;
}

void CrabSegment::serializeState(Packet* packet) { serializeSegment(packet); }

void CrabSegmentTentacle::construct(CrabSegmentTentacle* segment, float x, float y, float, float scale,
                                    float chainScale, bool flip) {
  CrabSegmentTentacleConstructRPC::send(segment, x, y, scale, chainScale, flip);
}

void CrabSegmentTentacle::local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) {
  CrabSegment::local_construct(x, y, z, newScale, newChainScale, flip);
  // Added here and not in CrabSegment::local_construct, because the tips build through that too
  // and would get this sphere besides their own. Its radius ignores the chain scale.
  HitSphere::create(this, -60.0f, -2.0f, 24.0f);
}

void CrabSegmentTentacle::netPostReplicate() {
  Enemy::netPostReplicate();
  // The skin depends on bFlipped, which construction and state copies set, so it cannot be chosen
  // in a constructor. Comparing first avoids resetting the skin and transform when nothing
  // changed.
  Skin* skin = findSkin(bFlipped ? "bossCrabTentacle:1" : "bossCrabTentacle:0");
  if (skin != pSkin) {
    setSkin(skin);
    updateXform();
  }
}
