#include "platform/timer/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

uint32_t timeGetTime() {
  using namespace std::chrono;
  // Start at 1 so that a first reading never equals the "no line yet" value 0.
  static const auto origin = steady_clock::now() - milliseconds(1);
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - origin).count());
}

int64_t queryPerformanceCounter() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t queryPerformanceFrequency() { return 1000000000; }

void sleepMilliseconds(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TimerCaps timerCaps() { return TimerCaps{}; }

ClockSource& systemClock() {
  static ClockSource clock;
  return clock;
}

}  // namespace platform
