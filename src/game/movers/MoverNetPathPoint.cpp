/*
 * Reads the pose at one fixed path parameter on every update, so a change in the shared path moves
 * the mover although t stays the same. The pose passed at the begin is not used, and update does
 * not set bFinished, so an end has to come from elsewhere, such as a lifetime.
 */
#include "game/movers/MoverNetPathPoint.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/NetBezierPath.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathPoint, Mover, makeRegisteredObject<MoverNetPathPoint>)

OXA_REMOTE_CALL(MoverNetPathPointSetParamsRPC, &MoverNetPathPoint::local_setParams, CallKind::Replicated,
                arg::Object<NetBezierPath, "path">, arg::SharedHalf<"at">)

void MoverNetPathPoint::setParams(MoverNetPathPoint* mover, NetBezierPath* path, float at) {
  MoverNetPathPointSetParamsRPC::send(mover, path, at);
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
  // An object of another class becomes null here, because getNetPath casts without a check.
  if (!packet->bWriting) netPath.setTarget(dynamic_cast<NetBezierPath*>(path));
}

void MoverNetPathPoint::render() {
  NetBezierPath* path = getNetPath();
  if (!pathDebugOn() || !path || !path->path.firstSegment()) return;
  std::vector<Vector3> points(32);
  // Dividing by 31 puts the first of the 32 points at parameter 0 and the last at exactly 1.
  for (size_t i = 0; i < points.size(); ++i) path->getPointAt(static_cast<float>(i) / 31.0f, &points[i]);
  toWorld(points, dynamic_cast<Renderable*>(parent.get()));
  drawDebugStrip(points, 0xFFFFFFFF, 0xFF808080);
}
