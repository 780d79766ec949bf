// libFuzzer target: datagrams from outside, arriving through the connections' receive path
// (the emulated link) at a listening server and its connected client. Every input meets the
// same session: a fresh link and clock, the same ids, and the secrets (the server's cookie key,
// the client's nonce, both key pairs) drawn from the start of the run's seed (RunSeed.h), so an
// input that failed replays alone under the same -seed. An input is a run of datagrams, each a
// route byte, a length byte and that many bytes. The route byte:
//   bit 0      to the client (else to the server)
//   bits 2-3   the length's high bits
//   bits 4-5   who sends it: 0 a stranger on another machine, 1 a stranger on the peer's own
//              machine (another port), 2 anyone, with the peer's exact address and port as its
//              forged source, 3 the peer itself, a hostile player who holds the connection's key
//   bits 1, 6  which stranger (the port)
//   bit 7      the stranger is blind: it sends from an address where it does not receive.
//              Any other stranger receives at its address, as a computer on a network does,
//              and answers the CHALLENGE its datagram draws: the datagram goes once more with
//              the nonce and cookie of the CHALLENGE that came back to its address in the 16
//              bytes before its last 32 (where a CONNECT carries them)
// A hostile player's bytes are sealed with its key before they go: a first byte of 0xFF sends
// the rest as it stands; any other first byte f writes the peer's id and the sequence
// (the receiver's next one, plus f, less 8) before the rest, so the datagram reaches the
// chunk reader instead of being a late copy.
//
// Nothing may crash, hang or leak. After a run without the hostile player the session must be
// whole: the pair still joined to each other, and a message carried each way. A stranger whose
// CONNECT brought the cookie made for its own address and nonce has proved it receives there,
// and may join as any computer may; every other client the server holds must be such a one,
// never a forger who did not have its cookie. No other stranger's address may be sent more
// bytes than it sent (so nobody can be flooded through us).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RunSeed.h"
#include "engine/core/GameRandom.h"
#include "engine/net/ConnectCookie.h"
#include "engine/net/NetHarness.h"

namespace {

// The engine lives for the whole run; each input gets a fresh link and clock on it.
nettest::NetEngine& engine() {
  static auto* e = [] {
    auto* made = new nettest::NetEngine();
    made->engine->pLogger = nullptr;  // every refusal would be a line: a long run fills the disk
    return made;
  }();
  return *e;
}

// The link and the clock as the engine was made with them: no datagram, port or second of the
// input before is left.
void freshLink() {
  nettest::NetEngine& e = engine();
  static const double start = e.clock.now();
  e.network.reset();
  e.clock.set(start);
  e.network = std::make_unique<OxaNetwork>(e.clock, true);
  e.engine->pOxaNetwork = e.network.get();
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "NetDatagramFuzzer: %s\n", what);
  std::abort();
}

class Session {
 public:
  explicit Session(SecretSource::Seeded& secrets) {
    // The same ids every time: the dictionary and the seeds name them.
    seedGameRandom(12345);
    // The server's cookie key is the first secret its host draws: a copy drawn from the same
    // start tells the cookies the server made from those it did not.
    serverCookies = std::make_unique<ConnectCookie>();
    secrets.restart();
    server = addHost(true, "Server");
    server->hostUID = 0x11223344;
    client = addHost(false, "Pilot");
    client->sendConnect(server->connection->address);
    for (int i = 0; i < 10 && !pairJoined(); ++i) step();
    if (!pairJoined() || server->nodes.size() != 1) fail("the session did not start");
    if (!proved(*server->nodes.front())) fail("the copy of the server's cookie key is not the server's");
  }
  // The pair as it joined: the client's one node is the server, and the server's node for the
  // client's address is the one the client is known by.
  bool pairJoined() const {
    if (client->nodes.size() != 1) return false;
    const Node& toServer = *client->nodes.front();
    const Node* toClient = server->findNodeByAddress(client->connection->address);
    return toServer.address.sameIPv4AndPort(server->connection->address) && toServer.UID == server->hostUID &&
           toClient && toClient->UID == client->hostUID;
  }
  // Its CONNECT brought the cookie the server makes for its address and nonce.
  bool proved(const Node& n) const { return madeByServer(n.handshake.cookie, n.address, n.handshake.clientNonce); }
  // A CONNECT from there that brings the cookie the server makes for its source and nonce.
  bool bringsItsCookie(const uint8_t* bytes, size_t n, const NetAddress& from) const {
    Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(n));
    std::vector<uint8_t> copy(bytes, bytes + n);
    if (n > 0) p.doBytes(copy.data(), static_cast<int32_t>(n));
    p.rewindToRead();
    uint32_t marker = 0, code = 0;
    std::string ident, name;
    double version = 0.0;
    uint64_t nonce = 0, cookie = 0;
    p.doRaw(marker);
    p.doRaw(code);
    p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
    p.doDoubleAsFloat(version);
    p.doUString(name, NetHost::PLAYER_NAME_LIMIT);
    p.doRaw(nonce);
    p.doRaw(cookie);
    return p.ok() && marker == NetHost::SPECIAL_MARKER && code == NetHost::CONNECT && madeByServer(cookie, from, nonce);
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

