/*
 * Runs a bubble that belongs to a host, and perhaps a companion, and switches between a shown and
 * a popped stage until one of them is gone. Its construct call sets links, times and size and
 * schedules the first pop; from there show() and pop() each schedule the other, so the cycle feeds
 * itself. The tick follows the mover, updates the wobble and lets the server check the links,
 * ending the bubble by a replicated death. Harmless hits only start the wobble, and serializeState
 * carries links, times, size and stage to a copy.
 */
#include "game/enemies/Bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Bubble, Enemy, makeRegisteredObject<Bubble>)

namespace {

void constructBubble(Bubble* bubble, GameObject* host, GameObject* companion, float radius, float firstPop,
                     float visibleTime, float hiddenTime) {
  bubble->local_construct(host, companion, radius, firstPop, visibleTime, hiddenTime);
}

// A half float from a peer is always a finite number or an infinity.
bool isTime(float t) { return t >= 0.0f && t <= Bubble::MOST_TIME; }

// What a copy or a call may link: none, or a game object other than the bubble.
bool isLink(const Bubble* bubble, OxaBase* object) {
  // The cast is needed because a copied pointer arrives as a plain OxaBase, which may be of
  // another kind.
  return !object || (object != bubble && dynamic_cast<GameObject*>(object));
}

}  // namespace

OXA_REMOTE_CALL(BubbleConstructRPC, &constructBubble, CallKind::Replicated, arg::Object<GameObject, "host">,
                arg::Object<GameObject, "companion">, arg::SharedHalf<"radius", 0.0f, Bubble::MOST_RADIUS>,
                arg::SharedHalf<"first pop", 0.0f, Bubble::MOST_TIME>,
                arg::SharedHalf<"shown time", Bubble::SMALLEST_POSITIVE, Bubble::MOST_TIME>,
                arg::SharedHalf<"popped time", Bubble::SMALLEST_POSITIVE, Bubble::MOST_TIME>)
