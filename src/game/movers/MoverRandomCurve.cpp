#include "game/movers/MoverRandomCurve.h"

#include <cmath>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverRandomCurve, MoverPath, makeRegisteredObject<MoverRandomCurve>)

class MoverRandomCurveSetupRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverRandomCurveSetupRPC(OxaBase* t = nullptr, float v = 0, bool r = false, float ax1 = 0, float ay1 = 0,
                           float ax2 = 0, float ay2 = 0, float tl = 0)
      : RPC(true, true, false, t), value(v), bRate(r), x1(ax1), y1(ay1), x2(ax2), y2(ay2), tangentLength(tl) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
    p->doBool(bRate);
    p->doRaw(x1);
    p->doRaw(y1);
    p->doRaw(x2);
    p->doRaw(y2);
    doSharedHalfFloat(p, tangentLength);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &value);
    addBoolProperty(c, "", &bRate);
    addFullFloatProperty(c, "", &x1);
    addFullFloatProperty(c, "", &y1);
    addFullFloatProperty(c, "", &x2);
    addFullFloatProperty(c, "", &y2);
    addFloatProperty(c, "", &tangentLength);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverRandomCurve*>(target)) m->local_setup(value, bRate, x1, y1, x2, y2, tangentLength);
  }
  float value;
  bool bRate;
  float x1, y1, x2, y2, tangentLength;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverRandomCurveSetupRPC, RPC, makeRegisteredMessage<MoverRandomCurveSetupRPC>)

void MoverRandomCurve::setup(MoverRandomCurve* mover, float value, bool bValueIsRate, float x1, float y1, float x2,
                             float y2, float tangentLength) {
  MoverRandomCurveSetupRPC m(mover, value, bValueIsRate, x1, y1, x2, y2, tangentLength);
  RPC::call(m);
}

void MoverRandomCurve::local_setup(float aValue, bool bRate, float ax1, float ay1, float ax2, float ay2,
                                   float aTangentLength) {
  value = aValue;
  bValueIsRate = bRate;
  x1 = ax1;
  y1 = ay1;
  x2 = ax2;
  y2 = ay2;
  tangentLength = aTangentLength;
  if (std::fabs(x1) > 10.0f || std::fabs(y1) > 10.0f || std::fabs(x2) > 10.0f || std::fabs(y2) > 10.0f)
    bAbsolute = true;
}

void MoverRandomCurve::local_begin(Vector3 pos, float rot, OxaBase* parentObject) {
  path.clear();
  NetRandom& random = static_cast<NetRole*>(THEROLE)->random;
  // y first: every peer draws in the same order.
  float ty = y2 + random.getF(y1 - y2);
  float tx = x1 + random.getF(x2 - x1);
  if (!bAbsolute) {
    MoverOwner* host = getMoverOwner();
    const EdgeRect b = host ? host->getPlayfieldBounds() : EdgeRect{-1.0f, 1.0f, 1.0f, -1.0f};
    tx = tx * (b.right - b.left) / 2.0f;
    ty = ty * (b.top - b.bottom) / 2.0f;
  }
  const Vector3 s = parentObject == parent.get() ? pos : Vector3(0, 0, 0);
  const float a = std::atan2(ty - s.y, tx - s.x);
  MoverPath::addPoint(this, s.x, s.y, std::cos(rot) * tangentLength, std::sin(rot) * tangentLength);
  MoverPath::addPoint(this, tx, ty, std::cos(a) * tangentLength, std::sin(a) * tangentLength);
  MoverPath::local_begin(pos, rot, parentObject);
}

void MoverRandomCurve::serializeState(Packet* packet) {
  MoverPath::serializeState(packet);
  packet->doRaw(x1);
  packet->doRaw(y1);
  packet->doRaw(x2);
  packet->doRaw(y2);
  packet->doHalfFloat(tangentLength);
  packet->doBool(bAbsolute);
}
