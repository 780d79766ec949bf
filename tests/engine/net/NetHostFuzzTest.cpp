// Hostile input: random, truncated, mutated and spoofed datagrams fed to a listening server and
// to a connecting client. Nothing may crash, hang or leak (the suite runs under ASan), every bad
// datagram is dropped, the warnings stay rate-limited, and a real session carries on unharmed.
#include <gtest/gtest.h>

#include "NetHarness.h"

namespace {

using Bytes = std::string;

class DatagramFuzz {
 public:
  explicit DatagramFuzz(uint32_t seed) : r(seed) {}

  Bytes randomBytes(int maxLength) {
    Bytes b(r.next() % static_cast<uint32_t>(maxLength + 1), '\0');
    for (char& c : b) c = static_cast<char>(r.next());
    return b;
  }
  // One of: pure noise; a marker with any code and noise; a valid datagram cut short, with
  // flipped bits, or with noise appended.
  Bytes next(const std::vector<Bytes>& valid) {
    switch (r.next() % 5) {
      case 0: return randomBytes(64);
      case 1: {
        Bytes b("\xFB\xFC\xFD\xFE", 4);
        b.push_back(static_cast<char>(r.next() % 6));
        b.append(3, '\0');
        return b + randomBytes(48);
      }
      case 2: {
        const Bytes& v = valid[r.next() % valid.size()];
        return v.substr(0, r.next() % (v.size() + 1));
      }
      case 3: {
        Bytes v = valid[r.next() % valid.size()];
        for (int flips = 1 + static_cast<int>(r.next() % 3); flips > 0 && !v.empty(); --flips)
          v[r.next() % v.size()] ^= static_cast<char>(1u << (r.next() % 8));
        return v;
      }
      default: return valid[r.next() % valid.size()] + randomBytes(16);
    }
  }

