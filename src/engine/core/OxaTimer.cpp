/*
 * Paces frames by waiting until frame start plus duration, then takes the measured waking time as
 * the next start, so lateness is not carried over.
 */
#include "engine/core/OxaTimer.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "platform/timer/Clock.h"
#include "platform/timer/PacingTimer.h"

OxaTimer::OxaTimer() : hEvent(std::make_unique<platform::PacingTimer>()) {}

// Defined here because unique_ptr needs the complete PacingTimer to delete it.
OxaTimer::~OxaTimer() = default;

void OxaTimer::wait() {
  TimeKeeper* clock = oxa->pTimeKeeper;
  const double remaining = frameStart + frameDuration - clock->getTime();
  if (remaining > 0) {
    // Rounds down to whole milliseconds: 0.0069 s left waits 6 ms.
    const uint32_t ms = static_cast<uint32_t>(remaining * 1000.0);
    if (oxa->osName == "Windows95" || !hEvent->start(ms)) {
      clock->sleepMilliseconds(ms);
    } else {
      // The one-second limit keeps a lost signal from hanging the game.
      int result = hEvent->wait(1000);
      switch (result) {
        case platform::PacingTimer::WAIT_SIGNALLED:
          break;
        case platform::PacingTimer::WAIT_TIMEOUT:
          logLine("OxaTimer::wait", "%s", "Warning: WaitForSingleObject timed out!");
          break;
        default:
          OXA_ERROR(formatString("Unknown result %08x", static_cast<unsigned>(result)));
      }
    }
  }
  const double now = clock->getTime();
  // Start 10.000, duration 0.016, waking at 10.018: accuracy is 0.002 and the next target 10.034.
  accuracy = now - (frameStart + frameDuration);
  previousFrameStart = frameStart;
  frameStart = now;
}

void OxaTimer::setFrameDuration(double seconds) {
  frameStart = previousFrameStart = oxa->pTimeKeeper->getTime();
  frameDuration = seconds;
}
