#pragma once
// The run's seed in a fuzz target, as libFuzzer's -seed=N gives it (0 when none is given), and
// the network layer's secrets (cookie keys, nonces, key pairs) drawn from it: each input
// starts them again from the beginning of the seed's stream, so every input meets the same
// hosts with the same secrets and an input that failed replays alone under the same seed
// (build-fuzz/<Target> -seed=N crash-...). A target that includes this has its
// LLVMFuzzerInitialize here.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/net/SecretSource.h"

namespace fuzzsupport {

inline uint64_t& runSeed() {
  static uint64_t seed = 0;
  return seed;
}

// Call first in each input: the secrets it draws are the run's first ones.
inline SecretSource::Seeded& secretsFromStart() {
  static auto* secrets = new SecretSource::Seeded(runSeed());  // for the whole run
  secrets->restart();
  return *secrets;
}

}  // namespace fuzzsupport

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-seed=", 6) == 0) fuzzsupport::runSeed() = std::strtoull((*argv)[i] + 6, nullptr, 10);
  return 0;
}
