// A network step whose commands run far past a datagram's worth, and past what a socket's
// receive buffer holds between two steps: every client stays in the session and takes every
// command, once and in order (on real sockets after asking again for what the buffer lost).
#include <gtest/gtest.h>

#include <vector>

#include "RoleHarness.h"

using roletest::GrowRPC;
using roletest::RoleHarness;
using roletest::Thing;

TEST(LargeStep, AStepOfMoreThanAQuarterMegabyteReachesEveryClientWholeAndInOrder) {
  const struct {
    const char* name;
    bool bEmulated;
  } links[] = {{"emulated link", true}, {"real sockets", false}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    RoleHarness h(link.bEmulated);
    h.addClient("Ann");
    h.addClient("Bob");
    ASSERT_TRUE(h.connectAll());
    h.frames(10);
    // Things spawned, then a call on each that makes a child from the replicated generator:
    // a call taken out of order, twice or not at all gives children of other ids and values.
    h.asServer([&] {
      std::vector<Thing*> things;
      for (int i = 0; i < 24000; ++i) {
        Thing* t = new Thing();
        t->value = i;
        h.server->registerObject(t);
        OxaBase::netAddChild(h.server->root, t);
        things.push_back(t);
      }
      for (size_t i = 0; i < things.size(); ++i) GrowRPC::send(things[i], static_cast<int32_t>(i * 7));
    });
    ASSERT_GT(h.server->outgoing.size(), 262144);  // one step's message
    h.frames(400);
    for (auto& c : h.clients) {
      EXPECT_EQ(c->quitReason, 0) << c->playerName;
      EXPECT_EQ(c->refusedMessages, 0u) << c->playerName;
      EXPECT_EQ(c->nodes.size(), 1u) << c->playerName;
      EXPECT_EQ(h.firstDivergence(*c), "") << c->playerName;
    }
    EXPECT_EQ(h.server->nodes.size(), 2u);
    EXPECT_EQ(h.env.countInLog("WARNING"), 0);
  }
}
