// libFuzzer target: datagrams from outside, arriving through the connections' receive path
// (the emulated link) at a listening server and a connected client, from strangers or
// spoofing the peer's address. An input is a run of datagrams, each a route byte (bit 0: to
// the client, bit 1: from the peer's address, bits 2-3: the length's high bits, bits 4-7: which
// stranger), a length byte and that many bytes. Nothing may crash, hang or leak, and after
// a run of strangers' datagrams the session still carries a message each way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/net/NetHarness.h"

namespace {

struct Session {
  Session() {
    harness.engine.engine->pLogger = nullptr;  // every refusal would be a line: a long run fills the disk
    client = harness.addClient("Pilot");
    harness.steps(2);
  }
  bool joined() const {
    return client->nodes.size() == 1 && harness.server->findNodeByAddress(client->connection->address) != nullptr;
  }
  nettest::Harness harness;
  nettest::RecordingHost* client = nullptr;
  uint32_t serial = 0;
  bool bSpoofed = false;
};

std::unique_ptr<Session>& session() {
  static auto* s = new std::unique_ptr<Session>(std::make_unique<Session>());  // lives for the whole run
  return *s;
}

bool carried(nettest::Harness& h, nettest::RecordingHost& from, nettest::RecordingHost& to, const std::string& text) {
  auto m = nettest::messageOf(text);
  from.sendToAll(m.get());
  for (int i = 0; i < 3 && std::find(to.messages.begin(), to.messages.end(), text) == to.messages.end(); ++i) h.step();
  return std::find(to.messages.begin(), to.messages.end(), text) != to.messages.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Session>& s = session();
  // Spoofed datagrams may end a session or put it out of step (a sequence number far ahead
  // turns the peer's own datagrams into late copies): the protocol cannot tell them from the
  // peer's. The next input starts on a fresh one.
  if (s->bSpoofed || !s->joined()) {
    s.reset();
    s = std::make_unique<Session>();
  }
  nettest::Harness& h = s->harness;
  OxaNetwork& link = *h.engine.network;
  bool spoofed = false;
  for (size_t at = 0; at + 2 <= size;) {
    const uint8_t route = data[at];
    const size_t n = std::min<size_t>(data[at + 1] | (route & 0x0C) << 6, size - at - 2);
    nettest::RecordingHost& to = (route & 1) ? *s->client : *h.server;
    nettest::RecordingHost& peer = (route & 1) ? *h.server : *s->client;
    NetAddress from = NetAddress::of(0x0A000002, static_cast<uint16_t>(4000 + (route >> 4)));
    if (route & 2) from = peer.connection->address, spoofed = true;
    link.queueEmulated(static_cast<uint32_t>(n), from, to.connection->address, data + at + 2);
    at += 2 + n;
  }
  h.server->service();
  s->client->service();
  // Strangers cannot end the session, nor leave a host unable to read the next datagram.
  if (!spoofed) {
    const std::string serial = std::to_string(++s->serial);
    if (!s->joined()) std::abort();
    if (!carried(h, *h.server, *s->client, "to client " + serial)) std::abort();
    if (!carried(h, *s->client, *h.server, "to server " + serial)) std::abort();
  } else {
    h.step();
    s->bSpoofed = true;
  }
  // Keep what the hosts record from growing over a long run.
  s->client->messages.clear();
  h.server->messages.clear();
  return 0;
}
