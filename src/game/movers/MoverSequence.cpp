#include "game/movers/MoverSequence.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/MotionCallArgs.h"
#include "game/movers/Mover.h"
#include "game/movers/MoverFixed.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequence, OxaBase, makeRegisteredObject<MoverSequence>)

// ---- messages ----

namespace {
// The message forms of the sequence: no argument, one object, one int.
template <class Self>
Self* sequenceOf(OxaBase* t) {
  return dynamic_cast<Self*>(t);
}
}  // namespace

class MoverSequenceSetOwnerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceSetOwnerRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), object(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(object);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &object); }
  void execute() override {
    if (auto* s = sequenceOf<MoverSequence>(target)) s->local_setOwner(object);
  }
  OxaBase* object;
};

class MoverSequenceClearRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceClearRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* s = sequenceOf<MoverSequence>(target)) s->local_clear();
  }
};

class MoverSequencePlaceAtRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverSequencePlaceAtRPC(OxaBase* t = nullptr, Vector3 p = {0, 0, 0}, float r = 0, OxaBase* o = nullptr)
      : RPC(true, true, false, t), args{p, r, o} {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    args.serialize(p);
  }
  void describeArgs(PropertyContainer* c) override { args.describe(c); }
  void execute() override {
    if (auto* s = sequenceOf<MoverSequence>(target)) s->local_placeAt(args.pos, args.rot, args.parentObject);
  }
  PoseArgs args;
};

class MoverSequenceSetLoopModeRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceSetLoopModeRPC(OxaBase* t = nullptr, int32_t v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(value);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &value); }
  void execute() override {
    if (auto* s = sequenceOf<MoverSequence>(target)) s->local_setLoopMode(value);
  }
  int32_t value;
};

class MoverSequenceSetFacingModeRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceSetFacingModeRPC(OxaBase* t = nullptr, int32_t v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(value);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &value); }
  void execute() override {
    if (auto* s = sequenceOf<MoverSequence>(target)) s->local_setFacingMode(value);
  }
  int32_t value;
};

class MoverSequenceSetCurrentRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceSetCurrentRPC(OxaBase* t = nullptr, OxaBase* m = nullptr) : RPC(true, true, false, t), mover(m) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(mover);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &mover); }
  void execute() override {
    auto* s = sequenceOf<MoverSequence>(target);
    if (!s) return;
    auto* m = dynamic_cast<Mover*>(mover);
    // Only a mover of this queue can be current: anything else would be ticked by two owners.
    if (m && m->getParent() != s) return;
    s->local_setCurrent(m);
  }
  OxaBase* mover;
};

class MoverSequenceAddMoverRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceAddMoverRPC(OxaBase* t = nullptr, OxaBase* m = nullptr) : RPC(true, true, false, t), mover(m) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(mover);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &mover); }
  void execute() override {
    auto* s = sequenceOf<MoverSequence>(target);
    auto* m = dynamic_cast<Mover*>(mover);
    if (s && m && !m->getParent() && m != s->getPrevious()) s->local_addMover(m);
  }
  OxaBase* mover;
};

class MoverSequenceAdvanceRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSequenceAdvanceRPC(OxaBase* t = nullptr, OxaBase* m = nullptr) : RPC(true, true, false, t), mover(m) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(mover);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &mover); }
  void execute() override {
    auto* s = sequenceOf<MoverSequence>(target);
    if (!s) return;
    auto* m = dynamic_cast<Mover*>(mover);
    // A mover still queued (or queued elsewhere) cannot be the previous one as well.
    if (m && (m->getParent() || m == s->getPrevious())) return;
    s->local_advance(m);
  }
  OxaBase* mover;
};

OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceSetOwnerRPC, RPC, makeRegisteredMessage<MoverSequenceSetOwnerRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceClearRPC, RPC, makeRegisteredMessage<MoverSequenceClearRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequencePlaceAtRPC, RPC, makeRegisteredMessage<MoverSequencePlaceAtRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceSetLoopModeRPC, RPC, makeRegisteredMessage<MoverSequenceSetLoopModeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceSetFacingModeRPC, RPC, makeRegisteredMessage<MoverSequenceSetFacingModeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceSetCurrentRPC, RPC, makeRegisteredMessage<MoverSequenceSetCurrentRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceAddMoverRPC, RPC, makeRegisteredMessage<MoverSequenceAddMoverRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSequenceAdvanceRPC, RPC, makeRegisteredMessage<MoverSequenceAdvanceRPC>)

