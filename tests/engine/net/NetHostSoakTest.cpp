// Reliability on a bad network: many messages of random sizes between a server and several
// clients arrive each exactly once, whole and in order, on the misbehaving emulated link and on
// real sockets over 127.0.0.1 with simulated loss and lag. Everything is seeded.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "NetHarness.h"
#include "engine/core/TextUtils.h"

namespace {

using nettest::Harness;
using nettest::RecordingHost;

// A message that says who sent it to whom and which one it is, then filler.
std::string makeMessage(Lcg16Random& r, int from, int to, int index, int maxSize) {
  std::string m = formatString("%d>%d#%d:", from, to, index);
  int extra = static_cast<int>(r.next() % static_cast<uint32_t>(maxSize));
  for (int i = 0; i < extra; ++i) m.push_back(static_cast<char>(r.next()));
  return m;
}

struct SoakPlan {
  int clients = 3;
  int messagesPerPeer = 60;  // from each host to each peer
  int maxSize = 6000;
  double sendChance = 0.3;  // per step and peer
  int maxSteps = 6000;
};

// Runs the soak and checks the outcome; returns the number of steps it took.
int runSoak(Harness& h, const SoakPlan& plan, uint32_t seed,
            const std::function<void(NetConnection*)>& prepare = nullptr) {
  Lcg16Random r(seed);
  std::vector<RecordingHost*> clients;
  for (int i = 0; i < plan.clients; ++i) clients.push_back(h.addHost(false, formatString("P%d", i)));
  if (prepare)
    for (auto& host : h.hosts) prepare(host->connection);
  std::vector<RecordingHost*> all = {h.server};
  all.insert(all.end(), clients.begin(), clients.end());
  auto indexOf = [&](RecordingHost* host) { return static_cast<int>(std::find(all.begin(), all.end(), host) - all.begin()); };

  std::map<std::pair<int, int>, std::vector<std::string>> expected;  // (from, to) -> messages in order
  std::map<std::pair<int, int>, int> sentCount;
  double nextConnect = 0.0;
  bool bPayload = false;
  int step = 0;
  for (; step < plan.maxSteps; ++step) {
    // A client without its server repeats CONNECT every second, as the client role does.
    if (h.engine.clock.now() >= nextConnect) {
      for (RecordingHost* c : clients)
        if (c->nodes.empty()) c->sendConnect(h.server->connection->address);
      nextConnect = h.engine.clock.now() + 1.0;
    }
    // Payload waits until every handshake has gone through both ways: a node whose ACCEPT was
    // lost is a dead end by design and only goes away by time-out.
    bool bConnected = h.server->nodes.size() == clients.size();
    for (RecordingHost* c : clients) bConnected = bConnected && c->nodes.size() == 1;
    if (bConnected && !bPayload) {
      bPayload = true;
      for (RecordingHost* host : all) host->disconnects.clear();
    }
    bool allSent = true;
    for (RecordingHost* host : all) {
      for (auto& node : host->nodes) {
        // Find which host this node stands for: the one whose connection has its address.
        int from = indexOf(host), to = -1;
        for (RecordingHost* other : all)
          if (other->connection->address.sameIPv4AndPort(node->address)) to = indexOf(other);
        if (to < 0) continue;
        int& count = sentCount[{from, to}];
        std::string text;
        if (bPayload && count < plan.messagesPerPeer && r.unit() < plan.sendChance) {
          text = makeMessage(r, from, to, count++, plan.maxSize);
          expected[{from, to}].push_back(text);
        }
        auto m = nettest::messageOf(text);  // empty: the keep-alive of every step
        host->sendMessage(m.get(), node.get());
      }
    }
    for (int c = 1; c < static_cast<int>(all.size()); ++c)
      if (sentCount[{0, c}] < plan.messagesPerPeer || sentCount[{c, 0}] < plan.messagesPerPeer) allSent = false;
    for (RecordingHost* host : all) host->service();
    h.settle();
    h.engine.clock.advance(0.05);
    if (allSent) {
      bool done = true;
      for (auto& [key, list] : expected) {
        std::vector<std::string> got;
        for (auto& m : all[key.second]->messages)
          if (!m.empty() && m.rfind(formatString("%d>", key.first), 0) == 0) got.push_back(m);
        if (got.size() < list.size()) done = false;
      }
      if (done) break;
    }
  }
  EXPECT_LT(step, plan.maxSteps) << "the soak did not finish";
  EXPECT_EQ(expected.size(), 2u * clients.size());
  EXPECT_EQ(h.server->nodes.size(), clients.size());
  for (RecordingHost* c : clients) EXPECT_EQ(c->nodes.size(), 1u);
  for (RecordingHost* host : all) EXPECT_TRUE(host->disconnects.empty()) << "a peer timed out";
  for (auto& [key, list] : expected) {
    std::vector<std::string> got;
    for (auto& m : all[key.second]->messages)
      if (!m.empty() && m.rfind(formatString("%d>", key.first), 0) == 0) got.push_back(m);
    EXPECT_EQ(got.size(), list.size()) << key.first << " to " << key.second;
    EXPECT_TRUE(got == list) << "messages from " << key.first << " to " << key.second << " differ";
  }
  return step;
}

}  // namespace

