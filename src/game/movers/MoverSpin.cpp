#include "game/movers/MoverSpin.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverSpin, Mover, makeRegisteredObject<MoverSpin>)

class MoverSpinSetSpinSpeedRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSpinSetSpinSpeedRPC(OxaBase* t = nullptr, float v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &value); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverSpin*>(target)) m->local_setSpinSpeed(value);
  }
  float value;
};

class MoverSpinSyncRotationRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverSpinSyncRotationRPC(OxaBase* t = nullptr, float v = 0) : RPC(false, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &value); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverSpin*>(target)) m->local_syncRotation(value);
  }
  float value;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSpinSetSpinSpeedRPC, RPC, makeRegisteredMessage<MoverSpinSetSpinSpeedRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverSpinSyncRotationRPC, RPC, makeRegisteredMessage<MoverSpinSyncRotationRPC>)

void MoverSpin::setSpinSpeed(MoverSpin* mover, float radiansPerSecond) {
  MoverSpinSetSpinSpeedRPC m(mover, radiansPerSecond);
  RPC::call(m);
}
void MoverSpin::syncRotation(MoverSpin* mover, float rot) {
  MoverSpinSyncRotationRPC m(mover, rot);
  RPC::call(m);
  // The server continues from the rounded rotation its clients take, so the spins agree.
  mover->rotation = m.value;
}

void MoverSpin::local_setSpinSpeed(float radiansPerSecond) { spinSpeed = radiansPerSecond; }
void MoverSpin::local_syncRotation(float rot) { rotation = rot; }
void MoverSpin::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverSpin::update(double, double dt) {
  // The pull comes before this frame's turn: the clients take it before they tick the same
  // frame, so both then add the same step to the same number.
  {
    ServerOnlyBlock only;
    auto* role = dynamic_cast<NetRole*>(THEROLE);
    if (only.runs() && role && role->bStepThisFrame && role->stepCount % 100 == 0) syncRotation(this, rotation);
  }
  rotation = static_cast<float>(spinSpeed * dt + rotation);
  rotation = wrapAngle(rotation);
}

void MoverSpin::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  packet->doHalfFloat(spinSpeed);
}
