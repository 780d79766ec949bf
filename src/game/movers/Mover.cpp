/*
 * Keeps a position and roll relative to an optional parent, with a blend weight and a lifetime.
 * The static functions send remote calls whose handlers are the local_ methods; tick then runs
 * update, refreshes the saved parent frame, and advances the blend and the lifetime. The world
 * getters combine the pose with the live parent, or with the last saved frame once that parent is
 * gone.
 */
#include "game/movers/Mover.h"

#include "engine/core/Easing.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/Renderable.h"
#include "engine/net/Packet.h"
#include "game/movers/MoverOwner.h"
#include "game/movers/MoverSequence.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Mover, OxaBase, makeRegisteredObject<Mover>)

// ---- messages ----

OXA_REMOTE_CALL(MoverBeginRPC, &Mover::local_begin, CallKind::Replicated, arg::Point<"position">,
                arg::SharedHalf<"roll">, arg::Object<OxaBase, "parent">)
OXA_REMOTE_CALL(MoverSetOwnerSequenceRPC, &Mover::local_setOwnerSequence, CallKind::Replicated,
                arg::Object<MoverSequence, "sequence">)
OXA_REMOTE_CALL(MoverSetParentRPC, &Mover::local_setParent, CallKind::Replicated, arg::Object<OxaBase, "parent">)
OXA_REMOTE_CALL(MoverSetLifetimeRPC, &Mover::local_setLifetime, CallKind::Replicated, arg::SharedHalf<"lifetime">)
OXA_REMOTE_CALL(MoverRestartRPC, &Mover::local_restart, CallKind::Replicated)
OXA_REMOTE_CALL(MoverSetBlendInRPC, &Mover::local_setBlendIn, CallKind::Replicated,
                arg::Int<"blend style", 0, EASING_STYLE_COUNT - 1>, arg::SharedHalf<"blend rate">)

void Mover::begin(Mover* mover, Vector3 pos, float rot, OxaBase* parentObject) {
  MoverBeginRPC::send(mover, pos, rot, parentObject);
}
void Mover::setOwnerSequence(Mover* mover, MoverSequence* sequence) { MoverSetOwnerSequenceRPC::send(mover, sequence); }
void Mover::setParent(Mover* mover, OxaBase* parentObject) { MoverSetParentRPC::send(mover, parentObject); }
// Seconds are narrowed to a float for the call, so the handler receives a slightly rounded value.
void Mover::setLifetime(Mover* mover, double seconds) { MoverSetLifetimeRPC::send(mover, static_cast<float>(seconds)); }
void Mover::restart(Mover* mover) { MoverRestartRPC::send(mover); }
void Mover::setBlendIn(Mover* mover, int32_t style, float rate) { MoverSetBlendInRPC::send(mover, style, rate); }

// ---- the mover ----

Mover::Mover() : ownerSequence(this) { D3DXMatrixIdentity(&parentMatrix); }

// At this level a mover stands still: update and local_begin do nothing, and the pose changes only
// through local_place or a received state.
void Mover::update(double, double) {}
void Mover::local_begin(Vector3, float, OxaBase*) {}

void Mover::local_setOwnerSequence(MoverSequence* sequence) { ownerSequence.setTarget(sequence); }

// The target is set first because takeParentFrame reads it. Passing null also drops the saved
// frame, so the pose then counts as a world pose; a parent that merely disappears leaves its last
// frame in use.
void Mover::local_setParent(OxaBase* parentObject) {
  parent.setTarget(parentObject);
  if (parentObject) takeParentFrame();
  else bHasParentFrame = false;
}

void Mover::local_setLifetime(double seconds) { lifetime = seconds; }

// Pose, parent and lifetime stay as they are. With a blend style the weight starts again from 0,
// without one it is full at once.
void Mover::local_restart() {
  elapsed = 0.0;
  bFinished = false;
  bBeginPending = true;
  blendWeight = blendStyle != 0 ? 0.0f : 1.0f;
}

void Mover::local_setBlendIn(int32_t style, float rate) {
  blendStyle = style;
  blendRate = rate;
  blendWeight = 0.0f;
}

