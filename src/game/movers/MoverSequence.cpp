/*
 * Plays queued movers in turn and blends two of them into one pose. On the server each tick first
 * runs serverStep, which moves a finished mover out of the child list into the previous slot,
 * makes the new front current and begins it; these changes go out as remote calls. Then tick runs
 * the previous and the current mover, mixes their world poses and derives the rotation from the
 * heading. A mover is either queued as a child or held as the previous one, not both, and the
 * message bodies refuse calls that would break this.
 */
#include "game/movers/MoverSequence.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/core/Spawn.h"
#include "game/movers/Mover.h"
#include "game/movers/MoverFixed.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequence, OxaBase, makeRegisteredObject<MoverSequence>)

// ---- messages ----

namespace {
// Only a mover of this queue can be current: anything else would be ticked by two owners.
void setQueuedCurrent(MoverSequence* s, Mover* m) {
  // Null passes, because an empty queue has to be able to clear the current mover.
  if (m && m->getParent() != s) return;
  s->local_setCurrent(m);
}
// A mover already queued (here or elsewhere), or the previous one, is not queued again.
void queueMover(MoverSequence* s, Mover* m) {
  if (m && !m->getParent() && m != s->getPrevious()) s->local_addMover(m);
}
// A mover still queued (or queued elsewhere) cannot be the previous one as well.
void advanceTo(MoverSequence* s, Mover* m) {
  // Null passes here too: it empties the previous slot and retires its mover without putting
  // another in its place.
  if (m && (m->getParent() || m == s->getPrevious())) return;
  s->local_advance(m);
}
}  // namespace

OXA_REMOTE_CALL(MoverSequenceSetOwnerRPC, &MoverSequence::local_setOwner, CallKind::Replicated,
                arg::Object<OxaBase, "owner">)
OXA_REMOTE_CALL(MoverSequenceClearRPC, &MoverSequence::local_clear, CallKind::Replicated)
OXA_REMOTE_CALL(MoverSequencePlaceAtRPC, &MoverSequence::local_placeAt, CallKind::Replicated, arg::Point<"position">,
                arg::SharedHalf<"roll">, arg::Object<OxaBase, "parent">)
OXA_REMOTE_CALL(MoverSequenceSetLoopModeRPC, &MoverSequence::local_setLoopMode, CallKind::Replicated,
                arg::Int<"loop mode">)
OXA_REMOTE_CALL(MoverSequenceSetFacingModeRPC, &MoverSequence::local_setFacingMode, CallKind::Replicated,
                arg::Int<"facing mode">)
OXA_REMOTE_CALL(MoverSequenceSetCurrentRPC, &setQueuedCurrent, CallKind::Replicated, arg::Object<Mover, "mover">)
OXA_REMOTE_CALL(MoverSequenceAddMoverRPC, &queueMover, CallKind::Replicated, arg::Object<Mover, "mover">)
OXA_REMOTE_CALL(MoverSequenceAdvanceRPC, &advanceTo, CallKind::Replicated, arg::Object<Mover, "mover">)

void MoverSequence::setOwner(MoverSequence* s, OxaBase* newOwner) { MoverSequenceSetOwnerRPC::send(s, newOwner); }
void MoverSequence::clear(MoverSequence* s) { MoverSequenceClearRPC::send(s); }
void MoverSequence::placeAt(MoverSequence* s, Vector3 pos, float rot, OxaBase* parentObject) {
  MoverSequencePlaceAtRPC::send(s, pos, rot, parentObject);
}
void MoverSequence::setLoopMode(MoverSequence* s, int32_t n) { MoverSequenceSetLoopModeRPC::send(s, n); }
void MoverSequence::setFacingMode(MoverSequence* s, int32_t mode) { MoverSequenceSetFacingModeRPC::send(s, mode); }
void MoverSequence::setCurrent(MoverSequence* s, Mover* mover) { MoverSequenceSetCurrentRPC::send(s, mover); }
void MoverSequence::addMover(MoverSequence* s, Mover* mover) { MoverSequenceAddMoverRPC::send(s, mover); }
void MoverSequence::advance(MoverSequence* s, Mover* mover) { MoverSequenceAdvanceRPC::send(s, mover); }

// ---- the sequence ----

MoverSequence::MoverSequence() : owner(this) {}

MoverSequence::~MoverSequence() {
  // A role that ends its session first takes every object's id and then deletes them all
  // itself; only a registered previous mover is still this sequence's to destroy.
  Mover* p = getPrevious();
  if (p && p->isValidUID()) p->destroy();
}

Mover* MoverSequence::getPrevious() const { return static_cast<Mover*>(previous.get()); }
Mover* MoverSequence::getCurrent() const { return static_cast<Mover*>(current.get()); }

void MoverSequence::local_setOwner(OxaBase* newOwner) { owner.setTarget(newOwner); }

void MoverSequence::local_clear() {
  // The previous mover has already left the child list, so this does not reach it and it is
  // destroyed separately below.
  OxaBase::netDestroyChildren(this);
  if (Mover* p = getPrevious()) p->destroy();
  previous.setTarget(nullptr);
  current.setTarget(nullptr);
}

