/*
 * Builds its own path from replicated calls and moves along it by an eased share of its length.
 * The path has to be complete before the begin, because local_begin reads totalLength to turn a
 * speed into a rate; MoverProgress then advances progress, and update converts it to a distance on
 * the path.
 */
#include "game/movers/MoverPath.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/PathBuildCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverPath, MoverProgress, makeRegisteredObject<MoverPath>)

OXA_REMOTE_CALL(MoverPathSetPathStyleRPC, &MoverPath::local_setPathStyle, CallKind::Replicated,
                arg::Int<"path style", 0, BezierPath::STYLE_COUNT - 1>)
OXA_REMOTE_CALL(MoverPathAddPointRPC, &pathAddPoint<MoverPath>, CallKind::Replicated, arg::Point<"point">,
                arg::Point<"tangent">)
OXA_REMOTE_CALL(MoverPathClosePathRPC, &pathClose<MoverPath, &MoverPath::local_closePath>, CallKind::Replicated)

void MoverPath::setPathStyle(MoverPath* mover, int32_t style) { MoverPathSetPathStyleRPC::send(mover, style); }
void MoverPath::addPoint(MoverPath* mover, float x, float y, float tx, float ty) {
  MoverPathAddPointRPC::send(mover, Vector3(x, y, 0.0f), Vector3(tx, ty, 0.0f));
}
void MoverPath::closePath(MoverPath* mover) { MoverPathClosePathRPC::send(mover); }

void MoverPath::local_setPathStyle(int32_t style) {
  pathStyle = style;
  path.style = style;
}
void MoverPath::local_addPoint(float x, float y, float tx, float ty) { path.addPoint({x, y, 0.0f}, {tx, ty, 0.0f}); }
void MoverPath::local_closePath() { path.close(); }

// pathStyle is the copy that serializeState checks, so the path takes its style from there after
// replication.
void MoverPath::netPostReplicate() { path.style = pathStyle; }

void MoverPath::local_begin(Vector3, float, OxaBase*) {
  progress = 0.0f;
  // A speed of 200 on a path 800 long gives 0.25, four seconds for the way; a later change of
  // value waits for the next begin.
  rate = bValueIsRate ? value : value / path.totalLength;
}

void MoverPath::update(double t, double dt) {
  MoverProgress::update(t, dt);
  // A path a peer never filled holds the pose instead of stopping the program.
  if (!path.firstSegment()) return;
  // Eased progress 0.5 on a length of 800 asks for the pose at distance 400.
  path.evaluateStyle(&position, path.totalLength * easedProgress(), &rotation);
}

void MoverPath::serializeState(Packet* packet) {
  MoverProgress::serializeState(packet);
  path.serializeState(packet);
  packet->doInt(pathStyle);
  if (BezierPath::refuseUnknownStyle(packet, pathStyle, "MoverPath::serializeState")) pathStyle = 0;
}

void MoverPath::render() {
  if (!pathDebugOn() || !path.firstSegment()) return;
  std::vector<Vector3> points(32);
  for (size_t i = 0; i < points.size(); ++i) path.evaluate(&points[i], path.totalLength * static_cast<float>(i) / 31.0f);
  toWorld(points, dynamic_cast<Renderable*>(parent.get()));
  drawDebugStrip(points, 0xFFFFFFFF, 0xFF808080);
  if (pathStyle == 2) path.render();
}
