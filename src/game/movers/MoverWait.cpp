#include "game/movers/MoverWait.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverWait, Mover, makeRegisteredObject<MoverWait>)

class MoverWaitSetDurationRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverWaitSetDurationRPC(OxaBase* t = nullptr, float s = 0) : RPC(true, true, false, t), seconds(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, seconds);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &seconds); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverWait*>(target)) m->local_setDuration(seconds);
  }
  float seconds;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverWaitSetDurationRPC, RPC, makeRegisteredMessage<MoverWaitSetDurationRPC>)

void MoverWait::setDuration(MoverWait* mover, double seconds) {
  MoverWaitSetDurationRPC m(mover, static_cast<float>(seconds));
  RPC::call(m);
}

void MoverWait::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverWait::local_setDuration(double seconds) { Mover::setLifetime(this, seconds); }
