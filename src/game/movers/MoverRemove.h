#pragma once
// The last step of a flight that leaves the game: once it is current, the server removes its
// owner without a death (no points, no drops). It holds the pose it began at and never
// finishes.
#include "game/movers/Mover.h"

class MoverRemove : public Mover {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void update(double t, double dt) override;
};
