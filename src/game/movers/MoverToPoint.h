#pragma once
// Flies in a straight line from where it begins to a target point.
#include "game/movers/MoverProgress.h"

class MoverToPoint : public MoverProgress {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  // Debug view: the line from the start to the target.
  void render() override;
  static void setTarget(MoverToPoint* mover, float value, bool bValueIsRate, float x, float y);
  virtual void local_setTarget(float aValue, bool bRate, float x, float y);

  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};
};
