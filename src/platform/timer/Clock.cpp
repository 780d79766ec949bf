#include "platform/timer/Clock.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform {

uint32_t timeGetTime() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  // Never 0, the "no reading yet" value, even at the moment the count wraps.
  const auto reading = static_cast<uint32_t>(ms);
  return reading == 0 ? 1 : reading;
}

uint32_t randomSeed() {
  uint32_t seed = 0;
  if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  // No entropy yet (early boot): the boot clock in nanoseconds and the process id still differ
  // between any two runs.
  timespec boot{};
  ::clock_gettime(CLOCK_BOOTTIME, &boot);
  const uint64_t mixed = (static_cast<uint64_t>(boot.tv_sec) * 1000000000u + static_cast<uint64_t>(boot.tv_nsec)) ^
                         (static_cast<uint64_t>(::getpid()) << 32);
  return static_cast<uint32_t>(mixed ^ (mixed >> 32)) * 2654435761u;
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