  Lcg16Random r;
};

// Real datagrams of every kind, as one host writes them to another (a client to its server,
// with the keys of the handshake of the given nonce and cookie).
std::vector<Bytes> sampleDatagrams(nettest::NetEngine& engine, uint32_t hostUID, uint64_t nonce = 1,
                                   uint64_t cookie = 2) {
  nettest::RecordingHost writer(*engine.network, false);
  writer.hostUID = hostUID;
  writer.attachConnection(new NetConnection(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
  NetConnection sink(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0));
  writer.nodes.push_back(std::make_unique<Node>(writer));
  Node* node = writer.nodes.back().get();
  node->address = sink.address;
  nettest::keyNode(node, false, nonce, cookie);
  Lcg16Random r(5);
  for (int i = 0; i < 12; ++i) {
    std::string text(r.next() % 1500, 'q');
    auto m = nettest::messageOf(text);
    writer.sendMessage(m.get(), node);
  }
  writer.sendConnect(sink.address);
  writer.sendChallenge(sink.address, writer.connectNonce, 0x1122334455667788);
  writer.challenger = sink.address;
  writer.challengeCookie = 0x1122334455667788;
  writer.sendConnect(sink.address);
  writer.sendAccept(node);
  writer.sendReject(sink.address, "Incompatible game.");
  writer.sendDisconnect(node);
  std::vector<Bytes> out;
  while (Packet* p = sink.receive()) out.emplace_back(reinterpret_cast<const char*>(p->data()), p->size());
  writer.nodes.clear();  // no DISCONNECT into the queue on the way out
  return out;
}

// Through the receive path, as the network delivers a datagram: onto the emulated link, then
// the host's own service reads it from its connection into the packet it reuses.
void feed(NetHost& host, const Bytes& bytes, const NetAddress& from) {
  host.connection->getNetwork().queueEmulated(static_cast<uint32_t>(bytes.size()), from, host.connection->address,
                                              reinterpret_cast<const uint8_t*>(bytes.data()));
  host.service();
}

}  // namespace

TEST(NetHostFuzz, StrangersCannotHurtASession) {
  nettest::Harness h;
  nettest::RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  ASSERT_EQ(client->nodes.size(), 1u);
  std::vector<Bytes> valid = sampleDatagrams(h.engine, 0x0BADF00D);
  ASSERT_GT(valid.size(), 15u);
  // The strangers write from an address that is no peer's, so no datagram of theirs may reach
  // a peer's stream; they still get through every check before that.
  NetAddress stranger = NetAddress::of(0x0A000002, 4000);
  DatagramFuzz fuzz(2024);
  for (int i = 0; i < 20000; ++i) {
    feed(*h.server, fuzz.next(valid), stranger);
    feed(*client, fuzz.next(valid), stranger);
    if (i % 1000 == 0) h.step();
  }
  EXPECT_GT(h.server->droppedDatagrams() + client->droppedDatagrams(), 1000u);
  // Even a well-formed CONNECT among the noise joins nobody: the stranger never sees the
  // cookie its CHALLENGE carries. The real client stays.
  EXPECT_EQ(h.server->nodes.size(), 1u);
  EXPECT_NE(h.server->findNodeByAddress(client->connection->address), nullptr);
  EXPECT_EQ(client->nodes.size(), 1u);
  EXPECT_TRUE(client->failures.empty());  // no stranger's REJECT was taken
  // A flood is summarised, not logged line by line.
  EXPECT_LT(h.engine.countInLog("(): dropped a datagram"), 20 * NetHost::WARNINGS_PER_SECOND * 2);
  EXPECT_GT(h.engine.countInLog("more lines about incoming datagrams were left out"), 0);
  // The session still carries a message whole, each way.
  std::string text(3000, 'z');
  auto m = nettest::messageOf(text);
  h.server->sendToAll(m.get());
  h.steps(3);
  EXPECT_EQ(std::count(client->messages.begin(), client->messages.end(), text), 1);
  auto back = nettest::messageOf("back");
  client->sendToAll(back.get());
  h.steps(3);
  EXPECT_EQ(std::count(h.server->messages.begin(), h.server->messages.end(), "back"), 1);
}

TEST(NetHostFuzz, ADatagramAfterABadOneIsStillServed) {
  // Each bad datagram fails the read of the packet its host reuses for every datagram; the
  // next one, the peer's own, must be read afresh.
  nettest::Harness h;
  nettest::RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  ASSERT_EQ(client->nodes.size(), 1u);
  const Bytes marker("\xFB\xFC\xFD\xFE", 4);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"too short", Bytes("\xFB\xFC", 2)},
      {"a CONNECT cut short", marker + Bytes("\0\0\0\0", 4)},
      {"a REJECT cut short", marker + Bytes("\x02\0\0\0", 4)},
      {"an ACCEPT cut short", marker + Bytes("\x01\0\0\0", 4)},
      {"an unknown code", marker + Bytes("\x09\0\0\0", 4)},
  };
  const NetAddress stranger = NetAddress::of(0x0A000002, 4000);
  int serial = 0;
  for (const auto& c : cases) {
    feed(*h.server, c.bytes, stranger);
    feed(*client, c.bytes, stranger);
    const std::string down = "down " + std::to_string(++serial), up = "up " + std::to_string(serial);
    auto m = nettest::messageOf(down);
    h.server->sendToAll(m.get());
    auto n = nettest::messageOf(up);
    client->sendToAll(n.get());
    h.steps(2);
    EXPECT_EQ(std::count(client->messages.begin(), client->messages.end(), down), 1) << c.name;
    EXPECT_EQ(std::count(h.server->messages.begin(), h.server->messages.end(), up), 1) << c.name;
  }
}

