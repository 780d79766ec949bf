/*
 * Drives NetConnection over both of its transports, the network's shared in-memory queue and real
 * loopback sockets, and checks delivery, traffic statistics and simulated loss and lag. Tests with
 * simulation step the engine's clock by hand, so delays pass without waiting; the real-socket test
 * polls in wall time instead. Datagrams are told apart by their length, which lets a test see
 * order and loss without any header of its own.
 */
#include "engine/net/NetConnection.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "engine/core/GameRandom.h"
#include "engine/net/LinkConditions.h"
#include "engine/net/Packet.h"

namespace {

NetAddress loopback(int port) { return NetAddress::of(NetAddress::LOCALHOST, port); }

// Sends n bytes counting up from 0 and wrapping after 255, so the last byte of a 100-byte datagram
// is 99.
void sendBytes(NetConnection& c, int n, const NetAddress& to) {
  Packet p(Packet::FLAG_NETWORK, n);
  for (int i = 0; i < n; ++i) {
    uint8_t b = static_cast<uint8_t>(i);
    p.doRaw(b);
  }
  c.sendRaw(&p, to);
}

// A real socket may deliver a little after the send returns, so this polls for about 400 ms (200
// tries, 2 ms apart) before giving up with null.
Packet* receiveWithin(NetConnection& c) {
  for (int i = 0; i < 200; ++i) {
    if (Packet* p = c.receive()) return p;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return nullptr;
}

}  // namespace

// Under emulation the requested port is ignored: asking for 23016 gives port 1, asking for 0 gives
// port 2, by order of construction.
TEST(NetConnection, EmulatedConnectionsTakeSuccessivePorts) {
  nettest::NetEngine engine;
  NetConnection a(*engine.network, loopback(23016));
  NetConnection b(*engine.network, loopback(0));
  EXPECT_TRUE(a.bEmulated);
  EXPECT_EQ(a.address.toString(), "127.0.0.1:1");
  EXPECT_EQ(b.address.toString(), "127.0.0.1:2");
  EXPECT_EQ(engine.network->nextEmulatedPort, 3);
  EXPECT_EQ(engine.countInLog("NetConnection::NetConnection(): Creating emulated localhost connection: 127.0.0.1:1."), 1);

  sendBytes(a, 100, b.address);
  Packet* p = b.receive();
  // With nothing simulated, receive hands out the connection's own inbound packet, which the
  // caller must not delete.
  ASSERT_EQ(p, b.getInPacket());
  EXPECT_EQ(p->size(), 100);
  EXPECT_EQ(p->data()[99], 99);
  EXPECT_TRUE(p->address.sameIPv4AndPort(a.address));
  // The statistics count 28 bytes beyond the 100 of payload, as much as an IPv4 header (20) and a
  // UDP header (8) take.
  EXPECT_EQ(a.currentStatsBucket()->bytesOut, 128u);
  EXPECT_EQ(b.currentStatsBucket()->bytesIn, 128u);
  EXPECT_EQ(b.currentStatsBucket()->packetsIn, 1u);
  EXPECT_EQ(b.receive(), nullptr);
  EXPECT_EQ(b.currentStatsBucket()->packetsLost, 0u);
  EXPECT_TRUE(b.inQsimulated.empty());
}

// Both connections share one queue, which holds a datagram each way when b goes. Its destructor
// removes what was waiting for port 2, and the datagram it had sent to a stays deliverable.
TEST(NetConnection, DestroyingAnEmulatedConnectionFlushesItsQueue) {
  nettest::NetEngine engine;
  NetConnection a(*engine.network, loopback(0));
  {
    NetConnection b(*engine.network, loopback(0));
    sendBytes(a, 10, b.address);
    sendBytes(b, 10, a.address);
  }
  EXPECT_EQ(engine.network->getEmulatedQueue().size(), 1u);
  EXPECT_EQ(engine.countInLog("Flushed packets for 127.0.0.1:2, queue length is now 1."), 1);
}

TEST(NetConnection, RealSocketOnLoopback) {
  nettest::NetEngine engine(false);
  NetConnection a(*engine.network, loopback(0));
  NetConnection b(*engine.network, loopback(0));
  ASSERT_TRUE(a.isOpen());
  EXPECT_FALSE(a.bEmulated);
  // Port 0 lets the system choose; the address must then show the port really bound, or b could
  // not be reached through it.
  EXPECT_NE(a.address.getPort(), 0);
  EXPECT_EQ(b.receive(), nullptr);  // nothing waiting, and no line about it
  EXPECT_EQ(engine.countInLog("recvfrom"), 0);
  sendBytes(a, 300, b.address);
  Packet* p = receiveWithin(b);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->size(), 300);
  EXPECT_TRUE(p->address.sameIPv4AndPort(a.address));
  EXPECT_EQ(engine.countInLog("Bound to address: " + a.address.toString() + "."), 1);
}