 private:
  nettest::RecordingHost* addHost(bool bServer, const std::string& name) {
    OxaNetwork& link = *engine().network;
    hosts.push_back(std::make_unique<nettest::RecordingHost>(link, bServer, name));
    hosts.back()->attachConnection(new NetConnection(link, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    return hosts.back().get();
  }

  bool madeByServer(uint64_t cookie, const NetAddress& from, uint64_t nonce) const {
    return serverCookies->check(cookie, from, nonce, engine().network->now());
  }

  std::unique_ptr<ConnectCookie> serverCookies;
};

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

// The nonce and cookie of the last CHALLENGE that `by` sent to `to`, as the link holds it.
constexpr size_t NONCE_AND_COOKIE = 16;
bool lastChallenge(const OxaNetwork& link, const NetAddress& by, const NetAddress& to, uint8_t* nonceAndCookie) {
  const uint8_t head[8] = {0xFB, 0xFC, 0xFD, 0xFE, NetHost::CHALLENGE, 0, 0, 0};
  const EmulatedPacket* last = nullptr;
  for (const EmulatedPacket& e : link.getEmulatedQueue())
    if (e.source.sameIPv4AndPort(by) && e.destination.sameIPv4AndPort(to) &&
        e.data.size() == size_t(NetHost::CHALLENGE_SIZE) && std::memcmp(e.data.data(), head, sizeof head) == 0)
      last = &e;
  if (!last) return false;
  std::copy(last->data.begin() + sizeof head, last->data.end(), nonceAndCookie);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SecretSource::Seeded& secrets = fuzzsupport::secretsFromStart();
  freshLink();
  Session s(secrets);
  OxaNetwork& link = *engine().network;
  bool bHostile = false;
  std::map<uint64_t, size_t> fromStranger;  // bytes per stranger address, as ipv4 << 16 | port
  std::set<uint64_t> proven;                 // stranger addresses that brought their cookie
  auto key = [](const NetAddress& a) { return uint64_t(a.getIPv4()) << 16 | uint64_t(a.getPort()); };
  auto send = [&](const NetAddress& from, nettest::RecordingHost& to, const uint8_t* bytes, size_t n) {
    if (to.bServer && s.bringsItsCookie(bytes, n, from)) proven.insert(key(from));
    link.queueEmulated(static_cast<uint32_t>(n), from, to.connection->address, bytes);
  };
  for (size_t at = 0; at + 2 <= size;) {
    const uint8_t route = data[at];
    const size_t n = std::min<size_t>(data[at + 1] | (route & 0x0C) << 6, size - at - 2);
    const uint8_t* bytes = data + at + 2;
    at += 2 + n;
    nettest::RecordingHost& to = (route & 1) ? *s.client : *s.server;
    nettest::RecordingHost& peer = (route & 1) ? *s.server : *s.client;
    const int kind = (route >> 4) & 3;
    const int stranger = ((route >> 1) & 1) | ((route >> 5) & 2);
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
    send(from, to, bytes, n);
    if ((route & 0x80) || kind == 2 || n < NONCE_AND_COOKIE + NetHost::PUBLIC_VALUE_SIZE) continue;
    to.service();
    std::vector<uint8_t> answer(bytes, bytes + n);
    if (!lastChallenge(link, to.connection->address, from, answer.data() + n - NONCE_AND_COOKIE - NetHost::PUBLIC_VALUE_SIZE))
      continue;
    fromStranger[key(from)] += n;
    send(from, to, answer.data(), n);
  }
  s.server->service();
  s.client->service();
  if (bHostile) {
    // A hostile player may end its own session or put it out of step: it holds the key, so
    // its datagrams are its own. The run goes on without a verdict.
    s.step();
    return 0;
  }
  // What went out to a stranger in answer is in the link now, queued at this moment. One that
  // proved it receives there is answered as a client.
  std::map<uint64_t, size_t> toStranger;
  for (const EmulatedPacket& e : link.getEmulatedQueue())
    if (e.timeQueued == link.now() && fromStranger.count(key(e.destination)) && !proven.count(key(e.destination)))
      toStranger[key(e.destination)] += e.data.size();
  for (auto& [address, sent] : toStranger)
    if (sent > fromStranger[address]) fail("a stranger's address was sent more than it sent");
  // Strangers cannot end the session, move it, nor leave a host unable to read the next
  // datagram; one joins only from its own address, with its own cookie.
  if (!s.pairJoined()) fail("the pair is no longer joined");
  for (const auto& node : s.server->nodes) {
    if (node->address.sameIPv4AndPort(s.client->connection->address)) continue;
    if (!fromStranger.count(key(node->address))) fail("a client joined from an address nobody sent from");
    if (!s.proved(*node)) fail("a stranger joined without the cookie of its address");
  }
  if (!carried(s, *s.server, *s.client, "to client")) fail("a message to the client was lost");
  if (!carried(s, *s.client, *s.server, "to server")) fail("a message to the server was lost");
  return 0;
}