// Datagrams that claim to come from a connected peer: mutated copies of the peer's own (noise,
// cut short, flipped bits) from the peer's exact address. Without the peer's key none of them
// is the peer's, so none may reach its stream. A hostile player has the key, though: the same
// mutations sealed with it go deep into the chunk reader, and may only be refused.
TEST(NetHostFuzz, SpoofedPeerDatagramsNeverCrash) {
  nettest::Harness h;
  const uint32_t peerUID = 0x0BADF00D;
  const uint64_t nonce = 77, cookie = 88;
  std::vector<Bytes> valid = sampleDatagrams(h.engine, peerUID, nonce, cookie);
  NetAddress peer = NetAddress::of(NetAddress::LOCALHOST, 777);
  nettest::RecordingHost* server = h.server;
  // The peer of the spoofed pass shook hands apart from the samples' writer: even a sample
  // replayed unchanged is another connection's.
  auto keepPeer = [&](bool bSealed) -> Node* {
    if (Node* n = server->findNode(peerUID)) return n;
    server->nodes.push_back(std::make_unique<Node>(*server));
    Node* n = server->nodes.back().get();
    n->UID = peerUID;
    n->address = peer;
    nettest::keyNode(n, true, bSealed ? nonce : nonce + 1, cookie);
    return n;
  };
  SessionKey sealing, unused;
  nettest::handshakeKeys(nonce, cookie, &sealing, &unused);
  for (bool bSealed : {false, true}) {
    SCOPED_TRACE(bSealed ? "sealed with the peer's key" : "spoofed");
    DatagramFuzz fuzz(bSealed ? 1u : 2u);
    server->nodes.clear();
    const size_t messagesBefore = server->messages.size();
    for (int i = 0; i < 20000; ++i) {
      Node* n = keepPeer(bSealed);
      const uint32_t sequenceBefore = n->sequenceIn;
      Bytes b = fuzz.next(valid);
      if (bSealed && b.size() > 4 && b.compare(0, 4, "\xFB\xFC\xFD\xFE") != 0) {
        // The mutation is the peer's own doing: its tag fits what it sent.
        b.resize(b.size() > SessionKey::TAG_SIZE ? b.size() - SessionKey::TAG_SIZE : 0);
        uint8_t tag[SessionKey::TAG_SIZE];
        sealing.tagOf(reinterpret_cast<const uint8_t*>(b.data()), b.size(), tag);
        b.append(reinterpret_cast<const char*>(tag), sizeof tag);
      }
      feed(*server, b, peer);
      if (!bSealed && server->findNode(peerUID)) {
        ASSERT_EQ(server->findNode(peerUID)->sequenceIn, sequenceBefore);
      }
      if (i % 500 == 0) {
        server->service();
        h.engine.clock.advance(0.05);
      }
    }
    server->service();
    if (bSealed) {
      EXPECT_GT(server->messages.size(), messagesBefore) << "some mutated chunks were still well-formed";
    } else {
      EXPECT_EQ(server->messages.size(), messagesBefore);
    }
  }
  EXPECT_GT(server->droppedDatagrams(), 100u);
  EXPECT_GT(h.engine.countInLog("is not sealed with the peer's key"), 0);
}

// Garbage through the host's own connection, on both links: the connection reuses one packet
// for every datagram, so one refused datagram must not spoil the ones behind it.
TEST(NetHostFuzz, GarbageDatagramsThroughTheConnectionLeaveSessionsUp) {
  for (bool bEmulated : {true, false}) {
    SCOPED_TRACE(bEmulated ? "emulated link" : "UDP on loopback");
    nettest::Harness h(bEmulated);
    nettest::RecordingHost* pilot = h.addClient("Pilot");
    nettest::RecordingHost* stranger = h.addHost(false, "Stranger");
    for (int i = 0; i < 20 && pilot->nodes.empty(); ++i) {
      h.settle();
      h.step();
    }
    ASSERT_EQ(pilot->nodes.size(), 1u);
    for (auto& host : h.hosts) ASSERT_EQ(host->connection->bEmulated, bEmulated);

    // Handshakes cut off after their code: each fails the read of the side it is meant for.
    const Bytes connectWithoutFields("\xFB\xFC\xFD\xFE\x00\x00\x00\x00", 8);
    const Bytes acceptWithoutFields("\xFB\xFC\xFD\xFE\x01\x00\x00\x00", 8);
    DatagramFuzz noise(99);
    const NetAddress server = h.server->connection->address;
    nettest::RecordingHost* late = nullptr;
    // Past the five-second silence limit, with garbage in every step.
    for (int i = 0; i < 160; ++i) {
      stranger->sendBytes(connectWithoutFields, server);
      stranger->sendBytes(noise.randomBytes(40), server);
      stranger->sendBytes(acceptWithoutFields, pilot->connection->address);
      if (i == 100) late = h.addClient("Late");
      h.settle();
      h.step();
    }
    EXPECT_GT(h.server->droppedDatagrams(), 100u);
    EXPECT_TRUE(pilot->disconnects.empty());
    EXPECT_TRUE(h.server->disconnects.empty());
    EXPECT_EQ(pilot->nodes.size(), 1u);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->nodes.size(), 1u) << "a new peer connects during the flood";
    EXPECT_EQ(h.server->nodes.size(), 2u);

    auto m = nettest::messageOf("still here");
    h.server->sendToAll(m.get());
    for (int i = 0; i < 5; ++i) {
      h.settle();
      h.step();
    }
    EXPECT_EQ(std::count(pilot->messages.begin(), pilot->messages.end(), "still here"), 1);
    EXPECT_EQ(std::count(late->messages.begin(), late->messages.end(), "still here"), 1);
  }
}