TEST(NetConnection, TakenPortIsReportedNotFatal) {
  nettest::NetEngine engine(false);
  NetConnection a(*engine.network, loopback(0));
  ASSERT_TRUE(a.isOpen());
  // Asks for the very port a holds. The constructor still completes, and the failure is told
  // through isOpen, failureText and the log.
  NetConnection b(*engine.network, a.address);
  EXPECT_FALSE(b.isOpen());
  EXPECT_NE(b.failureText().find("WSAEADDRINUSE"), std::string::npos);
  EXPECT_EQ(engine.countInLog("WARNING: NetConnection::NetConnection(): could not open a connection on " + a.address.toString()), 1);
  sendBytes(b, 4, a.address);  // harmless on a failed connection
  EXPECT_EQ(b.receive(), nullptr);
}

namespace {

// The sizes a connection with simulated loss and lag receives of 100 datagrams sent 10 ms
// apart, with the network's link generator seeded so; lost ones are counted.
std::vector<int> receivedUnderSimulation(uint32_t linkSeed, uint32_t* lost) {
  // A new engine for each call starts clock, ports and queue afresh, so two runs differ by nothing
  // but the seed.
  nettest::NetEngine engine;
  engine.network->setLinkConditions(LinkConditions{}, linkSeed);
  NetConnection a(*engine.network, loopback(0));
  NetConnection b(*engine.network, loopback(0));
  b.simulatedLoss = 0.3;
  // Each datagram is held 0.05 s plus a random part of up to 0.1 s. As sends are 0.01 s apart, a
  // later one can overtake several earlier ones.
  b.simulatedLag = 0.05;
  b.simulatedLagRandom = 0.1;
  std::vector<int> order;
  for (int i = 0; i < 100; ++i) {
    sendBytes(a, 1 + i, b.address);
    // Packets delivered after a simulated lag belong to the caller, so the loop deletes each once
    // its size is noted.
    for (Packet* p; (p = b.receive()) != nullptr; delete p) order.push_back(p->size());
    engine.clock.advance(0.01);
  }
  // 0.2 s outlasts the longest hold, 0.05 + 0.1 = 0.15 s, so the last loop empties the connection
  // and every datagram is either received or counted lost.
  engine.clock.advance(0.2);
  for (Packet* p; (p = b.receive()) != nullptr; delete p) order.push_back(p->size());
  *lost = 0;
  // The run covers 1.2 s and a bucket one second, so the losses are spread over more than one
  // bucket.
  for (auto& bucket : b.getBuckets()) *lost += bucket.packetsLost;
  return order;
}

}  // namespace

TEST(NetConnection, SimulatedLossAndLagAreSeededAndReorder) {
  uint32_t lost = 0;
  std::vector<int> order = receivedUnderSimulation(77, &lost);
  EXPECT_EQ(order.size() + lost, 100u);
  // A loss of 0.3 makes about 30 of 100; the bounds leave 15 either way, and the fixed seed keeps
  // the count from varying between runs.
  EXPECT_GT(lost, 15u);
  EXPECT_LT(lost, 45u);
  bool reordered = false;
  // Sizes grow in sending order, so a smaller one right after a larger one was overtaken on the
  // way.
  for (size_t i = 1; i < order.size(); ++i) reordered |= order[i] < order[i - 1];
  EXPECT_TRUE(reordered);
  // The link's seed alone decides: the same seed the same run, another seed another.
  uint32_t lostAgain = 0;
  EXPECT_EQ(receivedUnderSimulation(77, &lostAgain), order);
  EXPECT_EQ(lostAgain, lost);
  uint32_t lostOther = 0;
  EXPECT_NE(receivedUnderSimulation(78, &lostOther), order);
}

