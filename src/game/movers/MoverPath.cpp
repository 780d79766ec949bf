#include "game/movers/MoverPath.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/core/Renderable.h"
#include "game/movers/PathDebugDraw.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/PathBuildRPC.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverPath, MoverProgress, makeRegisteredObject<MoverPath>)

class MoverPathSetPathStyleRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverPathSetPathStyleRPC(OxaBase* t = nullptr, int32_t s = 0) : RPC(true, true, false, t), style(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(style);
    BezierPath::refuseUnknownStyle(p, style, "MoverPathSetPathStyleRPC::serializeArgs");
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &style); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverPath*>(target)) m->local_setPathStyle(style);
  }
  int32_t style;
};

class MoverPathAddPointRPC : public PathAddPointRPC<MoverPath> {
  OXA_DECLARE_CLASS()
  using PathAddPointRPC::PathAddPointRPC;
};

class MoverPathClosePathRPC : public PathCloseRPC<MoverPath, &MoverPath::local_closePath> {
  OXA_DECLARE_CLASS()
  using PathCloseRPC::PathCloseRPC;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathSetPathStyleRPC, RPC, makeRegisteredMessage<MoverPathSetPathStyleRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathAddPointRPC, RPC, makeRegisteredMessage<MoverPathAddPointRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathClosePathRPC, RPC, makeRegisteredMessage<MoverPathClosePathRPC>)

void MoverPath::setPathStyle(MoverPath* mover, int32_t style) {
  MoverPathSetPathStyleRPC m(mover, style);
  RPC::call(m);
}
void MoverPath::addPoint(MoverPath* mover, float x, float y, float tx, float ty) {
  MoverPathAddPointRPC m(mover, x, y, tx, ty);
  RPC::call(m);
}
void MoverPath::closePath(MoverPath* mover) {
  MoverPathClosePathRPC m(mover);
  RPC::call(m);
}

void MoverPath::local_setPathStyle(int32_t style) {
  pathStyle = style;
  path.style = style;
}
void MoverPath::local_addPoint(float x, float y, float tx, float ty) { path.addPoint({x, y, 0.0f}, {tx, ty, 0.0f}); }
void MoverPath::local_closePath() { path.close(); }

void MoverPath::netPostReplicate() { path.style = pathStyle; }

void MoverPath::local_begin(Vector3, float, OxaBase*) {
  progress = 0.0f;
  rate = bValueIsRate ? value : value / path.totalLength;
}

void MoverPath::update(double t, double dt) {
  MoverProgress::update(t, dt);
  // A path a peer never filled holds the pose instead of stopping the program.
  if (!path.firstSegment()) return;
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