void MoverSequence::local_placeAt(Vector3 pos, float rot, OxaBase* parentObject) {
  clear(this);
  // Every peer makes the start mover in the same call, so the ids agree.
  auto* start = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) { MoverFixed::setPosition(m, pos.x, pos.y, rot); });
  Mover::setParent(start, parentObject);
  // The start mover goes straight into the previous slot and is not queued. It only supplies the
  // pose that the first queued mover begins at and blends from.
  advance(this, start);
}

void MoverSequence::local_setLoopMode(int32_t n) { loopMode = n; }
void MoverSequence::local_setFacingMode(int32_t mode) { facingMode = mode; }
void MoverSequence::local_setCurrent(Mover* mover) { current.setTarget(mover); }

void MoverSequence::local_addMover(Mover* mover) {
  OxaBase::netAddChild(this, mover);
  Mover::setOwnerSequence(mover, this);
  // A retired mover comes back through here when the sequence loops, so it has to be restarted on
  // each entry and not only the first time.
  Mover::restart(mover);
}

void MoverSequence::local_advance(Mover* mover) {
  bHeadingRestart = true;
  Mover* retired = getPrevious();
  // The slot must change before the retired mover is queued again, since queueMover refuses
  // whatever is still the previous one.
  previous.setTarget(mover);
  if (!retired) return;
  // With loop mode 2, start mover S and queue A, B: when A finishes, S is destroyed and the mode
  // drops to 1; when B finishes, A is queued again. At 0 the mode stays 0 and each retired mover
  // is destroyed.
  if (loopMode == 1) {
    addMover(this, retired);
    return;
  }
  retired->destroy();
  if (loopMode != 0) --loopMode;
}

void MoverSequence::serverStep() {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  Mover* cur = getCurrent();
  if (cur && cur->bFinished) {
    // Has to come before the advance, because advanceTo ignores a mover that still has a parent.
    OxaBase::netRemoveChild(this, cur);
    advance(this, cur);
    // When the last mover finishes in a loop, it sits in the previous slot with nothing queued.
    // With mode 1 and a single mover A, this second advance retires A at once, which puts it back
    // in the queue.
    if (!getFirstChild() && loopMode != 0) advance(this, nullptr);
  }
  auto* front = static_cast<Mover*>(getFirstChild());
  // Sent only on a change. An empty queue gives a null front, which clears the current mover.
  if (cur != front) setCurrent(this, front);
  cur = getCurrent();
  Mover* prev = getPrevious();
  if (cur && cur->bBeginPending) {
    // The pose is passed in the previous mover's own frame together with its parent, so the new
    // mover can tell whether the frames match. Without a previous mover it starts at the
    // sequence's last world pose, with no parent.
    if (prev) Mover::begin(cur, prev->position, prev->rotation, prev->parent.get());
    else Mover::begin(cur, position, heading, nullptr);
    cur->bBeginPending = false;
  }
}

void MoverSequence::tick(double t, double dt) {
  serverStep();
  Mover* prev = getPrevious();
  Mover* cur = getCurrent();
  // The previous mover goes first because its pose is the base of the blend below. With neither
  // mover present, position and heading keep their last values.
  if (prev) {
    prev->tick(t, dt);
    position = prev->getWorldPosition();
    heading = prev->getWorldRotation();
  }
  if (cur) {
    cur->tick(t, dt);
    if (cur->blendStyle != 0 && prev) {
      position = blendVectorByStyle(position, cur->getWorldPosition(), cur->blendWeight, cur->blendStyle);
      // The flag is true for the first blend after an advance, when the two headings belong to a
      // new pair of movers. It is cleared below once a current mover has been ticked.
      headingBlend.setEndpoints(heading, cur->getWorldRotation(), bHeadingRestart);
      heading = headingBlend.getValue(cur->blendWeight);
    } else {
      position = cur->getWorldPosition();
      heading = cur->getWorldRotation();
    }
    bHeadingRestart = false;
  }
  applyFacing();
}

void MoverSequence::applyFacing() {
  // In mode 1 a heading of 0 gives a rotation of -0.5, and a heading of a quarter turn gives about
  // 0. A mode outside 0 to 6 leaves the rotation as it was.
  static constexpr float tilt[] = {-0.5f, -0.25f, -0.125f, -0.0625f};
  if (facingMode == 0) rotation = 0.0f;
  else if (facingMode >= 1 && facingMode <= 4) rotation = std::cos(heading) * tilt[facingMode - 1];
  else if (facingMode == 5 || facingMode == 6) rotation = heading;
}

void MoverSequence::render() {
  if (Mover* c = getCurrent()) c->render();
}

void MoverSequence::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  OxaBase* o = owner.get();
  packet->doPointer2(o);
  headingBlend.serializeState(packet);
  OxaBase* p = previous.get();
  OxaBase* c = current.get();
  packet->doPointer2(p);
  packet->doPointer2(c);
  packet->doInt(loopMode);
  packet->doInt(facingMode);
  if (packet->bWriting) return;
  owner.setTarget(o);
  // A received object that is not a Mover becomes null here; getPrevious casts without a check and
  // relies on that.
  previous.setTarget(dynamic_cast<Mover*>(p));
  // Only a mover of this queue can be current: anything else would be ticked by two owners.
  auto* front = dynamic_cast<Mover*>(c);
  current.setTarget(front && front->getParent() == this ? front : nullptr);
}
