#include "game/movers/MoverNetPathPoint.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/NetBezierPath.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathPoint, Mover, makeRegisteredObject<MoverNetPathPoint>)

class MoverNetPathPointSetParamsRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverNetPathPointSetParamsRPC(OxaBase* t = nullptr, OxaBase* p = nullptr, float a = 0)
      : RPC(true, true, false, t), path(p), at(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(path);
    doSharedHalfFloat(p, at);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &path);
    addFloatProperty(c, "", &at);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverNetPathPoint*>(target)) m->local_setParams(dynamic_cast<NetBezierPath*>(path), at);
  }
  OxaBase* path;
  float at;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathPointSetParamsRPC, RPC, makeRegisteredMessage<MoverNetPathPointSetParamsRPC>)

void MoverNetPathPoint::setParams(MoverNetPathPoint* mover, NetBezierPath* path, float at) {
  MoverNetPathPointSetParamsRPC m(mover, path, at);
  RPC::call(m);
}

NetBezierPath* MoverNetPathPoint::getNetPath() const { return static_cast<NetBezierPath*>(netPath.get()); }

void MoverNetPathPoint::local_setParams(NetBezierPath* path, float at) {
  netPath.setTarget(path);
  t = at;
}

void MoverNetPathPoint::update(double, double) {
  NetBezierPath* path = getNetPath();
  // Without its path (destroyed by its keeper) or before the path has a segment: the last pose.
  if (!path || !path->path.firstSegment()) return;
  path->getPointAt(t, &position, &rotation);
}

void MoverNetPathPoint::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  OxaBase* path = netPath.get();
  packet->doPointer2(path);
  packet->doHalfFloat(t);
  if (!packet->bWriting) netPath.setTarget(dynamic_cast<NetBezierPath*>(path));
}

void MoverNetPathPoint::render() {
  NetBezierPath* path = getNetPath();
  if (!pathDebugOn() || !path || !path->path.firstSegment()) return;
  std::vector<Vector3> points(32);
  for (size_t i = 0; i < points.size(); ++i) path->getPointAt(static_cast<float>(i) / 31.0f, &points[i]);
  toWorld(points, dynamic_cast<Renderable*>(parent.get()));
  drawDebugStrip(points, 0xFFFFFFFF, 0xFF808080);
}
