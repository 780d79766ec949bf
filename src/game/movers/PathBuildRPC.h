#pragma once
// The two calls that build an owner's Bezier path point by point on every peer, one body for
// every owner of a path. A peer cannot grow a path beyond its segment bound (it would eat every
// client's memory), and a close of a path without a segment is ignored. Each owner derives its
// own registered message class from these.
#include "engine/core/RPC.h"
#include "game/movers/BezierPath.h"
#include "game/movers/MotionCallArgs.h"

template <class Owner>
class PathAddPointRPC : public RPC {
 public:
  explicit PathAddPointRPC(OxaBase* t = nullptr, float ax = 0, float ay = 0, float atx = 0, float aty = 0)
      : RPC(true, true, false, t), args{ax, ay, atx, aty} {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    args.serialize(p);
  }
  void describeArgs(PropertyContainer* c) override { args.describe(c); }
  void execute() override {
    auto* owner = dynamic_cast<Owner*>(target);
    if (owner && owner->path.segmentCount() < BezierPath::MAX_SEGMENTS)
      owner->local_addPoint(args.x, args.y, args.tx, args.ty);
  }
  PathPointArgs args;
};

template <class Owner, void (Owner::*Close)()>
class PathCloseRPC : public RPC {
 public:
  explicit PathCloseRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    auto* owner = dynamic_cast<Owner*>(target);
    if (owner && owner->path.firstSegment()) (owner->*Close)();
  }
};