void Mover::local_place(Vector3 pos, float rot) {
  position = pos;
  rotation = rot;
}

// The owner is reached through the sequence, so a mover without one has none.
OxaBase* Mover::getOwner() const {
  auto* s = static_cast<MoverSequence*>(ownerSequence.get());
  return s ? s->owner.get() : nullptr;
}

MoverOwner* Mover::getMoverOwner() const { return dynamic_cast<MoverOwner*>(getOwner()); }

float Mover::parentSequenceRotation(OxaBase* p) {
  MoverOwner* owner = parentOwner(p);
  MoverSequence* s = owner ? owner->getMoverSequence() : nullptr;
  return s ? s->rotation : 0.0f;
}

// The matrix is copied, not referenced, so it outlasts the parent. A parent with nothing to render
// gives the identity, which leaves positions unchanged.
void Mover::takeParentFrame() {
  OxaBase* p = parent.get();
  if (Renderable* r = parentRenderable(p)) parentMatrix = r->xform;
  else D3DXMatrixIdentity(&parentMatrix);
  parentRotation = parentSequenceRotation(p);
  bHasParentFrame = true;
}

// A live parent comes first, then the saved frame, then the bare position.
Vector3 Mover::getWorldPosition() {
  if (OxaBase* p = parent.get()) {
    if (Renderable* r = parentRenderable(p)) {
      Vector3 out;
      r->local2world(&out, &position);
      return out;
    }
    return position;
  }
  if (bHasParentFrame) {
    Vector3 out;
    D3DXVec3TransformCoord(&out, &position, &parentMatrix);
    return out;
  }
  return position;
}

float Mover::getWorldRotation() {
  // The parent's share is its sequence's roll, not an angle read from its matrix: 0.5 there and
  // 0.25 here give 0.75. A parent without a sequence adds 0.
  if (OxaBase* p = parent.get()) return parentSequenceRotation(p) + rotation;
  if (bHasParentFrame) return parentRotation + rotation;
  return rotation;
}

void Mover::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  update(t, dt);
  // Refreshed on every tick while the parent lives, so the frame left behind is at most one tick
  // old.
  if (parent.get()) takeParentFrame();
  if (blendStyle != 0) {
    // The rate is per second: at rate 2 the weight is full after half a second.
    blendWeight = static_cast<float>(blendRate * dt + blendWeight);
    if (blendWeight > 1.0f) blendWeight = 1.0f;
  }
  // A negative lifetime means no limit, and elapsed then stands still. A lifetime of 0 finishes on
  // the first tick.
  if (lifetime >= 0.0) {
    elapsed += dt;
    if (elapsed >= lifetime) bFinished = true;
  }
}

void Mover::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  position.z = 0.0f;
  packet->doHalfFloat(position.x);
  packet->doHalfFloat(position.y);
  packet->doHalfFloat(rotation);
  OxaBase* p = parent.get();
  packet->doPointer2(p);
  OxaBase* s = ownerSequence.get();
  packet->doPointer2(s);
  packet->doInt(blendStyle);
  packet->doHalfFloat(blendRate);
  packet->doHalfFloat(blendWeight);
  // Both are doubles but travel as floats; they are copied back on writing as well as reading.
  float life = static_cast<float>(lifetime), run = static_cast<float>(elapsed);
  packet->doHalfFloat(life);
  packet->doHalfFloat(run);
  lifetime = life;
  elapsed = run;
  if (packet->bWriting) return;
  parent.setTarget(p);
  // An object of another type becomes a null sequence instead of a wrongly typed link.
  ownerSequence.setTarget(dynamic_cast<MoverSequence*>(s));
  // Checked only while the packet is good, so an earlier failure is not reported again as a bad
  // style. The style is set to 0 before failing, leaving no out-of-range value in the mover.
  if (packet->ok() && (blendStyle < 0 || blendStyle >= EASING_STYLE_COUNT)) {
    logWarning("Mover::serializeState", "blend style %d refused.", blendStyle);
    blendStyle = 0;
    packet->fail("blend style out of range");
  }
}
