#include "game/movers/MoverFixed.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverFixed, Mover, makeRegisteredObject<MoverFixed>)

class MoverFixedSetPositionRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverFixedSetPositionRPC(OxaBase* t = nullptr, float ax = 0, float ay = 0, float r = 0)
      : RPC(true, true, false, t), x(ax), y(ay), rot(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, x);
    doSharedHalfFloat(p, y);
    doSharedHalfFloat(p, rot);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
    addFloatProperty(c, "", &rot);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverFixed*>(target)) m->local_setPosition(x, y, rot);
  }
  float x, y, rot;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverFixedSetPositionRPC, RPC, makeRegisteredMessage<MoverFixedSetPositionRPC>)

void MoverFixed::setPosition(MoverFixed* mover, float x, float y, float rot) {
  MoverFixedSetPositionRPC m(mover, x, y, rot);
  RPC::call(m);
}

void MoverFixed::local_setPosition(float x, float y, float rot) {
  position = {x, y, 0.0f};
  rotation = rot;
}
