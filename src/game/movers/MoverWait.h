#pragma once
// Holds the pose it began at for a duration, then finishes.
#include "game/movers/Mover.h"

class MoverWait : public Mover {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  static void setDuration(MoverWait* mover, double seconds);
  virtual void local_setDuration(double seconds);
};
