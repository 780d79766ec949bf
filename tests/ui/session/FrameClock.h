#pragma once
// A network clock that reads the engine's frame clock, so that a session run frame by frame in a
// test keeps the time a player's frames would give it.
#include "engine/core/Oxa.h"
#include "engine/net/NetClock.h"

class FrameClock : public NetClock {
 public:
  explicit FrameClock(Oxa& e) : engine(e) {}
  double now() const override { return engine.timer.frameStart; }
  Oxa& engine;
};
