#pragma once
// The launch call of the players' straight shots that start at a point with a heading (the
// ion, neutron and fork bullets): the firer's record, the point and the heading, read the same
// way on every peer, the point's z never sent; the fast, swarm, flu-glop and rocket bullets send
// their speed after them. Each bullet class registers its own message over one of these forms
// and says what its execution runs.
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/Vector3.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/PlayerInfo.h"
#include "game/core/CallTarget.h"

class PlayerBulletLaunchRPC : public RPC {
 public:
  PlayerBulletLaunchRPC(OxaBase* t, OxaBase* o, Vector3 a, float h)
      : RPC(true, true, false, t), owner(o), at(a), heading(h) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, heading);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &owner);
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &heading);
  }

 protected:
  // The execution they share: the target of the bullet's class and the firer's record, each
  // checked as it arrives, then that class's launch.
  template <class B>
  void launchOn(const char* function) {
    auto* bullet = callTarget<B>(target, function);
    PlayerInfo* record = nullptr;
    if (bullet && callArgument<PlayerInfo>(owner, &record, function)) bullet->local_launch(record, at, heading);
  }

  OxaBase* owner;
  Vector3 at;
  float heading;
};

class PlayerBulletSpeedLaunchRPC : public PlayerBulletLaunchRPC {
 public:
  PlayerBulletSpeedLaunchRPC(OxaBase* t, OxaBase* o, Vector3 a, float h, float s)
      : PlayerBulletLaunchRPC(t, o, a, h), speed(s) {}
  void serializeArgs(Packet* p) override {
    PlayerBulletLaunchRPC::serializeArgs(p);
    doSharedHalfFloat(p, speed);
  }
  void describeArgs(PropertyContainer* c) override {
    PlayerBulletLaunchRPC::describeArgs(c);
    addFloatProperty(c, "", &speed);
  }

 protected:
  template <class B>
  void launchWithSpeedOn(const char* function) {
    auto* bullet = callTarget<B>(target, function);
    PlayerInfo* record = nullptr;
    if (bullet && callArgument<PlayerInfo>(owner, &record, function))
      bullet->local_launch(record, at, heading, speed);
  }

  float speed;
};
