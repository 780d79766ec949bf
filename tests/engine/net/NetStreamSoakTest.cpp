// Reliability at full scale: ten thousand messages of random sizes up to 64 KB cross a link
// that loses a quarter of its datagrams, doubles some and delays and reorders the rest, while
// keep-alives flow back the other way; every message of either kind arrives exactly once,
// byte for byte and in order. Then one peer falls silent and the other drops it once the
// time-out has passed, not before, and the same the other way round. Once on the emulated
// link with the server streaming, once on real sockets over 127.0.0.1 through a relay that
// misbehaves the same way with the client streaming. The test's clock drives everything;
// nothing waits on the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "LossyRelay.h"
#include "NetHarness.h"
#include "engine/core/TextUtils.h"

namespace {

using nettest::RecordingHost;

constexpr int MESSAGES = 10000;
constexpr int MAX_SIZE = 65536;
constexpr double STEP = 0.01;  // seconds of network time per step

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Message n of a seeded stream: its size is drawn uniformly from 1 to 65536 bytes and its
// bytes follow from the seed and n alone, so the receiver checks every message byte for byte
// without the sender keeping a copy. Empty messages are the keep-alives between them.
struct StreamSpec {
  uint32_t seed = 0;

  int size(int n) const { return 1 + static_cast<int>(mix(seed ^ mix(static_cast<uint32_t>(n))) % MAX_SIZE); }
  void fill(int n, std::vector<uint8_t>& out) const {
    out.resize(static_cast<size_t>(size(n)));
    uint64_t state = (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint64_t>(n);
    for (size_t i = 0; i < out.size(); i += 8) {
      // splitmix64: eight fresh bytes per round
      uint64_t z = (state += 0x9e3779b97f4a7c15ull);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      z ^= z >> 31;
      std::memcpy(out.data() + i, &z, std::min<size_t>(8, out.size() - i));
    }
  }
};

// A peer that sends a stream of `toSend` messages, a keep-alive in every step without one,
// and checks what its peer streams to it.
class StreamHost : public RecordingHost {
 public:
  StreamHost(OxaNetwork& net, bool bServer, const std::string& name, uint32_t outSeed, uint32_t inSeed)
      : RecordingHost(net, bServer, name) {
    out.seed = outSeed;
    in.seed = inSeed;
  }

  // Sends this step's message: the next one of the stream while the peer has acknowledged
  // enough of what went before (the protocol has no window of its own), else a keep-alive.
  void sendStep(size_t window) {
    if (nodes.empty()) return;
    Node* node = nodes.front().get();
    bool bPayload = bStreaming && sent < toSend && node->outQunacked.size() < window;
    if (bPayload) out.fill(sent, bytes);
    Packet message(Packet::FLAG_NETWORK, bPayload ? static_cast<int32_t>(bytes.size()) : 0);
    if (bPayload) {
      message.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
      ++sent;
    } else {
      ++emptiesSent;
    }
    sendMessage(&message, node);
    marks.push_back({node->sequenceOut, sent, emptiesSent});
  }

  void processMessage(Packet* message) override {
    if (message->size() == 0) {
      ++emptiesReceived;
      return;
    }
    if (received >= peer->sent) {
      fault(formatString("message %d was never sent", received));
      return;
    }
    in.fill(received, expected);
    if (message->size() != static_cast<int32_t>(expected.size()))
      fault(formatString("message %d has %d bytes, not %d", received, message->size(), static_cast<int>(expected.size())));
    else if (std::memcmp(message->data(), expected.data(), expected.size()) != 0)
      fault(formatString("message %d differs in its bytes", received));
    ++received;
  }

