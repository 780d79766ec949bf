#include "game/enemies/Football.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/ParticleBurst.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Football, Enemy, makeRegisteredObject<Football>)

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int32_t BLEND_LINEAR = 1;

// The wire carries the times before the offset.
void constructFootball(Football* ball, float firstHold, float hold, float pass, Vector3 offset) {
  ball->local_construct(offset, firstHold, hold, pass);
}

// A half float from a peer is always a finite number.
bool isTime(float t, float least) { return t >= least && t <= Football::MOST_TIME; }

}  // namespace

OXA_REMOTE_CALL(FootballConstructRPC, &constructFootball, CallKind::Replicated,
                arg::SharedHalf<"first hold time", 0.0f, Football::MOST_TIME>,
                arg::SharedHalf<"hold time", Football::SMALLEST_POSITIVE, Football::MOST_TIME>,
                arg::SharedHalf<"pass time", 0.0f, Football::MOST_TIME>, arg::Point<"hold offset">)
OXA_REMOTE_CALL(FootballAddHolderRPC, &Football::local_addHolder, CallKind::Replicated,
                arg::Object<OxaBase, "holder">)
OXA_REMOTE_CALL(FootballPassToRPC, &Football::local_passTo, CallKind::Replicated, arg::Object<OxaBase, "holder">)
OXA_REMOTE_CALL(FootballVanishRPC, &Football::local_vanish, CallKind::Replicated)
// Registered for the state hook's form; the state changes travel as the engine's own calls.
OXA_REMOTE_CALL(FootballOnStateChangeRPC, &Football::local_onStateChange, CallKind::Replicated)

const Stage<Football> Football::STAGES[] = {
    {STATE_WAITING, "waiting"},
    {STATE_TAKEN, "taken", &Football::takeFirst},
    {STATE_PASS, "pass", &Football::pass},
    {STATE_ARRIVED, "arrived", &Football::land, STATE_HOLD, 0.0},
    {STATE_HOLD, "hold", &Football::keep},
};

Football::Football() : stages(this, STAGES) {
  // It never dies: counted, it would keep every clean sweep of its wave from being paid.
  bCountsInStatistics = false;
  setSkin(findSkin("football:0"));
  updateXform();
}

Football::~Football() = default;

void Football::construct(Football* ball, Vector3 offset, double firstHoldTime, double holdTime, double passTime) {
  FootballConstructRPC::send(ball, static_cast<float>(firstHoldTime), static_cast<float>(holdTime),
                             static_cast<float>(passTime), offset);
}

void Football::addHolder(Football* ball, OxaBase* object) { FootballAddHolderRPC::send(ball, object); }

void Football::passTo(Football* ball, OxaBase* holder) { FootballPassToRPC::send(ball, holder); }

OxaBase* Football::firstHolder() const {
  auto* first = static_cast<ObjectRefNode*>(holders.getFirstChild());
  return first ? first->get() : nullptr;
}

int Football::holderCount() const {
  int n = 0;
  for (BasicLink* c = holders.firstChild; c; c = c->next) ++n;
  return n;
}

void Football::local_construct(Vector3 offset, float newFirstHoldTime, float newHoldTime, float newPassTime) {
  Enemy::local_construct();
  firstHoldTime = newFirstHoldTime;
  holdTime = newHoldTime;
  passTime = newPassTime;
  holdOffset = Vector3(offset.x, offset.y, 0.0f);
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void Football::local_addHolder(OxaBase* object) {
  if (!object || object == this) {
    logWarning("FootballAddHolderRPC::execute", "the holder is gone or the ball itself; nothing added.");
    return;
  }
  holders.add(object);
  if (holderCount() == 1) stages.go(STATE_TAKEN);
}

void Football::local_onStateChange() { stages.enter(); }

void Football::takeFirst() {
  if (MoverSequence* sequence = getMoverSequence()) MoverSequence::placeAt(sequence, holdOffset, 0.0f, firstHolder());
  stages.go(STATE_PASS, firstHoldTime);
}

void Football::dropGoneHolders() {
  for (BasicLink* c = holders.firstChild; c;) {
    auto* node = static_cast<ObjectRefNode*>(c);
    c = c->next;
    if (!node->get()) node->destroy();
  }
}

void Football::pass() {
  dropGoneHolders();
  // A client may see the last holders go before the server's vanish reaches it: it passes
  // nothing and waits for that.
  BasicLink* first = holders.firstChild;
  if (!first) return;
  BasicLink::remove(first, &holders);
  BasicLink::append(first, &holders);
  OxaBase* next = firstHolder();
  if (!next) return;
  passTo(this, next);
  stages.go(STATE_ARRIVED, passTime);
}

void Football::land() { spin = 0.0f; }

// A ball that never had its timetable (a hold and a pass of nothing) still waits a moment here,
// rather than kicking round its list without end inside one call.
void Football::keep() { stages.go(STATE_PASS, std::max(holdTime, double(SMALLEST_POSITIVE))); }

void Football::local_passTo(OxaBase*) {
  MoverSequence* sequence = getMoverSequence();
  OxaBase* holder = firstHolder();
  if (!sequence) return;
  // Pinned where it is, then a glide onto the new holder's offset point, following it.
  MoverSequence::placeAt(sequence, sequence->position, sequence->rotation, nullptr);
  auto* glide = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) { MoverFixed::setPosition(m, holdOffset.x, holdOffset.y, 0.0f); });
  Mover::setParent(glide, holder);
  // A pass of no time lands at once: no blend, and the mover ends after its first frame.
  if (passTime > 0.0) Mover::setBlendIn(glide, BLEND_LINEAR, static_cast<float>(1.0 / passTime));
  Mover::setLifetime(glide, passTime);
  MoverSequence::addMover(sequence, glide);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (auto* to = dynamic_cast<Renderable*>(holder)) {
    const Vector3 d = to->position - position;
    spin = -MOST_SPIN * std::cos(std::atan2(d.y, d.x));
  }
  GameObject::playSoundRandomPitch(findSound("footballKick"), position, 0.0f, 0.25f);
}

