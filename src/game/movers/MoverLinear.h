#pragma once
// Flies in a straight line at a fixed velocity; optionally removes its owner once the owner
// has left the screen and is not heading back in.
#include "game/movers/Mover.h"

class MoverLinear : public Mover {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setVelocity(MoverLinear* mover, float vx, float vy, bool bRemoveOwnerOutside);
  virtual void local_setVelocity(float vx, float vy, bool bRemove);

  bool bRemoveOwnerOutside = false;
  Vector3 velocity{0, 0, 0};
};
