#pragma once
// Holds a set pose; never finishes by itself. The sequence's placeAt uses one as the start pose.
#include "game/movers/Mover.h"

class MoverFixed : public Mover {
  OXA_DECLARE_CLASS()
  static void setPosition(MoverFixed* mover, float x, float y, float rot);
  virtual void local_setPosition(float x, float y, float rot);
};
