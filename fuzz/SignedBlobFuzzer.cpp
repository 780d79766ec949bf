// libFuzzer target: profile and high-score containers from disk are refused when damaged or
// forged, never inflated past what they can hold.
#include <cstddef>
#include <cstdint>

#include "engine/core/SignedBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SignedBlob blob;
  // Key 0 is what a forger would use too: the digest proves nothing about honesty.
  blob.unpack(data, static_cast<int>(size), 0);
  return 0;
}