void MoverSequence::setOwner(MoverSequence* s, OxaBase* newOwner) {
  MoverSequenceSetOwnerRPC m(s, newOwner);
  RPC::call(m);
}
void MoverSequence::clear(MoverSequence* s) {
  MoverSequenceClearRPC m(s);
  RPC::call(m);
}
void MoverSequence::placeAt(MoverSequence* s, Vector3 pos, float rot, OxaBase* parentObject) {
  MoverSequencePlaceAtRPC m(s, pos, rot, parentObject);
  RPC::call(m);
}
void MoverSequence::setLoopMode(MoverSequence* s, int32_t n) {
  MoverSequenceSetLoopModeRPC m(s, n);
  RPC::call(m);
}
void MoverSequence::setFacingMode(MoverSequence* s, int32_t mode) {
  MoverSequenceSetFacingModeRPC m(s, mode);
  RPC::call(m);
}
void MoverSequence::setCurrent(MoverSequence* s, Mover* mover) {
  MoverSequenceSetCurrentRPC m(s, mover);
  RPC::call(m);
}
void MoverSequence::addMover(MoverSequence* s, Mover* mover) {
  MoverSequenceAddMoverRPC m(s, mover);
  RPC::call(m);
}
void MoverSequence::advance(MoverSequence* s, Mover* mover) {
  MoverSequenceAdvanceRPC m(s, mover);
  RPC::call(m);
}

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
  OxaBase::netDestroyChildren(this);
  if (Mover* p = getPrevious()) p->destroy();
  previous.setTarget(nullptr);
  current.setTarget(nullptr);
}

void MoverSequence::local_placeAt(Vector3 pos, float rot, OxaBase* parentObject) {
  clear(this);
  auto* start = new MoverFixed();
  // Every peer makes the start mover in the same call, so the ids agree.
  static_cast<NetRole*>(THEROLE)->registerObject(start);
  MoverFixed::setPosition(start, pos.x, pos.y, rot);
  OxaBase::netCallPostReplicate(start);
  OxaBase::netCallPostSpawn(start);
  Mover::setParent(start, parentObject);
  advance(this, start);
}

void MoverSequence::local_setLoopMode(int32_t n) { loopMode = n; }
void MoverSequence::local_setFacingMode(int32_t mode) { facingMode = mode; }
void MoverSequence::local_setCurrent(Mover* mover) { current.setTarget(mover); }

void MoverSequence::local_addMover(Mover* mover) {
  OxaBase::netAddChild(this, mover);
  Mover::setOwnerSequence(mover, this);
  Mover::restart(mover);
}

void MoverSequence::local_advance(Mover* mover) {
  bHeadingRestart = true;
  Mover* retired = getPrevious();
  previous.setTarget(mover);
  if (!retired) return;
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
    OxaBase::netRemoveChild(this, cur);
    advance(this, cur);
    if (!getFirstChild() && loopMode != 0) advance(this, nullptr);
  }
  auto* front = static_cast<Mover*>(getFirstChild());
  if (cur != front) setCurrent(this, front);
  cur = getCurrent();
  Mover* prev = getPrevious();
  if (cur && cur->bBeginPending) {
    if (prev) Mover::begin(cur, prev->position, prev->rotation, prev->parent.get());
    else Mover::begin(cur, position, heading, nullptr);
    cur->bBeginPending = false;
  }
}

void MoverSequence::tick(double t, double dt) {
  serverStep();
  Mover* prev = getPrevious();
  Mover* cur = getCurrent();
  if (prev) {
    prev->tick(t, dt);
    position = prev->getWorldPosition();
    heading = prev->getWorldRotation();
  }
  if (cur) {
    cur->tick(t, dt);
    if (cur->blendStyle != 0 && prev) {
      position = blendVectorByStyle(position, cur->getWorldPosition(), cur->blendWeight, cur->blendStyle);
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
  previous.setTarget(dynamic_cast<Mover*>(p));
  // Only a mover of this queue can be current: anything else would be ticked by two owners.
  auto* front = dynamic_cast<Mover*>(c);
  current.setTarget(front && front->getParent() == this ? front : nullptr);
}
