/*
 * Plays whole sessions between a server and one or two clients and checks that the clients which
 * stay connected match the server. The tests change the game on the server inside asServer, run
 * frames so that the messages travel, and then compare registries, states and generators through
 * firstDivergence. The sessions cover a lossy emulated link, real localhost sockets, joining and
 * quitting, and a client that sends random bytes. A role must be current while replicated calls
 * are made, and the comparison needs enough frames after the last change.
 */
#include <gtest/gtest.h>

#include <random>

#include "RoleHarness.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/LinkConditions.h"
#include "engine/net/OxaNetwork.h"

using roletest::AskRPC;
using roletest::GrowRPC;
using roletest::RoleHarness;
using roletest::Thing;

namespace {
// Callers wrap this in asServer, so that the server is the current role when the replicated tree
// call is made. The thing is registered first, because peers find objects by id.
Thing* spawnThing(RoleHarness& h, OxaBase* parent, int32_t value) {
  Thing* t = new Thing();
  t->value = value;
  h.server->registerObject(t);
  OxaBase::netAddChild(parent, t);
  return t;
}

// firstDivergence returns an empty string on a match, so a failure prints the first difference
// itself.
void expectInStep(RoleHarness& h) {
  for (auto& c : h.clients) {
    EXPECT_EQ(h.firstDivergence(*c), "") << c->playerName;
    EXPECT_EQ(c->quitReason, 0) << c->playerName;
    EXPECT_EQ(c->refusedMessages, 0u) << c->playerName;
  }
}
}  // namespace

TEST(ServerClientRoleTest, ClientsFollowTheServerOverAnImperfectLink) {
  RoleHarness h;
  LinkConditions bad;
  bad.latency = 0.03;
  bad.jitter = 0.04;  // reorders
  bad.lossPercent = 15;
  bad.duplicatePercent = 5;
  Thing* first = nullptr;
  // No client exists yet, so Ann and Bob get this tree from their initial state: first with value
  // 5 and two children, the spawned one and the one GrowRPC makes.
  h.asServer([&] {
    first = spawnThing(h, h.server->root, 1);
    spawnThing(h, first, 2);
    GrowRPC::send(first, 5);
  });
  h.frames(3);
  // The handshake's ACCEPT is not resent, so the link turns bad once it has arrived; the
  // initial state and everything after it cross the bad link.
  for (const char* name : {"Ann", "Bob"}) {
    // On Bob's turn the bad link set for Ann is still in force, so it is cleared for his
    // handshake.
    h.env.network->setLinkConditions(LinkConditions{}, 0);
    Client* c = h.addClient(name);
    for (int i = 0; i < 100 && c->nodes.empty(); ++i) h.frame();
    ASSERT_FALSE(c->nodes.empty());
    h.env.network->setLinkConditions(bad, 77);
    ASSERT_TRUE(h.connectAll()) << h.env.log();
  }
  h.frames(100);
  expectInStep(h);
  EXPECT_EQ(h.clients[0]->root->getParent(), h.clients[0].get());

  // Spawns, calls, requests from a client, state changes, tree changes, deletes, a reseed.
  Thing* second = nullptr;
  h.asServer([&] {
    second = spawnThing(h, h.server->root, 3);
    GrowRPC::send(second, 8);
    OxaBase::netSetState(first, 4);
    OxaBase::netGotoState(second, 2, 0.0);
    // The reseed follows GrowRPC's draw; a peer that applied the two in the other order would give
    // the new child another value.
    NetRandomSeedRPC::send(h.server->root, 0x1234567u);
  });
  h.frames(40);
  Client* ann = h.clients[0].get();
  ann->makeCurrent();
  {
    // The target is Ann's own copy, found by the shared id. The server adds 100 to the 8 set above
    // and replicates 108 with another GrowRPC.
    AskRPC ask(ann->findObject(static_cast<uint32_t>(second->objectUID)), 100);
    RPC::call(ask);
  }
  NetRole::clearCurrent();
  h.frames(60);
  h.asServer([&] {
    GrowRPC::send(first, 9);
    OxaBase::netRemoveChild(first, first->getFirstChild());
    // The last child is the one made while answering Ann's request.
    second->getLastChild()->destroy();  // NETDELETE
  });
  h.frames(200);
  expectInStep(h);
  EXPECT_EQ(second->value, 108) << "the client's request ran on the server";
  EXPECT_EQ(static_cast<Thing*>(h.clients[1]->findObject(static_cast<uint32_t>(second->objectUID)))->value, 108);
  EXPECT_GT(h.env.network->linkDropped, 0u) << "the link did lose datagrams";

  // Every peer draws the same numbers from here on.
  std::vector<uint32_t> draws;
  // These draws move two generators ahead of Bob's, so they come after the last comparison.
  for (NetRole* r : {static_cast<NetRole*>(h.server.get()), static_cast<NetRole*>(ann)}) draws.push_back(r->random.next());
  EXPECT_EQ(draws[0], draws[1]);
}

