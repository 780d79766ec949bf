#pragma once
// A Bezier path that a wave shares between many enemies: replicated, built on every peer from
// the same calls, with a scroll offset that every peer advances in its own tick. Points are
// looked up by a parameter in path fractions, shifted by the scroll.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "game/movers/BezierPath.h"

class NetBezierPath : public OxaBase {
  OXA_DECLARE_CLASS()
  NetBezierPath() = default;
  ~NetBezierPath() override = default;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Debug view: the straight or curved path and a cross where the scroll stands.
  void render() override;
  // Hands the style to the path.
  void netPostReplicate() override;
  virtual void local_setParams(int32_t aStyle, float aScrollSpeed, float aHeadingOffset);

  // The point (and heading) at parameter t plus the scroll, wrapped or clamped into the path.
  void getPointAt(float t, Vector3* out, float* heading = nullptr) const;

  // Remote calls run on every peer; only the server (or code every peer runs) starts them.
  static void setup(NetBezierPath* p, int32_t style, float scrollSpeed, float headingOffset);
  static void setLooping(NetBezierPath* p, bool bLoop);
  static void addPoint(NetBezierPath* p, float x, float y, float tx, float ty);
  static void close(NetBezierPath* p);

  void local_setLooping(bool bLoop);
  void local_addPoint(float x, float y, float tx, float ty);
  void local_close();

  BezierPath path;
  int32_t style = 0;
  float headingOffset = 0.0f;
  float scrollSpeed = 0.0f;
  float scrollOffset = 0.0f;
  bool bLooping = false;
};
