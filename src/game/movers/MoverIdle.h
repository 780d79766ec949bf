#pragma once
// The last step of a flight that leaves the game: once it is current, the server removes its
// owner without a death (no points, no drops), marking it deleted every frame it runs. It holds
// the pose it began at, so that the owner stands still on a client until its removal arrives,
// and never finishes. Scripts put it last in a queue.
#include "game/movers/Mover.h"

class MoverIdle : public Mover {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void update(double t, double dt) override;
};
