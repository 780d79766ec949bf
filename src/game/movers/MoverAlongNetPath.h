#pragma once
// Travels along a shared NetBezierPath from one path parameter to another with an easing. The
// path is held weakly: once its keeper has destroyed it the mover holds its last pose.
#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "game/movers/Mover.h"

class NetBezierPath;

class MoverAlongNetPath : public Mover {
  OXA_DECLARE_CLASS()
  MoverAlongNetPath() = default;
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  // Debug view: the shared path as this mover sees it, in the parent frame.
  void render() override;
  static void setParams(MoverAlongNetPath* mover, NetBezierPath* path, float from, float to, int32_t easing, float rate);
  static void setReversed(MoverAlongNetPath* mover, bool bReverse);
  virtual void local_setParams(NetBezierPath* path, float from, float to, int32_t easing, float rate);
  void local_setReversed(bool bReverse);
  NetBezierPath* getNetPath() const;

  ObjectRef netPath;
  InterpolatedValue t{0, 1.0f, false};
  float tFrom = 0.0f;
  float tTo = 0.0f;
  bool bReversed = false;
};
