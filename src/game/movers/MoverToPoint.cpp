#include "game/movers/MoverToPoint.h"

#include <cmath>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/movers/PathDebugDraw.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverToPoint, MoverProgress, makeRegisteredObject<MoverToPoint>)

class MoverToPointSetTargetRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverToPointSetTargetRPC(OxaBase* t = nullptr, float v = 0, bool r = false, float ax = 0, float ay = 0)
      : RPC(true, true, false, t), value(v), bRate(r), x(ax), y(ay) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
    p->doBool(bRate);
    doSharedHalfFloat(p, x);
    doSharedHalfFloat(p, y);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &value);
    addBoolProperty(c, "", &bRate);
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverToPoint*>(target)) m->local_setTarget(value, bRate, x, y);
  }
  float value;
  bool bRate;
  float x, y;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverToPointSetTargetRPC, RPC, makeRegisteredMessage<MoverToPointSetTargetRPC>)

void MoverToPoint::setTarget(MoverToPoint* mover, float value, bool bValueIsRate, float x, float y) {
  MoverToPointSetTargetRPC m(mover, value, bValueIsRate, x, y);
  RPC::call(m);
}

void MoverToPoint::local_setTarget(float aValue, bool bRate, float x, float y) {
  value = aValue;
  bValueIsRate = bRate;
  to = {x, y, 0.0f};
}

void MoverToPoint::local_begin(Vector3 pos, float, OxaBase*) {
  progress = 0.0f;
  from = pos;
  rotation = std::atan2(to.y - from.y, to.x - from.x);
  rate = bValueIsRate ? value : value / (to - from).length();
}

void MoverToPoint::update(double t, double dt) {
  MoverProgress::update(t, dt);
  position = from + (to - from) * easedProgress();
}

void MoverToPoint::serializeState(Packet* packet) {
  MoverProgress::serializeState(packet);
  from.z = to.z = 0.0f;
  packet->doHalfFloat(from.x);
  packet->doHalfFloat(from.y);
  packet->doHalfFloat(to.x);
  packet->doHalfFloat(to.y);
}

void MoverToPoint::render() {
  if (pathDebugOn()) drawDebugStrip({from, to}, 0xFFFFFFFF, 0xFF808080);
}
