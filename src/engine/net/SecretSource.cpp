#include "engine/net/SecretSource.h"

#include "platform/socket/SecretBytes.h"

SecretSource::Seeded* SecretSource::seeded = nullptr;

SecretSource::Seeded::Seeded(uint64_t s) : seed(s), state(s), outer(SecretSource::seeded) { SecretSource::seeded = this; }

SecretSource::Seeded::~Seeded() { SecretSource::seeded = outer; }

// SplitMix64: every seed gives a stream of its own, with no weak seeds (0 included). Nothing
// here needs to be unpredictable, only repeatable.
uint64_t SecretSource::Seeded::next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void SecretSource::fill(uint8_t* out, size_t n) {
  if (!seeded) {
    platform::fillSecretBytes(out, n);
    return;
  }
  for (size_t at = 0; at < n; at += 8) {
    const uint64_t word = seeded->next();
    for (size_t i = 0; i < 8 && at + i < n; ++i) out[at + i] = static_cast<uint8_t>(word >> (8 * i));
  }
}
