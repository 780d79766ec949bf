#pragma once
// Follows its own Bezier path, in its own frame (the parent link), at a speed or a rate.
#include <cstdint>

#include "game/movers/BezierPath.h"
#include "game/movers/MoverProgress.h"

class MoverPath : public MoverProgress {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  // Hands the style to the path.
  void netPostReplicate() override;
  // Debug view: the path in the parent frame (and its own drawing with style 2).
  void render() override;
  static void setPathStyle(MoverPath* mover, int32_t style);
  static void addPoint(MoverPath* mover, float x, float y, float tx, float ty);
  static void closePath(MoverPath* mover);
  void local_setPathStyle(int32_t style);
  void local_addPoint(float x, float y, float tx, float ty);
  void local_closePath();

  BezierPath path;
  int32_t pathStyle = 0;
};
