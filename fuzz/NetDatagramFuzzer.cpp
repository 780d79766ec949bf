// libFuzzer target: datagrams from outside, arriving through the connections' receive path
// (the emulated link) at a listening server and its connected client. An input is a run of
// datagrams, each a route byte, a length byte and that many bytes. The route byte:
//   bit 0      to the client (else to the server)
//   bits 2-3   the length's high bits
//   bits 4-5   who sends it: 0 a stranger on another machine, 1 a stranger on the peer's own
//              machine (another port), 2 anyone, with the peer's exact address and port as its
//              forged source, 3 the peer itself, a hostile player who holds the connection's key
//   bits 1, 6-7  which stranger (the port)
// A hostile player's bytes are sealed with its key before they go: a first byte of 0xFF sends
// the rest as it stands; any other first byte f writes the peer's id and the sequence
// (the receiver's next one, plus f, less 8) before the rest, so the datagram reaches the
// chunk reader instead of being a late copy.
//
// Nothing may crash, hang or leak. After a run without the hostile player the session must be
// whole: both ends still joined, nobody else a player, a message carried each way, and no
// stranger's address sent more bytes than it sent (so nobody can be flooded through us).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <vector>

#include "engine/core/GameRandom.h"
#include "engine/net/NetHarness.h"

namespace {

// The engine and its link live for the whole run; a session is a server and a client on it.
nettest::NetEngine& engine() {
  static auto* e = [] {
    auto* made = new nettest::NetEngine();
    made->engine->pLogger = nullptr;  // every refusal would be a line: a long run fills the disk
    return made;
  }();
  return *e;
}

class Session {
 public:
  Session() {
    // The same ports and ids every time: the dictionary and the seeds name them.
    engine().network->nextEmulatedPort = 1;
    // What the last session left on the link (its last DISCONNECTs) has expired by now.
    engine().clock.advance(2 * OxaNetwork::EMULATED_LIFETIME);
    seedGameRandom(12345);
    server = addHost(true, "Server");
    server->hostUID = 0x11223344;
    client = addHost(false, "Pilot");
    client->sendConnect(server->connection->address);
    for (int i = 0; i < 10 && !joined(); ++i) step();
  }
  bool joined() const {
    return client->nodes.size() == 1 && server->nodes.size() == 1 &&
           server->findNodeByAddress(client->connection->address) != nullptr;
  }
  // A message each way as the roles send them every step, then both serviced.
  void step() {
    for (auto* host : {server, client}) {
      auto empty = nettest::messageOf("");
      host->sendToAll(empty.get());
    }
    server->service();
    client->service();
    engine().clock.advance(0.05);
  }

  std::vector<std::unique_ptr<nettest::RecordingHost>> hosts;
  nettest::RecordingHost* server = nullptr;
  nettest::RecordingHost* client = nullptr;
  uint32_t serial = 0;
  bool bHostile = false;

 private:
  nettest::RecordingHost* addHost(bool bServer, const std::string& name) {
    OxaNetwork& link = *engine().network;
    hosts.push_back(std::make_unique<nettest::RecordingHost>(link, bServer, name));
    hosts.back()->attachConnection(new NetConnection(link, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    return hosts.back().get();
  }
};

std::unique_ptr<Session>& session() {
  static auto* s = new std::unique_ptr<Session>(std::make_unique<Session>());  // lives for the whole run
  return *s;
}

bool carried(Session& s, nettest::RecordingHost& from, nettest::RecordingHost& to, const std::string& text) {
  auto m = nettest::messageOf(text);
  from.sendToAll(m.get());
  auto arrived = [&] { return std::find(to.messages.begin(), to.messages.end(), text) != to.messages.end(); };
  for (int i = 0; i < 3 && !arrived(); ++i) s.step();
  return arrived();
}

// The hostile player's datagram: its id and a sequence near the receiver's next, then the
// input's bytes, sealed with the key it holds.
std::string hostile(const uint8_t* data, size_t n, uint32_t senderUID, const SessionKey& key, const Node& receiver) {
  Packet p(Packet::FLAG_NETWORK, -1);
  size_t at = 0;
  if (n > 0 && data[0] != 0xFF) {
    p.doRaw(senderUID);
    const int64_t wanted = int64_t(receiver.sequenceIn) + 1 + data[0] - 8;
    uint32_t sequence = static_cast<uint32_t>(std::max<int64_t>(1, wanted));
    p.doUInt(sequence);
  }
  if (n > 0) at = 1;
  if (n > at) p.doBytes(const_cast<uint8_t*>(data + at), static_cast<int32_t>(n - at));
  key.seal(p);
  return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Session>& s = session();
  // A hostile player may end its own session or put it out of step (it holds the key, so its
  // datagrams are its own): the next input starts on a fresh one.
  if (s->bHostile || !s->joined()) {
    s.reset();
    s = std::make_unique<Session>();
  }
  OxaNetwork& link = *engine().network;
  bool bHostile = false;
  std::map<uint64_t, size_t> fromStranger;  // bytes per stranger address, as ipv4 << 16 | port
  auto key = [](const NetAddress& a) { return uint64_t(a.getIPv4()) << 16 | uint64_t(a.getPort()); };
  for (size_t at = 0; at + 2 <= size;) {
    const uint8_t route = data[at];
    const size_t n = std::min<size_t>(data[at + 1] | (route & 0x0C) << 6, size - at - 2);
    const uint8_t* bytes = data + at + 2;
    at += 2 + n;
    nettest::RecordingHost& to = (route & 1) ? *s->client : *s->server;
    nettest::RecordingHost& peer = (route & 1) ? *s->server : *s->client;
    const int kind = (route >> 4) & 3;
    const int stranger = ((route >> 1) & 1) | ((route >> 5) & 6);
    const NetAddress peerAddress = peer.connection->address;
    if (kind == 3) {
      if (peer.nodes.empty() || to.nodes.empty()) continue;
      const std::string d = hostile(bytes, n, peer.hostUID, peer.nodes.front()->sealKey, *to.nodes.front());
      link.queueEmulated(static_cast<uint32_t>(d.size()), peerAddress, to.connection->address,
                         reinterpret_cast<const uint8_t*>(d.data()));
      bHostile = true;
      continue;
    }
    NetAddress from = peerAddress;
    if (kind == 0) from = NetAddress::of(0x0A000002, 4000 + stranger);
    if (kind == 1) from = NetAddress::of(peerAddress.getIPv4(), 4000 + stranger);
    if (kind != 2) fromStranger[key(from)] += n;
    link.queueEmulated(static_cast<uint32_t>(n), from, to.connection->address, bytes);
  }
  s->server->service();
  s->client->service();
  if (!bHostile) {
    // What went out to a stranger in answer is in the link now, queued at this moment.
    std::map<uint64_t, size_t> toStranger;
    for (const EmulatedPacket& e : link.getEmulatedQueue())
      if (e.timeQueued == link.now() && fromStranger.count(key(e.destination))) toStranger[key(e.destination)] += e.data.size();
    for (auto& [address, sent] : toStranger)
      if (sent > fromStranger[address]) std::abort();
    // Strangers cannot end the session, move it, join it, nor leave a host unable to read the
    // next datagram.
    const std::string serial = std::to_string(++s->serial);
    if (!s->joined()) std::abort();
    if (!carried(*s, *s->server, *s->client, "to client " + serial)) std::abort();
    if (!carried(*s, *s->client, *s->server, "to server " + serial)) std::abort();
  } else {
    s->step();
    s->bHostile = true;
  }
  // Keep what the hosts record from growing over a long run.
  s->client->messages.clear();
  s->server->messages.clear();
  return 0;
}
