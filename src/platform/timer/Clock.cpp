#include "platform/timer/Clock.h"

#include <chrono>

namespace platform {

uint32_t timeGetTime() {
  using namespace std::chrono;
  // Start at 1 so that a first reading never equals the "no line yet" value 0.
  static const auto origin = steady_clock::now() - milliseconds(1);
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - origin).count());
}

}  // namespace platform
