// libFuzzer target: the master server's replies as the game reads them, and the requests as the
// master server reads them, on bytes from outside. Each either decodes or is refused with a
// reason; neither reads past the datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/MasterServerMessages.h"
#include "engine/net/Packet.h"

namespace {
void readAs(const uint8_t* data, size_t size, int how) {
  Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(size));
  std::vector<uint8_t> bytes(data, data + size);
  p.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  p.rewindToRead();
  std::string why;
  bool ok = false;
  if (how == 2) {
    int32_t code = -1;
    masterserver::Heartbeat h;
    ok = masterserver::readRequest(p, &code, &h, &why);
  } else {
    masterserver::Reply r;
    ok = masterserver::readReply(p, &r, &why, how == 0);
  }
  if (!ok && why.empty()) std::abort();  // a refusal always says why
  if (p.remaining() < 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int how = 0; how < 3; ++how) readAs(data, size, how);
  return 0;
}
