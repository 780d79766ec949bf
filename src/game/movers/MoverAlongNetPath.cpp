#include "game/movers/MoverAlongNetPath.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/MoverProgress.h"
#include "game/movers/NetBezierPath.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverAlongNetPath, Mover, makeRegisteredObject<MoverAlongNetPath>)

class MoverAlongNetPathSetParamsRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverAlongNetPathSetParamsRPC(OxaBase* t = nullptr, OxaBase* p = nullptr, float f = 0, float to = 0, int32_t e = 0,
                                float r = 0)
      : RPC(true, true, false, t), path(p), from(f), until(to), easing(e), rate(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(path);
    doSharedHalfFloat(p, from);
    doSharedHalfFloat(p, until);
    p->doInt(easing);
    doSharedHalfFloat(p, rate);
    checkEasingStyle(p, easing, "MoverAlongNetPathSetParamsRPC::serializeArgs");
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &path);
    addFloatProperty(c, "", &from);
    addFloatProperty(c, "", &until);
    addIntProperty(c, "", &easing);
    addFloatProperty(c, "", &rate);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverAlongNetPath*>(target))
      m->local_setParams(dynamic_cast<NetBezierPath*>(path), from, until, easing, rate);
  }
  OxaBase* path;
  float from, until;
  int32_t easing;
  float rate;
};

class MoverAlongNetPathSetReversedRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverAlongNetPathSetReversedRPC(OxaBase* t = nullptr, bool b = false) : RPC(true, true, false, t), bReverse(b) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doBool(bReverse);
  }
  void describeArgs(PropertyContainer* c) override { addBoolProperty(c, "", &bReverse); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverAlongNetPath*>(target)) m->local_setReversed(bReverse);
  }
  bool bReverse;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverAlongNetPathSetParamsRPC, RPC, makeRegisteredMessage<MoverAlongNetPathSetParamsRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverAlongNetPathSetReversedRPC, RPC, makeRegisteredMessage<MoverAlongNetPathSetReversedRPC>)

void MoverAlongNetPath::setParams(MoverAlongNetPath* mover, NetBezierPath* path, float from, float to, int32_t easing,
                                  float rate) {
  MoverAlongNetPathSetParamsRPC m(mover, path, from, to, easing, rate);
  RPC::call(m);
}
void MoverAlongNetPath::setReversed(MoverAlongNetPath* mover, bool bReverse) {
  MoverAlongNetPathSetReversedRPC m(mover, bReverse);
  RPC::call(m);
}

NetBezierPath* MoverAlongNetPath::getNetPath() const { return static_cast<NetBezierPath*>(netPath.get()); }

void MoverAlongNetPath::local_setParams(NetBezierPath* path, float from, float to, int32_t easing, float rate) {
  netPath.setTarget(path);
  tFrom = from;
  tTo = to;
  t.type = easing;
  t.rate = rate;
}

void MoverAlongNetPath::local_setReversed(bool bReverse) { bReversed = bReverse; }

void MoverAlongNetPath::local_begin(Vector3, float, OxaBase*) {
  t.setValue(tFrom);
  t.setTarget(tTo, t.rate);
}

void MoverAlongNetPath::update(double time, double dt) {
  t.tick(time, dt);
  if (t.progress >= 1.0f) bFinished = true;
  NetBezierPath* path = getNetPath();
  // Without its path (destroyed by its keeper) or before the path has a segment: the last pose.
  if (!path || !path->path.firstSegment()) return;
  path->getPointAt(t.value, &position, &rotation);
  if (bReversed) rotation += PI_F32;
}

void MoverAlongNetPath::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  OxaBase* path = netPath.get();
  packet->doPointer2(path);
  t.serializeWithType(packet);
  packet->doHalfFloat(tFrom);
  packet->doHalfFloat(tTo);
  packet->doBool(bReversed);
  if (!packet->bWriting) netPath.setTarget(dynamic_cast<NetBezierPath*>(path));
}

void MoverAlongNetPath::render() {
  NetBezierPath* path = getNetPath();
  if (!pathDebugOn() || !path || !path->path.firstSegment()) return;
  std::vector<Vector3> points(32);
  for (size_t i = 0; i < points.size(); ++i) path->getPointAt(static_cast<float>(i) / 31.0f, &points[i]);
  toWorld(points, dynamic_cast<Renderable*>(parent.get()));
  drawDebugStrip(points, 0xFFFFFFFF, 0xFF808080);
}
