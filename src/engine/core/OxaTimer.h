#pragma once
// Frame pacing, embedded in the engine object: after a ticked frame has been presented it
// waits until the frame's start plus the target duration, then records the new frame start.
#include <memory>

namespace platform {
class PacingTimer;
}

class OxaTimer {
 public:
  // Creates the pacing event; it lives as long as the record.
  OxaTimer();
  ~OxaTimer();
  OxaTimer(const OxaTimer&) = delete;
  OxaTimer& operator=(const OxaTimer&) = delete;

  // Sleeps out the rest of the frame's budget on a one-shot timer. A frame that overran its
  // budget does not wait, and the next budget counts from the actual time of waking.
  void wait();
  // Restarts the frame clock with a new target duration in seconds.
  void setFrameDuration(double seconds);

  double accuracy = 0.0;  // time of waking minus the target time (positive = late)
  double frameStart = 0.0;
  double previousFrameStart = 0.0;
  double frameDuration = 0.0;
  std::unique_ptr<platform::PacingTimer> hEvent;
};
