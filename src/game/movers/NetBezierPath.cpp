#include "game/movers/NetBezierPath.h"

#include <cmath>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/movers/PathDebugDraw.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/PathBuildRPC.h"

OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPath, OxaBase, makeRegisteredObject<NetBezierPath>)

namespace {
float wrapUnit(float u) {
  while (u < 0.0f) u = u + 1.0f;
  while (u >= 1.0f) u = u - 1.0f;
  return u;
}
float clampUnit(float u) { return u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u); }
}  // namespace

class NetBezierPathSetupRPC : public RPC {
  OXA_DECLARE_CLASS()
  NetBezierPathSetupRPC(OxaBase* t = nullptr, int32_t s = 0, float v = 0, float h = 0)
      : RPC(true, true, false, t), style(s), speed(v), offset(h) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(style);
    doSharedHalfFloat(p, speed);
    doSharedHalfFloat(p, offset);
    BezierPath::refuseUnknownStyle(p, style, "NetBezierPathSetupRPC::serializeArgs");
  }
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &style);
    addFloatProperty(c, "", &speed);
    addFloatProperty(c, "", &offset);
  }
  void execute() override {
    if (auto* n = dynamic_cast<NetBezierPath*>(target)) n->local_setParams(style, speed, offset);
  }
  int32_t style;
  float speed, offset;
};

class NetBezierPathSetLoopingRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit NetBezierPathSetLoopingRPC(OxaBase* t = nullptr, bool b = false) : RPC(true, true, false, t), bLoop(b) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doBool(bLoop);
  }
  void describeArgs(PropertyContainer* c) override { addBoolProperty(c, "", &bLoop); }
  void execute() override {
    if (auto* n = dynamic_cast<NetBezierPath*>(target)) n->local_setLooping(bLoop);
  }
  bool bLoop;
};

class NetBezierPathAddPointRPC : public PathAddPointRPC<NetBezierPath> {
  OXA_DECLARE_CLASS()
  using PathAddPointRPC::PathAddPointRPC;
};

class NetBezierPathCloseRPC : public PathCloseRPC<NetBezierPath, &NetBezierPath::local_close> {
  OXA_DECLARE_CLASS()
  using PathCloseRPC::PathCloseRPC;
};

OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPathSetupRPC, RPC, makeRegisteredMessage<NetBezierPathSetupRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPathSetLoopingRPC, RPC, makeRegisteredMessage<NetBezierPathSetLoopingRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPathAddPointRPC, RPC, makeRegisteredMessage<NetBezierPathAddPointRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(NetBezierPathCloseRPC, RPC, makeRegisteredMessage<NetBezierPathCloseRPC>)

void NetBezierPath::setup(NetBezierPath* p, int32_t style, float scrollSpeed, float headingOffset) {
  NetBezierPathSetupRPC m(p, style, scrollSpeed, headingOffset);
  RPC::call(m);
}
void NetBezierPath::setLooping(NetBezierPath* p, bool bLoop) {
  NetBezierPathSetLoopingRPC m(p, bLoop);
  RPC::call(m);
}
void NetBezierPath::addPoint(NetBezierPath* p, float x, float y, float tx, float ty) {
  NetBezierPathAddPointRPC m(p, x, y, tx, ty);
  RPC::call(m);
}
void NetBezierPath::close(NetBezierPath* p) {
  NetBezierPathCloseRPC m(p);
  RPC::call(m);
}

void NetBezierPath::local_setParams(int32_t aStyle, float aScrollSpeed, float aHeadingOffset) {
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
  if (!packet->bWriting && !packet->ok()) style = 0;
}

void NetBezierPath::render() {
  if (!pathDebugOn() || !path.firstSegment()) return;
  const float at = scrollOffset * path.totalLength;
  Vector3 mark;
  if (style == 1 || style == 2) {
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
