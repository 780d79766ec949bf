/*
 * Checks OxaNetwork through its emulated link, a queue inside the process that stands in for
 * sockets between localhost ports. Datagrams go in with a source and a destination, and a fetch
 * for a port takes the next one that is due for it. Delay and expiry follow the manual clock, so
 * the tests move time themselves between sending and fetching. Further tests cover the start and
 * shutdown log lines, the stored emulation setting and the names of Windows socket errors.
 */
#include "engine/net/OxaNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "NetTestSupport.h"
#include "engine/core/FileManager.h"
#include "engine/core/MemoryIniFile.h"

namespace {

// The emulated peers share the localhost address and differ by port alone.
NetAddress emulated(int port) { return NetAddress::of(NetAddress::LOCALHOST, port); }

void send(OxaNetwork& net, int from, int to, uint8_t marker) {
  uint8_t data[3] = {marker, 0, marker};
  net.queueEmulated(3, emulated(from), emulated(to), data);
}

// The first byte of the next datagram fetched for `port`, or -1.
int fetch(OxaNetwork& net, int port) {
  // The buffer has room to spare for the three bytes of send(). A marker is between 0 and 255, so
  // -1 cannot be mistaken for one.
  uint8_t buffer[16];
  NetAddress source;
  uint32_t size = 0;
  if (!net.dequeueEmulated(emulated(port), &source, &size, buffer, sizeof buffer)) return -1;
  EXPECT_EQ(size, 3u);
  return buffer[0];
}

}  // namespace

TEST(OxaNetwork, StartUpAndShutdownLines) {
  nettest::NetEngine engine;
  EXPECT_TRUE(engine.network->bEmulateLocalhost);
  EXPECT_EQ(engine.network->nextEmulatedPort, 1);
  EXPECT_EQ(engine.network->role, nullptr);
  // The closing line is written by the destructor, so the network has to go before the log is
  // read, while the logger still lives.
  engine.network.reset();
  std::string log = engine.log();
  EXPECT_NE(log.find("OxaNetwork::OxaNetwork(): Starting..."), std::string::npos);
  EXPECT_NE(log.find("OxaNetwork::~OxaNetwork(): Cleaning up..."), std::string::npos);
}

TEST(OxaNetwork, EmulationSettingIsWrittenWhenMissingThenRead) {
  nettest::NetEngine engine;
  std::unique_ptr<FileManager> files = std::make_unique<FileManager>();
  // The file manager is in place only while the settings object is built, on a path that the test
  // never creates.
  engine.engine->pFileManager = files.get();
  MemoryIniFile settings(engine.home.path() + "/absent.cfg");
  engine.engine->pFileManager = nullptr;
  {
    // The setting is missing, so it becomes true and is stored. The constructor's `false` argument
    // does not decide it.
    OxaNetwork net(engine.clock, false, &settings);
    EXPECT_TRUE(net.bEmulateLocalhost);
  }
  EXPECT_TRUE(settings.getBool("OxaNetwork", "bEmulateLocalhost"));
  settings.setBool("OxaNetwork", "bEmulateLocalhost", false);
  // The stored false now wins over the `true` argument.
  OxaNetwork net(engine.clock, true, &settings);
  EXPECT_FALSE(net.bEmulateLocalhost);
}

TEST(OxaNetwork, WsaErrorNames) {
  nettest::NetEngine engine;
  EXPECT_EQ(OxaNetwork::getWSAErrorString(10035), "WSAEWOULDBLOCK");
  EXPECT_EQ(OxaNetwork::getWSAErrorString(10004), "WSAEINTR");
  EXPECT_EQ(OxaNetwork::getWSAErrorString(11001), "WSAHOST_NOT_FOUND");
  // The odd spelling is that of the Windows headers.
  EXPECT_EQ(OxaNetwork::getWSAErrorString(11024), "WSA_QOS_EUNKOWNPSOBJ");
  EXPECT_EQ(OxaNetwork::getWSAErrorString(11031), "WSA_QOS_RESERVED_PETYPE");
  EXPECT_EQ(OxaNetwork::getWSAErrorString(10000), "");
  EXPECT_EQ(OxaNetwork::getWSAErrorString(10072), "");
  // An unknown code gives an empty name and a log line with the code as eight hex digits: 10000 is
  // 0x2710.
  EXPECT_EQ(engine.countInLog("OxaNetwork::getWSAErrorString(): Unknown WSA error: 00002710"), 1);
}

