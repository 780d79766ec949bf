#pragma once
// Network time in the running game: the engine clock of the time keeper (physical time less
// the stretches the engine spent paused).
#include "engine/core/TimeKeeper.h"
#include "engine/net/NetClock.h"

class TimeKeeperNetClock : public NetClock {
 public:
  explicit TimeKeeperNetClock(TimeKeeper& keeper) : timeKeeper(keeper) {}
  double now() const override { return timeKeeper.getTime(); }

 private:
  TimeKeeper& timeKeeper;
};