  // Once every datagram of the peer up to sequenceIn has been taken, every message that ended
  // there has been processed, each once and in order: what arrived must be exactly what the
  // peer had sent by then, keep-alives included.
  void checkAgainstPeer() {
    if (nodes.empty()) return;
    uint32_t in = nodes.front()->sequenceIn;
    auto after = std::upper_bound(peer->marks.begin(), peer->marks.end(), in,
                                  [](uint32_t s, const Mark& m) { return s < m.lastSequence; });
    Mark upTo = after == peer->marks.begin() ? Mark{} : *std::prev(after);
    if (received != upTo.sent || emptiesReceived != upTo.emptiesSent)
      fault(formatString("up to datagram %u: %d messages and %d keep-alives arrived, %d and %d were sent", in,
                         received, emptiesReceived, upTo.sent, upTo.emptiesSent));
  }

  bool streamDone() const { return received == peer->toSend; }

  StreamSpec out, in;
  StreamHost* peer = nullptr;
  int toSend = 0;
  bool bStreaming = false;
  int sent = 0, emptiesSent = 0;
  int received = 0, emptiesReceived = 0;
  std::vector<std::string> faults;

 private:
  // After each message sent: its last datagram's sequence and the counts so far.
  struct Mark {
    uint32_t lastSequence = 0;
    int sent = 0, emptiesSent = 0;
  };
  void fault(const std::string& what) {
    if (faults.size() < 10) faults.push_back(what);
  }
  std::vector<Mark> marks;
  std::vector<uint8_t> bytes, expected;
};

// One server and one client joined by a bad link: the emulated one, or real sockets with the
// relay between them. `pump` runs between the hosts' sending and their reception.
struct SoakLink {
  std::unique_ptr<nettest::NetEngine> engine;
  std::unique_ptr<StreamHost> server, client;
  NetAddress connectTo;
  std::function<void()> pump = [] {};
};

void attach(StreamHost& host, OxaNetwork& net) {
  host.attachConnection(new NetConnection(net, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
}

void makeHosts(SoakLink& s) {
  OxaNetwork& net = *s.engine->network;
  s.server = std::make_unique<StreamHost>(net, true, "Server", 0x5e5e0001u, 0xc1c10002u);
  s.client = std::make_unique<StreamHost>(net, false, "Pilot", 0xc1c10002u, 0x5e5e0001u);
  s.server->peer = s.client.get();
  s.client->peer = s.server.get();
  s.server->hostUID = 0x11223344;
  attach(*s.server, net);
  attach(*s.client, net);
}

// Connects, runs the streams to the end and checks them. The window is in datagrams.
void runStreams(SoakLink& s, size_t window, int maxSteps) {
  nettest::NetEngine& e = *s.engine;
  StreamHost& server = *s.server;
  StreamHost& client = *s.client;
  double nextConnect = 0.0;
  int step = 0;
  for (; step < maxSteps && !(server.streamDone() && client.streamDone()); ++step) {
    // A client without its server asks again every second, as the client role does.
    if (client.nodes.empty() && e.clock.now() >= nextConnect) {
      client.sendConnect(s.connectTo);
      nextConnect = e.clock.now() + 1.0;
    }
    bool bConnected = server.nodes.size() == 1 && client.nodes.size() == 1;
    server.bStreaming = client.bStreaming = bConnected;
    server.sendStep(window);
    client.sendStep(window);
    s.pump();
    server.service();
    client.service();
    server.checkAgainstPeer();
    client.checkAgainstPeer();
    e.clock.advance(STEP);
  }
  EXPECT_EQ(e.countInLog("WARNING"), 0) << "a well-formed datagram was refused";
  EXPECT_LT(step, maxSteps) << "the streams did not finish: " << server.received << " and " << client.received
                            << " messages arrived";
  for (StreamHost* h : {&server, &client}) {
    EXPECT_EQ(h->sent, h->toSend);
    EXPECT_EQ(h->received, h->peer->toSend);
    EXPECT_TRUE(h->faults.empty()) << h->faults.front();
    EXPECT_TRUE(h->disconnects.empty()) << "a peer timed out under load";
    EXPECT_EQ(h->nodes.size(), 1u);
  }
}

// Runs `host` alone, sending its keep-alives, until it drops its only peer; that must happen at
// its first service more than the time-out after the last advance of the peer's sequenceIn.
void expectTimeOut(SoakLink& s, StreamHost& host, const std::string& peerName) {
  nettest::NetEngine& e = *s.engine;
  ASSERT_EQ(host.nodes.size(), 1u);
  host.bStreaming = false;
  double lastAdvance = 0.0;
  double previousService = -1.0;  // kept the peer
  double removedAt = -1.0;
  for (int step = 0; step < 2000 && removedAt < 0; ++step) {
    host.sendStep(0);
    s.pump();
    lastAdvance = host.nodes.front()->lastReceiveTime;
    host.service();
    if (host.nodes.empty()) removedAt = e.clock.now();
    else previousService = e.clock.now();
    e.clock.advance(STEP);
  }
  ASSERT_GE(removedAt, 0.0) << peerName << " was never dropped";
  EXPECT_GT(removedAt, lastAdvance + host.timeout);
  // The service before kept it: it was not yet silent for longer than the time-out then.
  if (previousService >= 0.0) {
    EXPECT_GE(lastAdvance + host.timeout, previousService);
  }
  EXPECT_EQ(host.disconnects, std::vector<std::string>{peerName});
}

// The client falls silent (it neither sends nor receives) and the server, still sending, drops
// it. The server, having no peer any more, then sends nothing and ignores the client, which
// comes back and drops the server in turn. Neither time-out is announced to the other side.
void silenceTheClient(SoakLink& s) {
  expectTimeOut(s, *s.server, "Pilot");
  expectTimeOut(s, *s.client, "ServerPlayer");
  EXPECT_EQ(s.engine->countInLog("New DISCONNECT notify"), 0) << "a time-out is not announced";
}

LinkConditions badLink() {
  LinkConditions bad;
  bad.latency = 0.02;
  bad.jitter = 0.05;  // up to five steps: datagrams overtake each other all the time
  bad.lossPercent = 25;
  bad.duplicatePercent = 10;
  return bad;
}

constexpr size_t WINDOW = 1024;
constexpr int MAX_STEPS = 400000;

}  // namespace

TEST(NetStreamSoak, TenThousandLargeMessagesOnABadEmulatedLink) {
  SoakLink s;
  s.engine = std::make_unique<nettest::NetEngine>(true);
  s.engine->network->setLinkConditions(badLink(), 2026);
  makeHosts(s);
  s.server->toSend = MESSAGES;
  s.connectTo = s.server->connection->address;
  runStreams(s, WINDOW, MAX_STEPS);
  OxaNetwork& net = *s.engine->network;
  // The link did misbehave as much as it was told to.
  EXPECT_GT(net.linkDropped, 200000u);
  EXPECT_GT(net.linkDuplicated, 60000u);
  EXPECT_GT(s.client->connection->totalStats.outOfOrder, 100000u);
  silenceTheClient(s);
}

TEST(NetStreamSoak, TenThousandLargeMessagesOnRealSocketsThroughABadRelay) {
  SoakLink s;
  s.engine = std::make_unique<nettest::NetEngine>(false);
  makeHosts(s);
  s.client->toSend = MESSAGES;
  auto relay = std::make_shared<nettest::LossyRelay>(*s.engine->network, badLink(), 2027);
  ASSERT_TRUE(relay->isOpen());
  ASSERT_TRUE(s.server->connection->isOpen() && !s.server->connection->bEmulated);
  ASSERT_TRUE(s.client->connection->isOpen());
  relay->setServer(s.server->connection->address);
  s.connectTo = relay->addressForClient();
  s.pump = [relay] { relay->pump(); };
  runStreams(s, WINDOW, MAX_STEPS);
  EXPECT_GT(relay->dropped, 200000u);
  EXPECT_GT(relay->duplicated, 60000u);
  EXPECT_GT(s.server->connection->totalStats.outOfOrder, 100000u);
  ASSERT_EQ(s.server->nodes.size(), 1u);
  EXPECT_TRUE(s.server->nodes.front()->address.sameIPv4AndPort(relay->addressForServer()));
  silenceTheClient(s);
}
