// libFuzzer target: datagrams from outside, fed to a listening server and to a connected
// client, from a stranger's address or spoofing the peer's. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "engine/net/NetHarness.h"

namespace {

struct Session {
  Session() {
    client = harness.addClient("Pilot");
    harness.steps(2);
  }
  nettest::Harness harness;
  nettest::RecordingHost* client = nullptr;
  uint32_t inputs = 0;
};

Session& session() {
  static Session* s = new Session();  // lives for the whole run, like a real session
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Session& s = session();
  const uint8_t route = data[0];
  NetHost& host = (route & 1) ? static_cast<NetHost&>(*s.harness.server) : *s.client;
  NetAddress from = NetAddress::of(0x0A000002, 4000);
  if (route & 2) from = (route & 1) ? s.client->connection->address : s.harness.server->connection->address;
  Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(size - 1));
  if (size > 1) {
    std::vector<uint8_t> bytes(data + 1, data + size);
    p.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  p.rewindToRead();
  p.address = from;
  host.serviceInPacket(&p);
  if (++s.inputs % 64 == 0) s.harness.step();
  // Keep what the hosts record from growing over a long run.
  s.client->messages.clear();
  s.harness.server->messages.clear();
  return 0;
}