TEST(NetConnection, ReceivingNeverDrawsTheLocalGenerator) {
  // However many datagrams arrive, and whatever the connection simulates, the game's local
  // generator is where it was: otherwise the traffic of a handshake would change the game's
  // local effects.
  struct Case {
    const char* name;
    double loss, lag, lagRandom;
  };
  for (const Case& c : {Case{"nothing simulated", 0.0, 0.0, 0.0}, Case{"loss", 0.5, 0.0, 0.0},
                        Case{"lag", 0.0, 0.02, 0.0}, Case{"loss and random lag", 0.3, 0.02, 0.05}}) {
    SCOPED_TRACE(c.name);
    nettest::NetEngine engine;
    NetConnection a(*engine.network, loopback(0));
    NetConnection b(*engine.network, loopback(0));
    b.simulatedLoss = c.loss;
    b.simulatedLag = c.lag;
    b.simulatedLagRandom = c.lagRandom;
    // Seeded after both connections exist, so that the check below covers sending and receiving
    // alone. The state must still equal the seed itself, which a single draw would change.
    seedGameRandom(4321);
    int got = 0;
    for (int i = 0; i < 40; ++i) {
      sendBytes(a, 1 + i, b.address);
      // Who owns the packet depends on the case: without lag it can be the connection's own, which
      // must not be deleted, while a lagged one is the caller's to free.
      for (Packet* p; (p = b.receive()) != nullptr; ++got)
        if (p != b.getInPacket()) delete p;
      engine.clock.advance(0.01);
    }
    engine.clock.advance(0.2);
    for (Packet* p; (p = b.receive()) != nullptr; ++got)
      if (p != b.getInPacket()) delete p;
    // Guards against an empty pass: had nothing arrived, an untouched generator would prove
    // nothing.
    EXPECT_GT(got, 0);
    EXPECT_EQ(gameRandomState, 4321u);
  }
}

TEST(NetConnection, ALostDatagramDoesNotHoldBackTheNext) {
  nettest::NetEngine engine;
  NetConnection a(*engine.network, loopback(0));
  NetConnection b(*engine.network, loopback(0));
  b.simulatedLoss = 0.5;
  for (int i = 0; i < 20; ++i) sendBytes(a, 1 + i, b.address);
  int got = 0;
  while (b.receive() != nullptr) ++got;  // no clock movement, no second step
  // A null from receive means that nothing is left, not that a datagram was lost: one call skips
  // past losses to the next survivor. So a single drain accounts for all 20.
  EXPECT_EQ(got + static_cast<int>(b.currentStatsBucket()->packetsLost), 20);
  EXPECT_GT(got, 0);
  EXPECT_TRUE(engine.network->getEmulatedQueue().empty());
}

// Each call moves on by at most one bucket. At 130.5 the first call gives the bucket from 101 to
// 102, and the 30th the one from 130 to 131, which holds the present, so the loop ends.
TEST(NetConnection, BucketsCatchUpOneSecondPerCall) {
  nettest::NetEngine engine;
  NetConnection c(*engine.network, loopback(0));
  NetStatsBucket* first = c.currentStatsBucket();
  EXPECT_DOUBLE_EQ(first->startTime, 100.0);
  engine.clock.advance(0.5);
  c.currentStatsBucket()->packetsOut = 5;  // the last traffic, half-way through the first second
  engine.clock.advance(30.0);
  int calls = 0;
  NetStatsBucket* b = nullptr;
  do {
    b = c.currentStatsBucket();
    ++calls;
  } while (engine.clock.now() > b->endTime);
  EXPECT_EQ(calls, 30);
  EXPECT_DOUBLE_EQ(b->startTime, 130.0);  // buckets tile the time line without gaps
  // The five packets were counted 30 buckets ago, beyond the ten that are kept, yet the total
  // still has them, and once.
  EXPECT_EQ(c.totalStats.packetsOut, 5u);
  EXPECT_EQ(c.getBuckets().size(), 10u);
}