TEST(NetHostSoak, PerfectEmulatedLink) {
  Harness h;
  SoakPlan plan;
  runSoak(h, plan, 1);
  EXPECT_EQ(h.server->connection->totalStats.resends + h.server->connection->currentStatsBucket()->resends, 0u);
}

namespace {
// A quarter of the datagrams lost, a tenth doubled, and jitter twice the latency: constant
// reordering.
LinkConditions badLink() {
  LinkConditions bad;
  bad.latency = 0.03;
  bad.jitter = 0.06;
  bad.lossPercent = 25;
  bad.duplicatePercent = 10;
  return bad;
}
}  // namespace

TEST(NetHostSoak, BadEmulatedLink) {
  Harness h;
  LinkConditions bad = badLink();
  h.engine.network->setLinkConditions(bad, 99);
  SoakPlan plan;
  plan.messagesPerPeer = 40;
  plan.maxSize = 3000;
  runSoak(h, plan, 2);
  EXPECT_GT(h.engine.network->linkDropped, 100u);
}

TEST(NetHostSoak, LargeMessagesOnALossyLink) {
  // Messages of up to 64 KB (128 chunks) lose about 32 chunks each at 25% loss: the gaps must
  // close faster than they open, or the peer would time out.
  Harness h;
  LinkConditions bad = badLink();
  h.engine.network->setLinkConditions(bad, 4242);
  SoakPlan plan;
  plan.clients = 2;
  plan.messagesPerPeer = 25;
  plan.maxSize = 65536;
  plan.sendChance = 0.2;
  runSoak(h, plan, 5);
  EXPECT_GT(h.engine.network->linkDuplicated, 10u);
}

TEST(NetHostSoak, RealSocketsOnLoopbackWithSimulatedLossAndLag) {
  Harness h(false);
  h.engine.network->setLinkConditions(LinkConditions{}, 7);  // the connections' loss and lag draws
  SoakPlan plan;
  plan.clients = 2;
  plan.messagesPerPeer = 25;
  plan.maxSize = 3000;
  for (auto& host : h.hosts) ASSERT_TRUE(host->connection->isOpen());
  runSoak(h, plan, 3, [](NetConnection* c) {
    c->simulatedLoss = 0.25;
    c->simulatedLag = 0.02;
    c->simulatedLagRandom = 0.05;
  });
  uint32_t lost = 0;
  for (auto& host : h.hosts) {
    EXPECT_FALSE(host->connection->bEmulated);
    lost += host->connection->totalStats.packetsLost;
  }
  EXPECT_GT(lost, 20u);
}