void Football::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    if (only.runs() && !bDeleted && (!firstHolder() || holderCount() < 2)) {
      FootballVanishRPC::send(this);
      bDeleted = true;
    }
  }
  if (bDeleted) return;
  // The state first, then the flight: a pass the server's timer starts in this frame begins
  // from the pose the clients hold when its call reaches them, before their frame.
  stages.frame(dt, [&] {
    Enemy::tick(t, dt);
    if (MoverSequence* sequence = getMoverSequence()) {
      sequence->tick(t, dt);
      position = sequence->position;
    }
    updateXform();
    updateLook(dt);
  });
}

void Football::updateLook(double dt) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  roll = std::remainder(roll + spin * static_cast<float>(dt), TWO_PI);
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, roll);
  setPreXform(&turn);
}

void Football::local_vanish() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    const float r = boundingRadius;
    BasicLink::append(ParticleBurst::createSmoke(5, position.x, position.y, position.z, 0.5f * r, 1.5f * r, 0.0f,
                                                 TWO_PI, 0.25f, 0.5f, 0xffffffff, 1.0 / 4.0, 1.0 / 2.0),
                      layer);
  }
  playSoundGlobal(findSound("pop"));
}

void Football::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const StageTimelineBase::Copy stage = stages.copy(packet);
  float first = static_cast<float>(firstHoldTime), hold = static_cast<float>(holdTime);
  float flight = static_cast<float>(passTime);
  Vector3 offset = holdOffset;
  if (packet->bWriting) {
    holders.serializeState(packet);
    for (float* v : {&first, &hold, &flight, &offset.x, &offset.y}) doSharedHalfFloat(packet, *v);
    firstHoldTime = first, holdTime = hold, passTime = flight;
    holdOffset = Vector3(offset.x, offset.y, 0.0f);
    return;
  }
  // Read whole into a list of its own and checked before any of it is taken: the copy stands
  // for the list, it does not add to it.
  ObjectRefList incoming;
  incoming.serializeState(packet);
  for (float* v : {&first, &hold, &flight, &offset.x, &offset.y}) packet->doHalfFloat(*v);
  if (!packet->ok()) return;
  if (!stages.fits(packet, stage, "Football::serializeState")) return;
  int count = 0;
  bool bSelf = false;
  for (BasicLink* c = incoming.firstChild; c; c = c->next, ++count)
    bSelf = bSelf || static_cast<ObjectRefNode*>(c)->get() == this;
  if (!isTime(first, 0.0f) || !isTime(hold, 0.0f) || !isTime(flight, 0.0f) || count > MOST_HOLDERS || bSelf) {
    logWarning("Football::serializeState", "times %g, %g, %g s or %d holders (the ball among them: %d) refused.",
               double(first), double(hold), double(flight), count, int(bSelf));
    packet->fail("football state out of range");
    return;
  }
  stages.take(stage);
  holders.destroyChildren();
  while (BasicLink* c = incoming.firstChild) {
    BasicLink::remove(c, &incoming);
    BasicLink::append(c, &holders);
  }
  firstHoldTime = first;
  holdTime = hold;
  passTime = flight;
  holdOffset = Vector3(offset.x, offset.y, 0.0f);
}