TEST(ServerClientRoleTest, RealSocketsOnLocalhost) {
  RoleHarness h(false);
  ASSERT_TRUE(h.server->connection->isOpen()) << h.server->connection->failureText();
  h.asServer([&] { GrowRPC::send(spawnThing(h, h.server->root, 1), 3); });
  h.addClient();
  ASSERT_TRUE(h.connectAll(2000));
  h.asServer([&] { OxaBase::netSetState(h.server->root->getFirstChild(), 6); });
  // Arrival over real sockets is not tied to a frame count, so this polls until the peers match or
  // 2000 frames pass.
  for (int i = 0; i < 2000 && !h.firstDivergence(*h.clients[0]).empty(); ++i) h.frame();
  expectInStep(h);
}

TEST(ServerClientRoleTest, ConnectingPostSpawnAndQuitting) {
  RoleHarness h;
  Client* c = h.addClient();
  // The first CONNECT goes out on the first tick with a positive t only.
  c->tick(0.0, 0.01);
  EXPECT_FALSE(c->bConnectSent);
  ASSERT_TRUE(h.connectAll());
  h.frames(20);
  // postSpawns is not serialized, so it counts this client's own hook calls; the extra frames
  // would reveal a second one.
  auto* root = static_cast<roletest::TestRoot*>(c->root);
  EXPECT_EQ(root->postSpawns, 1) << "the post-spawn pass runs after the first message only";
  EXPECT_GT(c->nextConnectTime, 999999.0);
  EXPECT_NE(h.server->hostUID, NetHost::SPECIAL_MARKER);
  EXPECT_EQ(c->hostUID, h.clients[0]->hostUID);
  EXPECT_NE(h.env.log().find("Sending initial client state: "), std::string::npos);

  // A playback client never connects.
  Client playback(*h.env.network, "BVM", "Viewer", NetRole::GAME_PLAYBACK, 4.05, 0.05);
  playback.attachConnection(new NetConnection(*h.env.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
  playback.tick(5.0, 0.01);
  EXPECT_FALSE(playback.bConnectSent);

  // The server going away (it says DISCONNECT) ends the client's session.
  h.server.reset();
  // frame() skips a missing server, so the client goes on ticking alone.
  h.frames(20);
  EXPECT_EQ(c->quitReason, NetRole::QUIT_DISCONNECTED);
  EXPECT_EQ(c->getQuitText(), "Disconnected from server.");
  EXPECT_NE(h.env.log().find("SERVER stop"), std::string::npos);
}

TEST(ServerClientRoleTest, AHostileClientIsDroppedAndTheOthersStayInStep) {
  RoleHarness h;
  h.asServer([&] { spawnThing(h, h.server->root, 1); });
  Client* good = h.addClient("Good");
  Client* bad = h.addClient("Bad");
  ASSERT_TRUE(h.connectAll());
  // A fixed seed gives the same bytes on every run.
  std::mt19937 gen(9);
  for (int round = 0; round < 30 && bad->quitReason == 0; ++round) {
    // Whatever the bad client's step sends: random commands, or a spawn it may not send.
    const int n = 1 + static_cast<int>(gen() % 40);
    for (int i = 0; i < n; ++i) {
      uint8_t b = static_cast<uint8_t>(gen());
      bad->outgoing.doRaw(b);
    }
    h.frames(2);
    // Each round changes the value and draws from the generator, so Good has to keep following
    // throughout.
    h.asServer([&] { GrowRPC::send(static_cast<Thing*>(h.server->root->getFirstChild()), round); });
  }
  h.frames(100);
  EXPECT_EQ(h.server->countConnections(), 1) << "the hostile client was dropped";
  EXPECT_EQ(bad->quitReason, NetRole::QUIT_DISCONNECTED);
  // expectInStep would fail here, since the dropped client remains in the harness's list with its
  // quit reason set.
  EXPECT_EQ(h.firstDivergence(*good), "");
  EXPECT_EQ(good->quitReason, 0);
  EXPECT_NE(h.env.log().find("WARNING: "), std::string::npos);
}
