#pragma once
// A small seeded generator: every asset draws from its own stream, seeded by its name, so the
// output does not depend on the order or the thread in which assets are made.
#include <cstdint>
#include <string_view>

class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed ^ 0x9E3779B97F4A7C15ull) {}
  explicit Rng(std::string_view name) : Rng(hash(name)) {}

  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

  static uint64_t hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
  }

 private:
  uint64_t state;
};