TEST(OxaNetwork, EmulatedLinkOrderAndDestinations) {
  nettest::NetEngine engine;
  OxaNetwork& net = *engine.network;
  send(net, 1, 2, 10);
  send(net, 1, 3, 20);
  send(net, 1, 2, 11);
  // Receiver 3 gets its datagram although an older one for receiver 2 is ahead of it in the queue,
  // and that one stays for its own receiver.
  EXPECT_EQ(fetch(net, 3), 20);
  EXPECT_EQ(fetch(net, 3), -1);
  EXPECT_EQ(fetch(net, 2), 10);
  EXPECT_EQ(fetch(net, 2), 11);
  EXPECT_EQ(fetch(net, 2), -1);
}

TEST(OxaNetwork, FetchesAtOneTimeGoOnWhereTheLastStopped) {
  // Within one moment each fetch resumes after the entries the previous one passed over (for
  // another receiver, or not yet due). What is sent meanwhile, what another receiver takes, a
  // flush and a change of time must neither lose an entry nor break the sending order.
  nettest::NetEngine engine;
  OxaNetwork& net = *engine.network;
  std::map<int, std::vector<int>> late, now, got;
  // These thirty entries fall due at 100.05. They keep that delay when the conditions are cleared
  // below, so they lie undue at the front of the queue while the later thirty can be fetched at
  // once.
  net.setLinkConditions(LinkConditions{0.05, 0.0, 0.0, 0.0}, 1);
  for (int m = 0; m < 30; ++m) {
    send(net, 1, 2 + m % 3, static_cast<uint8_t>(m));
    late[2 + m % 3].push_back(m);
  }
  net.setLinkConditions(LinkConditions{}, 1);
  for (int m = 30; m < 60; ++m) {
    send(net, 1, 2 + m % 3, static_cast<uint8_t>(m));
    now[2 + m % 3].push_back(m);
  }
  for (int round = 0; round < 15; ++round) {
    // Receiver 2 asks twice a round and the others once, so fetches for different ports interleave
    // and the receivers run dry at different times.
    for (int to : {2, 3, 2, 4}) {
      int m = fetch(net, to);
      if (m >= 0) got[to].push_back(m);
    }
    if (round == 2) {
      send(net, 1, 2, 100);  // sent while receiver 2 is half-way through
      now[2].push_back(100);
    }
    // Receiver 4 has had one datagram in each of rounds 0 to 4. The flush takes its other five and
    // also its ten that are not yet due, which is why it gets nothing after the clock moves.
    if (round == 4) net.flushEmulatedPackets(emulated(4));
  }
  EXPECT_EQ(got[2], now[2]);
  EXPECT_EQ(got[3], now[3]);
  EXPECT_EQ(got[4], std::vector<int>(now[4].begin(), now[4].begin() + 5));  // the flush took the rest
  // This brings the clock exactly to the due time, which already counts as due.
  engine.clock.advance(0.05);
  got.clear();
  for (int to : {3, 2, 4})
    for (int m; (m = fetch(net, to)) >= 0;) got[to].push_back(m);
  EXPECT_EQ(got[2], late[2]);
  EXPECT_EQ(got[3], late[3]);
  EXPECT_TRUE(got[4].empty());
  EXPECT_TRUE(net.getEmulatedQueue().empty());
}

TEST(OxaNetwork, EmulatedEntriesExpireAfterOneSecond) {
  nettest::NetEngine engine;
  OxaNetwork& net = *engine.network;
  send(net, 1, 2, 10);
  // At an age of 0.9 seconds the entry can still be fetched; the next one is left for 1.1 seconds
  // and is gone.
  engine.clock.advance(0.9);
  EXPECT_EQ(fetch(net, 2), 10);
  send(net, 1, 2, 11);
  engine.clock.advance(1.1);
  // Expiry happens at a fetch by anyone, not only by the receiver.
  EXPECT_EQ(fetch(net, 7), -1);
  EXPECT_TRUE(net.getEmulatedQueue().empty());
}

