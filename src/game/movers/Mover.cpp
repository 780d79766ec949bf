#include "game/movers/Mover.h"

#include "engine/core/Easing.h"
#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/Renderable.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/MotionCallArgs.h"
#include "game/movers/MoverOwner.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Mover, OxaBase, makeRegisteredObject<Mover>)

// ---- messages ----

class MoverBeginRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverBeginRPC(OxaBase* t = nullptr, Vector3 p = {0, 0, 0}, float r = 0, OxaBase* o = nullptr)
      : RPC(true, true, false, t), args{p, r, o} {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    args.serialize(p);
  }
  void describeArgs(PropertyContainer* c) override { args.describe(c); }
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_begin(args.pos, args.rot, args.parentObject);
  }
  PoseArgs args;
};

class MoverSetOwnerSequenceRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSetOwnerSequenceRPC(OxaBase* t = nullptr, OxaBase* s = nullptr) : RPC(true, true, false, t), sequence(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(sequence);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &sequence); }
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_setOwnerSequence(dynamic_cast<MoverSequence*>(sequence));
  }
  OxaBase* sequence;
};

class MoverSetParentRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSetParentRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), parentObject(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(parentObject);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &parentObject); }
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_setParent(parentObject);
  }
  OxaBase* parentObject;
};

class MoverSetLifetimeRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSetLifetimeRPC(OxaBase* t = nullptr, float s = 0) : RPC(true, true, false, t), seconds(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, seconds);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &seconds); }
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_setLifetime(seconds);
  }
  float seconds;
};

class MoverRestartRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverRestartRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_restart();
  }
};

class MoverSetBlendInRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverSetBlendInRPC(OxaBase* t = nullptr, int32_t s = 0, float r = 0) : RPC(true, true, false, t), style(s), rate(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(style);
    doSharedHalfFloat(p, rate);
    if (!p->bWriting && p->ok() && (style < 0 || style >= EASING_STYLE_COUNT)) {
      logWarning("MoverSetBlendInRPC::serializeArgs", "blend style %d refused.", style);
      p->fail("blend style out of range");
    }
  }
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &style);
    addFloatProperty(c, "", &rate);
  }
  void execute() override {
    if (auto* m = dynamic_cast<Mover*>(target)) m->local_setBlendIn(style, rate);
  }
  int32_t style;
  float rate;
};

OXA_IMPLEMENT_HIDDEN_CLASS(MoverBeginRPC, RPC, makeRegisteredMessage<MoverBeginRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSetOwnerSequenceRPC, RPC, makeRegisteredMessage<MoverSetOwnerSequenceRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSetParentRPC, RPC, makeRegisteredMessage<MoverSetParentRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSetLifetimeRPC, RPC, makeRegisteredMessage<MoverSetLifetimeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverRestartRPC, RPC, makeRegisteredMessage<MoverRestartRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSetBlendInRPC, RPC, makeRegisteredMessage<MoverSetBlendInRPC>)

void Mover::begin(Mover* mover, Vector3 pos, float rot, OxaBase* parentObject) {
  MoverBeginRPC m(mover, pos, rot, parentObject);
  RPC::call(m);
}
void Mover::setOwnerSequence(Mover* mover, MoverSequence* sequence) {
  MoverSetOwnerSequenceRPC m(mover, sequence);
  RPC::call(m);
}
void Mover::setParent(Mover* mover, OxaBase* parentObject) {
  MoverSetParentRPC m(mover, parentObject);
  RPC::call(m);
}
void Mover::setLifetime(Mover* mover, double seconds) {
  MoverSetLifetimeRPC m(mover, static_cast<float>(seconds));
  RPC::call(m);
}
void Mover::restart(Mover* mover) {
  MoverRestartRPC m(mover);
  RPC::call(m);
}
void Mover::setBlendIn(Mover* mover, int32_t style, float rate) {
  MoverSetBlendInRPC m(mover, style, rate);
  RPC::call(m);
}

// ---- the mover ----

Mover::Mover() : ownerSequence(this) { D3DXMatrixIdentity(&parentMatrix); }

void Mover::update(double, double) {}
void Mover::local_begin(Vector3, float, OxaBase*) {}

void Mover::local_setOwnerSequence(MoverSequence* sequence) { ownerSequence.setTarget(sequence); }

void Mover::local_setParent(OxaBase* parentObject) {
  parent.setTarget(parentObject);
  if (parentObject) takeParentFrame();
  else bHasParentFrame = false;
}

void Mover::local_setLifetime(double seconds) { lifetime = seconds; }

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

OxaBase* Mover::getOwner() const {
  auto* s = static_cast<MoverSequence*>(ownerSequence.get());
  return s ? s->owner.get() : nullptr;
}

MoverOwner* Mover::getMoverOwner() const { return dynamic_cast<MoverOwner*>(getOwner()); }

float sequenceRotationOf(OxaBase* object) {
  auto* owner = dynamic_cast<MoverOwner*>(object);
  MoverSequence* s = owner ? owner->getMoverSequence() : nullptr;
  return s ? s->rotation : 0.0f;
}

void Mover::takeParentFrame() {
  OxaBase* p = parent.get();
  if (auto* r = dynamic_cast<Renderable*>(p)) parentMatrix = r->xform;
  else D3DXMatrixIdentity(&parentMatrix);
  parentRotation = sequenceRotationOf(p);
  bHasParentFrame = true;
}

Vector3 Mover::getWorldPosition() {
  if (OxaBase* p = parent.get()) {
    if (auto* r = dynamic_cast<Renderable*>(p)) {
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
  if (OxaBase* p = parent.get()) return sequenceRotationOf(p) + rotation;
  if (bHasParentFrame) return parentRotation + rotation;
  return rotation;
}

void Mover::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  update(t, dt);
  if (parent.get()) takeParentFrame();
  if (blendStyle != 0) {
    blendWeight = static_cast<float>(blendRate * dt + blendWeight);
    if (blendWeight > 1.0f) blendWeight = 1.0f;
  }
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
  float life = static_cast<float>(lifetime), run = static_cast<float>(elapsed);
  packet->doHalfFloat(life);
  packet->doHalfFloat(run);
  lifetime = life;
  elapsed = run;
  if (packet->bWriting) return;
  parent.setTarget(p);
  ownerSequence.setTarget(dynamic_cast<MoverSequence*>(s));
  if (packet->ok() && (blendStyle < 0 || blendStyle >= EASING_STYLE_COUNT)) {
    logWarning("Mover::serializeState", "blend style %d refused.", blendStyle);
    blendStyle = 0;
    packet->fail("blend style out of range");
  }
}
