#pragma once
// The engine's one clock: seconds since start-up on the high-resolution counter, checked once
// against the millisecond clock, without the stretches in which the engine did not tick.
#include <cstdint>

#include "engine/core/OxaBase.h"

namespace platform {
class ClockSource;
}

class TimeKeeper : public OxaBase {
  OXA_DECLARE_CLASS()
  // The clocks are the system's unless a test hands in its own.
  explicit TimeKeeper(platform::ClockSource* clocks = nullptr);
  ~TimeKeeper() override;

  // Seconds since start-up, discarded stretches included; never runs backwards.
  double getPhysicalTime();
  // The engine clock: physical time without the discarded stretches.
  double getTime() { return getPhysicalTime() - discardedTime; }
  // Starts and ends the discarded stretches as the engine mode steps between 3, 2 and 1.
  void onOXAmodeChange(int oldMode, int newMode) override;
  // Sleeps on the keeper's clocks (a test's clocks only count the sleep).
  void sleepMilliseconds(uint32_t ms);

  int64_t counterOrigin = 0;
  int64_t counterFrequency = 0;
  double timerPeriod = 0.0;
  bool bHasCounter = false;
  uint32_t timerGranularity = 0;
  double discardStart = 0.0;
  double discardedTime = 0.0;
  double lastCounterTime = 0.0;
  uint32_t tickCountOrigin = 0;
  bool bCalibrated = false;

 private:
  void calibrate(int64_t reading, double t);

  platform::ClockSource* clocks;
};