OXA_REMOTE_CALL(BubbleDieRPC, &Bubble::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
// The bubble's own copy of the enemy's harmless hit; in play the enemy's travels, reaching the
// same body through the virtual operation.
OXA_REMOTE_CALL(BubbleOnHitNoDamageRPC, &Bubble::local_onHitNoDamage, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">)
// Registered for the state hook's form; the state changes travel as the engine's own calls.
OXA_REMOTE_CALL(BubbleOnStateChangeRPC, &Bubble::local_onStateChange, CallKind::Replicated)

const Stage<Bubble> Bubble::STAGES[] = {
    {STATE_SHOWN, "shown", &Bubble::show},
    {STATE_POPPED, "popped", &Bubble::pop},
};

Bubble::Bubble() : host(this), companion(this), stages(this, STAGES) {
  // Shots never burst it: counted, it would keep every clean sweep of its wave from being paid.
  bCountsInStatistics = false;
  setSkin(findSkin("bubble:0"));
  updateXform();
}

void Bubble::construct(Bubble* bubble, GameObject* host, GameObject* companion, float radius, double firstPop,
                       double visibleTime, double hiddenTime) {
  BubbleConstructRPC::send(bubble, host, companion, radius, static_cast<float>(firstPop),
                           static_cast<float>(visibleTime), static_cast<float>(hiddenTime));
}

void Bubble::die(Bubble* bubble, GameObject* killer) { BubbleDieRPC::send(bubble, killer); }

// The diameter over the picture's width: radius 48 on a skin 64 wide gives 96 / 64 = 1.5. Without
// a width the size is 0, with no division by zero.
float Bubble::sizeOf(float radius, float skinWidth) { return skinWidth > 0.0f ? 2.0f * radius / skinWidth : 0.0f; }

// The swing shrinks with w: at 0 the factor is exactly 1, at 1 it is 1 + 0.1 x sin(32), about
// 1.055, and a fall from 1 to 0 passes through about five swings. In that range it stays within
// 0.9 and 1.1, so applySquash can divide by it.
float Bubble::squashOf(float w) { return 1.0f + 0.1f * w * std::sin(32.0f * w); }

void Bubble::local_construct(GameObject* newHost, GameObject* newCompanion, float radius, float firstPop,
                             float newVisibleTime, float newHiddenTime) {
  Enemy::local_construct();
  // Its own host would hold it for ever: taken as none, so the bubble goes at once.
  if (newHost == this || newCompanion == this) {
    logWarning("BubbleConstructRPC::execute", "the bubble is its own host or companion; taken as none.");
    if (newHost == this) newHost = nullptr;
    if (newCompanion == this) newCompanion = nullptr;
  }
  host.setTarget(newHost);
  companion.setTarget(newCompanion);
  // Remembers that a companion was given, so that a null one later reads as lost and not as never
  // there.
  bWatchCompanion = newCompanion != nullptr;
  visibleTime = newVisibleTime;
  hiddenTime = newHiddenTime;
  Enemy::setHitPoints(this, 1, 0);
  const float width = pSkin ? pSkin->width : 0.0f;
  // Measured from the picture's width, not from radius, which goes into the scale below.
  HitSphere* sphere = HitSphere::create(this, 0.0f, 0.0f, SPHERE_SHARE * width);
  HitSphere::setParam(sphere, 0.0f);
  size = sizeOf(radius, width);
  setScaleXY(size);
  stages.go(STATE_POPPED, firstPop);
}

void Bubble::local_onStateChange() { stages.enter(); }

void Bubble::applyStage() {
  const bool bPopped = stages.in(STATE_POPPED);
  bDontRender = bPopped;
  // The sphere goes off and on together with the picture; a bubble that has no sphere yet skips
  // this.
  if (auto* sphere = static_cast<HitSphere*>(hitSpheres.getFirstChild())) HitSphere::setEnabled(sphere, !bPopped);
}

void Bubble::show() {
  applyStage();
  // A copied time may be 0, which the construct call's range excludes, so the delay is held at
  // SMALLEST_POSITIVE or more.
  stages.go(STATE_POPPED, std::max(visibleTime, double(SMALLEST_POSITIVE)));
}

void Bubble::pop() {
  applyStage();
  {
    ClientOnlyBlock only;
    if (only.runs()) GameObject::playSoundRandomPitch(findSound("bubblePop"), position, 0.0f, 0.5f);
  }
  stages.go(STATE_SHOWN, std::max(hiddenTime, double(SMALLEST_POSITIVE)));
}

// A null host counts as lost from the start: a bubble built without one ends at the server's first
// check.
bool Bubble::hasLostItsHold() const { return !host.get() || (bWatchCompanion && !companion.get()); }

void Bubble::tick(double t, double dt) {
  stages.frame(dt, [&] {
    if (MoverSequence* sequence = getMoverSequence()) {
      sequence->tick(t, dt);
      position = sequence->position;
    }
    wobble.tick(t, dt);
    updateXform();
    applySquash();
    {
      ServerOnlyBlock only;
      // The server alone decides, and die() then carries the end to the peers; a bubble already
      // marked deleted sends no second death.
      if (only.runs() && !bDeleted) {
        if (hasLostItsHold()) {
          // Its end is nobody's shot: credited to a player's ship when there is one.
          die(this, dynamic_cast<GameObject*>(enemy_services::randomPlayerShipLocal()));
        } else if (auto* h = dynamic_cast<GameObject*>(host.get()); h && h->bIntangible != bIntangible) {
          // Reached only when the two flags differ, so an unchanged host causes no call each tick.
          GameObject::setIntangible(this, h->bIntangible);
        }
      }
    }
    Enemy::tick(t, dt);
  });
}

void Bubble::netPostReplicate() {
  Enemy::netPostReplicate();
  bDontRender = stages.in(STATE_POPPED);
}

void Bubble::applySquash() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const float k = squashOf(wobble.value);
  D3DXMATRIX squash;
  // Stretching x by k and y by 1 / k keeps the area: about 1.055 wide goes with 0.948 high.
  D3DXMatrixScaling(&squash, k, 1.0f / k, 1.0f);
  setPreXform(&squash);
}

void Bubble::local_onHitNoDamage(GameObject*, Vector3 at) {
  // A new hit starts again from the full swing, even while the last wobble is still dying down.
  wobble.setValue(1.0f);
  wobble.setTarget(0.0f, 0.0f);
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound("bubbleGlop"), at, 0.0f, 1.0f);
}

void Bubble::local_die(GameObject* killer) {
  // Read before the base's death body runs; a popped bubble already made this sound in pop() and
  // ends silently.
  const bool bShown = stages.in(STATE_SHOWN);
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (only.runs() && bShown) GameObject::playSoundRandomPitch(findSound("bubblePop"), position, 0.0f, 0.5f);
}

void Bubble::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const StageTimelineBase::Copy stage = stages.copy(packet);
  OxaBase* h = host.get();
  OxaBase* c = companion.get();
  uint8_t watch = bWatchCompanion ? 1 : 0;
  float shown = static_cast<float>(visibleTime), popped = static_cast<float>(hiddenTime), s = size;
  packet->doPointer2(h);
  packet->doPointer2(c);
  packet->doBit(watch, 0);
  packet->doHalfFloat(shown);
  packet->doHalfFloat(popped);
  packet->doHalfFloat(s);
  // A writer is done here. A reader has filled only locals so far, so a refused packet leaves the
  // links, times and size as they were.
  if (packet->bWriting || !packet->ok()) return;
  if (!stages.fits(packet, stage, "Bubble::serializeState")) return;
  // A bubble linked to itself is refused, as it would keep its own host alive in hasLostItsHold.
  if (!isLink(this, h) || !isLink(this, c) || !isTime(shown) || !isTime(popped) || !(s >= 0.0f && s <= MOST_SIZE)) {
    logWarning("Bubble::serializeState",
               "a host or companion of another kind or the bubble itself, times %g and %g s or size %g refused.",
               double(shown), double(popped), double(s));
    packet->fail("bubble state out of range");
    return;
  }
  stages.take(stage);
  host.setTarget(h);
  companion.setTarget(c);
  bWatchCompanion = watch != 0;
  visibleTime = shown;
  hiddenTime = popped;
  size = s;
  bDontRender = stages.in(STATE_POPPED);
}
