/*
 * Wraps a Bezier path so that every peer builds it from the same calls and looks points up by
 * fraction. Style, scroll speed and heading offset arrive together, points are added one at a
 * time, and closing the path also turns looping on. Each tick moves the scroll offset, and
 * getPointAt adds that offset to the caller's parameter before it turns the sum into a length
 * along the path.
 */
#include "game/movers/NetBezierPath.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/movers/PathDebugDraw.h"
#include "game/movers/PathBuildCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPath, OxaBase, makeRegisteredObject<NetBezierPath>)

namespace {
// Brings a value into the range from 0 up to but not including 1: -0.25 becomes 0.75, 2.25 becomes
// 0.25 and 1 becomes 0.
float wrapUnit(float u) {
  while (u < 0.0f) u = u + 1.0f;
  while (u >= 1.0f) u = u - 1.0f;
  return u;
}
float clampUnit(float u) { return u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u); }
}  // namespace

OXA_REMOTE_CALL(NetBezierPathSetupRPC, &NetBezierPath::local_setParams, CallKind::Replicated,
                arg::Int<"path style", 0, BezierPath::STYLE_COUNT - 1>, arg::SharedHalf<"scroll speed">,
                arg::SharedHalf<"heading offset">)
OXA_REMOTE_CALL(NetBezierPathSetLoopingRPC, &NetBezierPath::local_setLooping, CallKind::Replicated,
                arg::Bool<"looping">)
OXA_REMOTE_CALL(NetBezierPathAddPointRPC, &pathAddPoint<NetBezierPath>, CallKind::Replicated, arg::Point<"point">,
                arg::Point<"tangent">)
OXA_REMOTE_CALL(NetBezierPathCloseRPC, &pathClose<NetBezierPath, &NetBezierPath::local_close>, CallKind::Replicated)

void NetBezierPath::setup(NetBezierPath* p, int32_t style, float scrollSpeed, float headingOffset) {
  NetBezierPathSetupRPC::send(p, style, scrollSpeed, headingOffset);
}
void NetBezierPath::setLooping(NetBezierPath* p, bool bLoop) { NetBezierPathSetLoopingRPC::send(p, bLoop); }
void NetBezierPath::addPoint(NetBezierPath* p, float x, float y, float tx, float ty) {
  NetBezierPathAddPointRPC::send(p, Vector3(x, y, 0.0f), Vector3(tx, ty, 0.0f));
}
void NetBezierPath::close(NetBezierPath* p) { NetBezierPathCloseRPC::send(p); }

void NetBezierPath::local_setParams(int32_t aStyle, float aScrollSpeed, float aHeadingOffset) {
  // Only this object's copy changes here; the path gets the style in netPostReplicate.
  style = aStyle;
  scrollSpeed = aScrollSpeed;
  headingOffset = aHeadingOffset;
}

void NetBezierPath::local_setLooping(bool bLoop) { bLooping = bLoop; }

void NetBezierPath::local_addPoint(float x, float y, float tx, float ty) {
  path.addPoint({x, y, 0.0f}, {tx, ty, 0.0f});
}

void NetBezierPath::local_close() {
  path.close();
  bLooping = true;
}

void NetBezierPath::netPostReplicate() { path.style = style; }

void NetBezierPath::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  scrollOffset = static_cast<float>(scrollSpeed * dt + scrollOffset);
  scrollOffset = bLooping ? wrapUnit(scrollOffset) : clampUnit(scrollOffset);
}

void NetBezierPath::getPointAt(float t, Vector3* out, float* heading) const {
  float u = scrollOffset + t;
  // With a scroll of 0.8 and t of 0.5, a looping path gives 0.3 and an open one stops at 1. On a
  // length of 1000 that is 300 or the very end.
  u = bLooping ? wrapUnit(u) : clampUnit(u);
  path.evaluateStyle(out, u * path.totalLength, heading);
  if (heading) *heading += headingOffset;
}

void NetBezierPath::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  path.serializeState(packet);
  packet->doInt(style);
  packet->doHalfFloat(headingOffset);
  packet->doHalfFloat(scrollSpeed);
  packet->doHalfFloat(scrollOffset);
  packet->doBool(bLooping);
  BezierPath::refuseUnknownStyle(packet, style, "NetBezierPath::serializeState");
  // A refused packet falls back to style 0, so the rejected number is not handed to the path
  // later.
  if (!packet->bWriting && !packet->ok()) style = 0;
}

void NetBezierPath::render() {
  if (!pathDebugOn() || !path.firstSegment()) return;
  const float at = scrollOffset * path.totalLength;
  Vector3 mark;
  // Two separate tests and not an else, because style 2 draws both the straight and the curved
  // form.
  if (style == 1 || style == 2) {
    // Dividing by 127 puts the last of the 128 points exactly at the path's full length.
    std::vector<Vector3> points(128);
    for (size_t i = 0; i < points.size(); ++i)
      path.evaluateLinear(&points[i], path.totalLength * static_cast<float>(i) / 127.0f);
    drawDebugStrip(points, 0xFFFFFFFF, 0xFF808080);
    path.evaluateLinear(&mark, at);
    drawDebugCross(mark, 20.0f, 0xBFFFFFFF);
  }
  if (style == 0 || style == 2) {
    path.render();
    path.evaluate(&mark, at);
    drawDebugCross(mark, 20.0f, 0xBFFFFFFF);
  }
}
