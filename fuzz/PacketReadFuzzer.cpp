// libFuzzer target: every read of the packet class on bytes from outside. A failed read must
// leave the packet refusing further reads, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t program = data[0];
  Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(size - 1));
  if (size > 1) {
    std::vector<uint8_t> bytes(data + 1, data + size);
    p.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  p.rewindToRead();
  // The first byte picks the order of fields, as different messages would read them.
  for (int i = 0; i < 64 && p.ok() && p.remaining() > 0; ++i) {
    switch ((program >> (i % 4) * 2 ^ i) & 7) {
      case 0: { uint32_t v = 0; p.doUInt(v); break; }
      case 1: { int32_t v = 0; p.doInt(v); break; }
      case 2: { float v = 0; p.doHalfFloat(v); break; }
      case 3: { uint8_t b = 0; p.doBit(b, i & 7); break; }
      case 4: { std::string s; p.doUString(s, (i & 1) ? -1 : 32); break; }
      case 5: { NetAddress a; p.doAddress(a); break; }
      case 6: { bool b = false; p.doBool(b); break; }
      default: { RuntimeClass* c = nullptr; p.doClassID(c); break; }
    }
  }
  return 0;
}
