/*
 * One mutex guards the deadline and the flags that callers share with a single worker thread.
 * start() sets a deadline and wakes the worker, which sets the event once the deadline has passed,
 * and wait() blocks on that event and clears it. timerWake is for the worker and eventSet for the
 * waiter.
 */
#include "platform/timer/PacingTimer.h"

#include <system_error>

namespace platform {

PacingTimer::PacingTimer() = default;

PacingTimer::~PacingTimer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  timerWake.notify_all();
  // The lock is released before the join, since the worker must retake the mutex to see stopping
  // and leave its loop.
  if (worker.joinable()) worker.join();
}

bool PacingTimer::start(uint32_t delayMs) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!worker.joinable()) {
    try {
      worker = std::thread(&PacingTimer::run, this);
    } catch (const std::system_error&) {
      return false;
    }
  }
  deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
  armed = true;
  timerWake.notify_all();
  return true;
}

void PacingTimer::setEvent() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = true;
  }
  eventSet.notify_all();
}

PacingTimer::WaitResult PacingTimer::wait(uint32_t timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex);
  if (!eventSet.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled; }))
    return WAIT_TIMEOUT;
  signalled = false;
  return WAIT_SIGNALLED;
}

void PacingTimer::run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopping) {
    if (!armed) {
      timerWake.wait(lock);
      continue;
    }
    // An early wake, from a new start() or a spurious one, fails this test, and the loop waits
    // again on the current deadline.
    if (timerWake.wait_until(lock, deadline) == std::cv_status::timeout && armed &&
        std::chrono::steady_clock::now() >= deadline) {
      armed = false;
      signalled = true;
      eventSet.notify_all();
    }
  }
}

}  // namespace platform
