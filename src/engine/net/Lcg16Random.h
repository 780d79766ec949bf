#pragma once
// The engine's linear congruential generator: state = state * 214013 + 2531011 (mod 2^32),
// each value the upper 16 bits of the new state. Peers that seed it alike draw alike.
#include <cstdint>

class Lcg16Random {
 public:
  explicit Lcg16Random(uint32_t seed = 1) : state(seed) {}
  uint32_t next() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0xFFFFu;
  }
  // A value in [0, 1): next() / 65536.
  double unit() { return static_cast<double>(next()) / 65536.0; }
  void seed(uint32_t s) { state = s; }

 private:
  uint32_t state;
};
