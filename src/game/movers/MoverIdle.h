#pragma once
// Takes its owner out of the game without killing it (no points, no drops): on the server it
// marks the owner deleted every frame it runs. Scripts put it last in a queue.
#include "game/movers/Mover.h"

class MoverIdle : public Mover {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
};
