#pragma once
// The launch call of both super weapons: the object, its owner and the point, z being 0 on
// every peer; an owner that is not a player record refuses the call.
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/PlayerInfo.h"
#include "game/core/CallTarget.h"

template <class T>
class SuperLaunchRPC : public RPC {
 public:
  explicit SuperLaunchRPC(OxaBase* t = nullptr, OxaBase* o = nullptr, Vector3 a = {0, 0, 0})
      : RPC(true, true, false, t), owner(o), at(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    PlayerInfo* record = nullptr;
    if (!p->bWriting && p->ok() && !callArgument(owner, &record, "SuperLaunchRPC::serializeArgs"))
      p->fail("super weapon owner is not a player record");
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &owner);
    addVector2Property(c, "", &at.x);
  }
  void execute() override {
    if (auto* o = callTarget<T>(target, "launch")) o->local_launch(dynamic_cast<PlayerInfo*>(owner), at);
  }
  OxaBase* owner;
  Vector3 at;
};

