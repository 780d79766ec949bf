/*
 * Turns counter readings into seconds since the constructor ran, falling back to the millisecond
 * clock when the counter reports no frequency. getPhysicalTime is the source for the rest: it
 * checks the counter once through calibrate, which may rewrite counterOrigin and timerPeriod.
 * onOXAmodeChange adds up the stopped stretches in discardedTime, which getTime subtracts. A
 * counter reading also updates lastCounterTime, so it is not a plain query.
 */
#include "engine/core/TimeKeeper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "platform/timer/Clock.h"

OXA_IMPLEMENT_ROOT_CLASS(TimeKeeper, nullptr)

TimeKeeper::TimeKeeper(platform::ClockSource* source) : clocks(source ? source : &platform::systemClock()) {
  const char* f = "TimeKeeper::TimeKeeper";
  logLine(f, "%s", "Starting...");
  platform::TimerCaps caps = platform::timerCaps();
  logLine(f, "Multimedia timer granularity: wPeriodMin=%d", static_cast<int>(caps.periodMin));
  logLine(f, "Multimedia timer granularity: wPeriodMax=%d", static_cast<int>(caps.periodMax));
  // The timer service here always resolves to about a millisecond; the request is kept for
  // the record.
  timerGranularity = static_cast<uint32_t>(
      std::min(std::max(static_cast<int>(caps.periodMin), 1), static_cast<int>(caps.periodMax)));
  logLine(f, "Using a timer granularity of %d ms.", static_cast<int>(timerGranularity));

  counterFrequency = clocks->counterFrequency();
  if (counterFrequency == 0) {
    logLine(f, "%s", "QueryPerformanceFrequency failed (no high-performance counter available).");
  } else {
    logLine(f, "Created high performance counter, %lld Hz.", static_cast<long long>(counterFrequency));
    timerPeriod = 1.0 / static_cast<double>(counterFrequency);
    bHasCounter = true;
    counterOrigin = clocks->counter();
  }
  // Without a counter the millisecond clock must have its origin before the first reading.
  tickCountOrigin = clocks->milliseconds();

  clocks->sleep(1);
  // The 1 ms asked for is added up front, so the logged figure is only the overshoot: readings 2.1
  // ms apart log 1.1 ms.
  double a = getTime() + 0.001;
  clocks->sleep(1);
  double b = getTime();
  logLine(f, "Sleep() accuracy: %.3lf ms.", (b - a) * 1000.0);

  tickCountOrigin = clocks->milliseconds();
  logLine(f, "getTickCount() origin: %lu.", static_cast<unsigned long>(tickCountOrigin));
  logLine(f, "%s", "Started.");
}

TimeKeeper::~TimeKeeper() = default;

void TimeKeeper::sleepMilliseconds(uint32_t ms) { clocks->sleep(ms); }

double TimeKeeper::getPhysicalTime() {
  // Unsigned 32-bit subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (!bHasCounter) return static_cast<uint32_t>(clocks->milliseconds() - tickCountOrigin) / 1000.0;
  const int64_t reading = clocks->counter();
  double t = static_cast<double>(reading - counterOrigin) * timerPeriod;
  if (t < lastCounterTime) t = lastCounterTime;
  lastCounterTime = t;
  // After 10 s the 2 percent limit in calibrate amounts to 200 ms, well above a one-millisecond
  // clock step.
  if (t > 10.0 && !bCalibrated) calibrate(reading, t);
  return t;
}

void TimeKeeper::calibrate(int64_t reading, double t) {
  const char* f = "TimeKeeper::getPhysicalTime";
  logLine(f, "%s", "Calibrating timerPeriod...");
  const double m = static_cast<uint32_t>(clocks->milliseconds() - tickCountOrigin) / 1000.0;
  logLine(f, "timeGetTime() delta: %.9lf", m);
  logLine(f, "QueryPerformanceCounter() delta: %.9lf", t);
  const double drift = (t - m) / m;
  logLine(f, "QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0);
  // A millisecond clock that has not moved (m == 0) gives no usable rate: leave the counter be.
  if (std::isfinite(drift) && std::fabs(drift) > 0.02) {
    logLine(f, "%s", "WARNING: Skew is too great. Calibrating...");
    const int64_t hpcDrift = static_cast<int64_t>(drift * t * static_cast<double>(counterFrequency));
    logLine(f, "HPCdrift: %lld", static_cast<long long>(hpcDrift));
    const double factor = m / t;
    logLine(f, "Period scaling factor: %.6lf", factor);
    // Moving the origin along with the period keeps the current time where it is, and only the
    // rate changes. With t = 12 and m = 10 the drift is 0.2: the origin goes back by 2.4 s worth
    // of counts, and 14.4 times 10/12 is 12 again.
    counterOrigin -= hpcDrift;
    timerPeriod *= factor;
    logLine(f, "QueryPerformanceCounter() delta (after adjustment): %.9lf",
            static_cast<double>(reading - counterOrigin) * timerPeriod);
  }
  bCalibrated = true;
}

void TimeKeeper::onOXAmodeChange(int oldMode, int newMode) {
  // Only single steps between neighbouring modes match below. An engine that ticks while paused
  // loses time only in MODE_FROZEN, any other from MODE_PAUSED on.
  const bool whilePaused = oxa && oxa->bTickWhilePaused;
  const int runMode = whilePaused ? MODE_PAUSED : MODE_OK;
  const int stopMode = whilePaused ? MODE_FROZEN : MODE_PAUSED;
  if (oldMode == runMode && newMode == stopMode) {
    discardStart = getPhysicalTime();
    logLine("TimeKeeper::onOXAmodeChange", "Starting to discard time at %.3lf.", discardStart);
  } else if (oldMode == stopMode && newMode == runMode) {
    // With nothing discarded before, a stop at 20 and a restart at 25 make getTime read 20 again.
    // Until this line runs, getTime still counts the stretch.
    discardedTime += getPhysicalTime() - discardStart;
    logLine("TimeKeeper::onOXAmodeChange", "Discarded time is now %.3lf.", discardedTime);
  }
}
