/*
 * Runs a server and a client role through the harness and checks three views of their traffic: the
 * text lines of statsLines, the geometry that NetStatsGraph computes, and the per-code command
 * counts of the connection. Objects are registered and calls sent inside asServer, then frames run
 * until the server steps, because the figures checked belong to that step. The graph test needs no
 * role and works on hand-filled buckets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RoleHarness.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetStatsGraph.h"

using roletest::GrowRPC;
using roletest::RoleHarness;
using roletest::Thing;

namespace {
// Compares whole lines, so "2 x GrowRPC" is not found in a line that reads "12 x GrowRPC".
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

TEST(NetRoleStatsTest, LinesShowTheRoleItsPeersAndItsCalls) {
  RoleHarness h;
  h.addClient();
  ASSERT_TRUE(h.connectAll());
  h.frames(10);
  Thing* t = nullptr;
  h.asServer([&] {
    t = new Thing();
    h.server->registerObject(t);
    OxaBase::netAddChild(h.server->root, t);
    // Two calls of one class before the same step must come out as the single line "2 x GrowRPC"
    // rather than as two lines.
    GrowRPC::send(t, 1);
    GrowRPC::send(t, 2);
  });
  for (int i = 0; i < 10 && !h.server->bStepThisFrame; ++i) h.frame();
  const std::vector<std::string> lines = h.server->statsLines();
  // An ASSERT leaves the test here when there are too few lines, which keeps the fixed indexes
  // below in range.
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], formatString("hostUID: %08x", h.server->hostUID));
  EXPECT_EQ(lines[1], "STATS (in/out)");
  EXPECT_EQ(lines[2].substr(0, 9), "packets: ");
  EXPECT_TRUE(has(lines, formatString("--- SERVER objectMap (%d) ---", static_cast<int>(h.server->objectMap.size()))));
  EXPECT_TRUE(has(lines, "--- 1 NODES ---"));
  EXPECT_TRUE(has(lines, "2 x GrowRPC")) << "the calls of the last step, by class";
  EXPECT_TRUE(has(lines, "1 x " + RuntimeClass::hiddenName(0x02468b57u)));
  // With a start position of 0, rfind can match only at the front of the line, which makes it a
  // prefix test.
  const auto node = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("nodeUID: ", 0) == 0; });
  ASSERT_NE(node, lines.end());
  EXPECT_NE(node->find("(127.0.0.1:"), std::string::npos) << *node;
  EXPECT_TRUE(has(h.clients[0]->statsLines(), formatString("--- CLIENT objectMap (%d) ---",
                                                          static_cast<int>(h.clients[0]->objectMap.size()))));
  // Without bit 9 of debugLevel the display draws nothing and, like with it, changes nothing.
  const size_t before = h.server->objectMap.size();
  h.server->dumpStats(10, 10, 0, nullptr);
  h.env.engine->debugLevel = 512;
  h.server->dumpStats(10, 10, 0, nullptr);
  EXPECT_EQ(h.server->objectMap.size(), before);
}

TEST(NetRoleStatsTest, GraphScalesToItsLargestValue) {
  std::deque<NetStatsBucket> buckets(1);
  EXPECT_FALSE(NetStatsGraph::compute(buckets, &NetStatsBucket::bytesIn, 0, 100, 200, 0).bDrawn)
      << "a single bucket draws nothing";
  buckets.resize(3);
  NetStatsGraph quiet = NetStatsGraph::compute(buckets, &NetStatsBucket::bytesIn, 0, 100, 200, 0);
  ASSERT_TRUE(quiet.bDrawn);
  // The cast drops any fraction, so a maximum between 0 and 1 also passes as 0.
  EXPECT_EQ(static_cast<int>(quiet.maximum), 0) << "all zero: the maximum shown is 0";
  buckets[0].bytesIn = 40;
  buckets[1].bytesIn = 100;
  buckets[2].bytesIn = 10;
  // With a maximum of 100 the full height stands for 125, so at height 100 the value 100 lands at
  // 80 and 40 at 32. Three points leave two gaps across the width of 200, hence x = 0, 100 and
  // 200.
  NetStatsGraph g = NetStatsGraph::compute(buckets, &NetStatsBucket::bytesIn, 0, 100, 200, 0);
  ASSERT_EQ(g.points.size(), 3u);
  EXPECT_EQ(g.maximum, 100.0);
  EXPECT_EQ(g.lastComplete, 100u) << "the next-to-last bucket is the last whole second";
  EXPECT_FLOAT_EQ(g.points[0].x, 0.0f);
  EXPECT_FLOAT_EQ(g.points[1].x, 100.0f);
  EXPECT_FLOAT_EQ(g.points[2].x, 200.0f);
  EXPECT_FLOAT_EQ(g.points[1].y, 80.0f) << "1.25 x the maximum fills the height";
  EXPECT_FLOAT_EQ(g.points[0].y, 32.0f);
}

// Every command a step carries is in the traffic statistics once the step is sent, by its code.
TEST(NetRoleStatsTest, CommandsOfAStepAreCountedByCode) {
  RoleHarness h;
  h.addClient();
  ASSERT_TRUE(h.connectAll());
  h.frames(10);
  // Adds the connection's totals to the buckets it still holds, so the result does not depend on
  // which of the two a command was counted in.
  auto counted = [&](int command) {
    const NetConnection* c = h.server->getConnection();
    uint32_t n = c->totalStats.commandCounts[static_cast<size_t>(command)];
    for (const NetStatsBucket& b : c->getBuckets()) n += b.commandCounts[static_cast<size_t>(command)];
    return n;
  };
  // Connecting and the first frames may have counted commands already, so the checks below use
  // differences from here.
  const uint32_t spawnsBefore = counted(NetRole::SPAWNOBJ), callsBefore = counted(NetRole::RPC_CALL);
  h.asServer([&] {
    for (int i = 0; i < 3; ++i) {
      auto* t = new Thing();
      h.server->registerObject(t);
      GrowRPC::send(t, i);
    }
  });
  for (int i = 0; i < 10 && !h.server->bStepThisFrame; ++i) h.frame();
  ASSERT_TRUE(h.server->bStepThisFrame);
  // Exactly three, although the GrowRPC bodies create objects too: those are not announced with a
  // spawn command.
  EXPECT_EQ(counted(NetRole::SPAWNOBJ) - spawnsBefore, 3u);
  int calls = 0;
  // The step may carry other calls besides the three sent here, so the traffic count is compared
  // with the role's own sum over all classes, and 3 is only the lower bound.
  for (int32_t n : h.server->rpcCountLast) calls += n;
  EXPECT_EQ(counted(NetRole::RPC_CALL) - callsBefore, static_cast<uint32_t>(calls));
  EXPECT_GE(calls, 3);
}
