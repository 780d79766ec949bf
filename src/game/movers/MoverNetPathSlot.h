#pragma once
// A path-point mover whose parameter follows from the owner's place among its siblings when it
// begins, so a row of enemies spreads along the path at even spacing.
#include "game/movers/MoverNetPathPoint.h"

class MoverNetPathSlot : public MoverNetPathPoint {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setup(MoverNetPathSlot* mover, NetBezierPath* path, float baseT, float spacing);
  virtual void local_setup(NetBezierPath* path, float aBaseT, float aSpacing);

  float baseT = 0.0f;
  float spacing = 0.0f;
};
