#pragma once
// A fixed spread of numbers in [0, 1): the same crowd of places and sizes on every run, for the
// sphere tests and the scale benchmark.
#include <cstdint>

inline float fixedSpread(uint32_t i, uint32_t salt) {
  uint32_t x = i * 2654435761u + salt * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x % 10000u) / 10000.0f;
}
