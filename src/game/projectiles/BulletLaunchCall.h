#pragma once
// The launch call of the shots that start at a point with a heading and a speed (the energy
// bolts, droppings, invader shots): read the same way on every peer, the point's z never sent.
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/Vector3.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

class BulletLaunchRPC : public RPC {
 public:
  BulletLaunchRPC(OxaBase* t, Vector3 a, float h, float s) : RPC(true, true, false, t), at(a), heading(h), speed(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, heading);
    doSharedHalfFloat(p, speed);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &heading);
    addFloatProperty(c, "", &speed);
  }

 protected:
  Vector3 at;
  float heading, speed;
};
