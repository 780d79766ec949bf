#pragma once
// Multimedia-timer stand-in: a millisecond clock that only moves forward.
#include <cstdint>

namespace platform {

// Milliseconds on a steady clock, wrapping at 2^32 like the system timer it replaces.
uint32_t timeGetTime();

}  // namespace platform