TEST(OxaNetwork, FlushRemovesOnlyThatDestination) {
  nettest::NetEngine engine;
  OxaNetwork& net = *engine.network;
  send(net, 1, 2, 10);
  send(net, 2, 1, 20);
  send(net, 3, 2, 30);
  // The destination decides, not the source: the datagram sent from port 2 to port 1 stays.
  net.flushEmulatedPackets(emulated(2));
  EXPECT_EQ(net.getEmulatedQueue().size(), 1u);
  EXPECT_EQ(fetch(net, 1), 20);
  EXPECT_EQ(engine.countInLog("Flushed packets for 127.0.0.1:2, queue length is now 1."), 1);
}

TEST(OxaNetwork, OversizedEmulatedDatagramIsDroppedNotCut) {
  nettest::NetEngine engine;
  OxaNetwork& net = *engine.network;
  uint8_t big[32] = {};
  net.queueEmulated(sizeof big, emulated(1), emulated(2), big);
  uint8_t small[16];
  NetAddress source;
  uint32_t size = 0;
  // The 32 bytes do not fit into 16, so the fetch reports nothing and the entry leaves the queue
  // with a warning in the log.
  EXPECT_FALSE(net.dequeueEmulated(emulated(2), &source, &size, small, sizeof small));
  EXPECT_TRUE(net.getEmulatedQueue().empty());
  EXPECT_EQ(engine.countInLog("WARNING: OxaNetwork::dequeueEmulated(): dropped an emulated datagram of 32 bytes"), 1);
}

TEST(OxaNetwork, MisbehavingLinkIsRepeatableAndDoesWhatItSays) {
  LinkConditions bad;
  bad.latency = 0.1;
  bad.jitter = 0.2;
  bad.lossPercent = 25;
  bad.duplicatePercent = 10;
  // A run builds a fresh engine, so two runs share nothing but the conditions and the seed 1234.
  // One datagram goes out every 0.01 seconds, and what is due is fetched after each step. Markers
  // stay below 200, so they are unique within a byte.
  auto run = [&](std::vector<int>& arrived) {
    nettest::NetEngine engine;
    OxaNetwork& net = *engine.network;
    net.setLinkConditions(bad, 1234);
    for (int i = 0; i < 200; ++i) {
      send(net, 1, 2, static_cast<uint8_t>(i));
      engine.clock.advance(0.01);
      for (int got; (got = fetch(net, 2)) != -1;) arrived.push_back(got);
    }
    // Latency and jitter add up to 0.3 seconds, so after 0.5 whatever is still under way is due,
    // yet nothing has reached the one-second expiry.
    engine.clock.advance(0.5);
    for (int got; (got = fetch(net, 2)) != -1;) arrived.push_back(got);
    return std::make_pair(net.linkDropped, net.linkDuplicated);
  };
  {
    nettest::NetEngine engine;
    engine.network->setLinkConditions(LinkConditions{0.1, 0.0, 0.0, 0.0}, 1);
    send(*engine.network, 1, 2, 42);
    engine.clock.advance(0.09);
    EXPECT_EQ(fetch(*engine.network, 2), -1);  // not before its latency
    engine.clock.advance(0.02);
    EXPECT_EQ(fetch(*engine.network, 2), 42);
  }
  std::vector<int> first, second;
  auto counts = run(first);
  EXPECT_EQ(run(second), counts);
  EXPECT_EQ(first, second);
  // A quarter of 200 is 50 losses, and the bounds leave room for the spread of one fixed seed.
  EXPECT_GT(counts.first, 30u);
  EXPECT_LT(counts.first, 70u);
  EXPECT_GT(counts.second, 5u);
  // Nothing else may vanish or appear: arrivals are the sent ones less the dropped plus the
  // duplicated.
  EXPECT_EQ(first.size(), 200u - counts.first + counts.second);
  bool reordered = false;
  // Jitter of 0.2 seconds spans twenty sending steps, so later datagrams can overtake earlier
  // ones. The strict comparison does not count two equal markers in a row.
  for (size_t i = 1; i < first.size(); ++i) reordered |= first[i] < first[i - 1];
  EXPECT_TRUE(reordered);
}
