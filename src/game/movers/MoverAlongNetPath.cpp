/*
 * Runs an eased parameter from one value to another and takes the pose the shared path has there.
 * The static setters send replicated calls whose local_ bodies store the settings; local_begin
 * then loads start and end into t, so the parameters must arrive before the begin. Each update
 * advances t first and asks the path second, which lets the mover finish even when the path is
 * gone.
 */
#include "game/movers/MoverAlongNetPath.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/MoverProgress.h"
#include "game/movers/NetBezierPath.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverAlongNetPath, Mover, makeRegisteredObject<MoverAlongNetPath>)

OXA_REMOTE_CALL(MoverAlongNetPathSetParamsRPC, &MoverAlongNetPath::local_setParams, CallKind::Replicated,
                arg::Object<NetBezierPath, "path">, arg::SharedHalf<"from">, arg::SharedHalf<"to">,
                arg::Int<"easing style", 0, INTERPOLATION_TYPE_COUNT - 1>, arg::SharedHalf<"rate">)
OXA_REMOTE_CALL(MoverAlongNetPathSetReversedRPC, &MoverAlongNetPath::local_setReversed, CallKind::Replicated,
                arg::Bool<"reversed">)

void MoverAlongNetPath::setParams(MoverAlongNetPath* mover, NetBezierPath* path, float from, float to, int32_t easing,
                                  float rate) {
  MoverAlongNetPathSetParamsRPC::send(mover, path, from, to, easing, rate);
}
void MoverAlongNetPath::setReversed(MoverAlongNetPath* mover, bool bReverse) {
  MoverAlongNetPathSetReversedRPC::send(mover, bReverse);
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
  // Tests progress, not the value: with tFrom 0.8 and tTo 0.2 the value falls while progress still
  // runs up to 1.
  if (t.progress >= 1.0f) bFinished = true;
  NetBezierPath* path = getNetPath();
  // Without its path (destroyed by its keeper) or before the path has a segment: the last pose.
  if (!path || !path->path.firstSegment()) return;
  path->getPointAt(t.value, &position, &rotation);
  // The half turn is added to the rotation getPointAt has just written, so it does not build up
  // from frame to frame; the early return above keeps it off a held pose.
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
  // The cast turns an object of another class into null, which getNetPath relies on for its
  // unchecked static_cast.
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
