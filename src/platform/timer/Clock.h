#pragma once
// Multimedia-timer and performance-counter stand-ins on the monotonic clock.
#include <cstdint>

namespace platform {

// Milliseconds since the system started, wrapping at 2^32 like the system timer it replaces.
uint32_t timeGetTime();
// A value that differs between any two runs of the program, for seeding local generators.
uint32_t randomSeed();
// The high-resolution counter: nanoseconds of the steady clock, counted at 10^9 per second.
int64_t queryPerformanceCounter();
int64_t queryPerformanceFrequency();
void sleepMilliseconds(uint32_t ms);

// The resolutions the timer service offers, in milliseconds (it resolves to about one).
struct TimerCaps {
  uint32_t periodMin = 1;
  uint32_t periodMax = 1000000;
};
TimerCaps timerCaps();

// The clock readings a time keeper takes, behind one interface so that a test can drive them.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t counter() { return queryPerformanceCounter(); }
  // 0 when there is no high-resolution counter.
  virtual int64_t counterFrequency() { return queryPerformanceFrequency(); }
  virtual uint32_t milliseconds() { return timeGetTime(); }
  virtual void sleep(uint32_t ms) { sleepMilliseconds(ms); }
};

// The real clocks.
ClockSource& systemClock();

}  // namespace platform
