#pragma once
// Sits at a fixed parameter of a shared NetBezierPath and so rides along as the path scrolls.
// The path is held weakly: once its keeper has destroyed it the mover holds its last pose.
#include "engine/core/ObjectRef.h"
#include "game/movers/Mover.h"

class NetBezierPath;

class MoverNetPathPoint : public Mover {
  OXA_DECLARE_CLASS()
  void update(double time, double dt) override;
  void serializeState(Packet* packet) override;
  // Debug view: the shared path as this mover sees it, in the parent frame.
  void render() override;
  static void setParams(MoverNetPathPoint* mover, NetBezierPath* path, float at);
  virtual void local_setParams(NetBezierPath* path, float at);
  NetBezierPath* getNetPath() const;

  float t = 0.0f;
  ObjectRef netPath;
};
