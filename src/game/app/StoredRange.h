#pragma once
// Numbers in records stored as their memory image: a file with a valid checksum may still hold
// any value, so each field is checked against what the game can have written.
#include <cstdint>

#include "engine/core/LogWarning.h"

// A field outside [lo, hi] is put back to fallback, with a warning.
inline void keepInRange(int32_t& field, int32_t lo, int32_t hi, int32_t fallback, const char* function,
                        const char* name) {
  if (field >= lo && field <= hi) return;
  logWarning(function, "%s %d is out of range; using %d.", name, field, fallback);
  field = fallback;
}
