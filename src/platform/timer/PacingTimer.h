#pragma once
// The frame-pacing timer: an auto-reset event and a one-shot timer that sets it. The timer
// runs on a thread of its own that does nothing but set the event; the frame loop waits on it.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

class PacingTimer {
 public:
  enum WaitResult { WAIT_SIGNALLED = 0, WAIT_TIMEOUT = 258 };

  PacingTimer();
  ~PacingTimer();
  PacingTimer(const PacingTimer&) = delete;
  PacingTimer& operator=(const PacingTimer&) = delete;

  // Arms the one-shot timer: the event is set once delayMs milliseconds have passed. An
  // earlier shot still pending is replaced. False when the timer thread cannot run.
  bool start(uint32_t delayMs);
  void setEvent();
  // Waits until the event is set (and clears it) or the time-out passes.
  WaitResult wait(uint32_t timeoutMs);

 private:
  void run();

  std::mutex mutex;
  std::condition_variable timerWake;
  std::condition_variable eventSet;
  std::thread worker;
  std::chrono::steady_clock::time_point deadline;
  bool armed = false;
  bool signalled = false;
  bool stopping = false;
};

}  // namespace platform
