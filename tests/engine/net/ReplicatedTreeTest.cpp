#include <gtest/gtest.h>

#include <vector>

#include "NetTestSupport.h"
#include "RoleTestObjects.h"
#include "RoleTestSupport.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TreeRPC.h"

using roletest::BareRole;
using roletest::TestRoot;
using roletest::Thing;

namespace {
class ReplicatedTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    server.makeCurrent();
    server.registerObject(new TestRoot(), 1);
    server.take();
    Packet full;  // what a joining client gets first
    server.writeFullState(&full);
    full.rewindToRead();
    client.receive(&full);
    server.makeCurrent();
    for (Thing*& t : things) {
      t = new Thing();
      server.registerObject(t);
      OxaBase::netAddChild(server.root, t);
    }
    send();
  }
  void TearDown() override { THEROLE = nullptr; }
  // The server's step reaches the client.
  void send() {
    auto m = server.take();
    client.receive(m.get());
    server.makeCurrent();
  }
  Thing* onClient(Thing* t) { return static_cast<Thing*>(client.findObject(static_cast<uint32_t>(t->objectUID))); }

  nettest::NetEngine env;
  BareRole server{*env.network, true};
  BareRole client{*env.network, false};
  Thing* things[3] = {};
};
}  // namespace

TEST_F(ReplicatedTreeTest, TreeChangesReachEveryPeer) {
  ASSERT_EQ(client.refusedMessages, 0u);
  ASSERT_NE(client.root, nullptr);
  std::vector<int32_t> ids;
  for (OxaBase* c = client.root->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) ids.push_back(c->objectUID);
  EXPECT_EQ(ids, (std::vector<int32_t>{things[0]->objectUID, things[1]->objectUID, things[2]->objectUID}));

  // Removing leaves the child alive and parentless everywhere.
  OxaBase::netRemoveChild(server.root, things[2]);
  OxaBase::netAddChild(things[0], things[1]);
  send();
  for (BareRole* role : {&server, &client}) {
    role->makeCurrent();
    OxaBase* c = role->findObject(static_cast<uint32_t>(things[2]->objectUID));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(things[1]->objectUID))->getParent(),
              role->findObject(static_cast<uint32_t>(things[0]->objectUID)));
  }
  server.makeCurrent();
  OxaBase::netAddChild(server.root, things[2]);
  // A loop is refused on every peer alike.
  OxaBase::netAddChild(things[1], things[0]);
  send();
  EXPECT_EQ(onClient(things[0])->getParent(), client.root);
  EXPECT_EQ(things[0]->getParent(), server.root);
  EXPECT_EQ(onClient(things[2])->getParent(), client.root);

  // The hooks run on every peer.
  OxaBase::netCallPostReplicate(things[0]);
  OxaBase::netCallPostSpawn(things[0]);
  send();
  EXPECT_EQ(things[0]->postReplicates, 1);
  EXPECT_EQ(onClient(things[0])->postReplicates, 1);
  EXPECT_EQ(onClient(things[0])->postSpawns, 1);

  // Destroying children: registered ones go through NETDELETE on every peer.
  const size_t before = client.objectMap.size();
  OxaBase::netDestroyChildren(things[0]);
  send();
  EXPECT_EQ(things[0]->getFirstChild(), nullptr);
  EXPECT_EQ(onClient(things[0])->getFirstChild(), nullptr);
  EXPECT_EQ(client.objectMap.size(), before - 1);
  EXPECT_EQ(client.objectMap.size(), server.objectMap.size());
}

TEST_F(ReplicatedTreeTest, StatesAndTimedTransitions) {
  Thing* a = things[0];
  Thing* b = things[1];
  OxaBase::netSetState(a, 4);
  OxaBase::netGotoState(b, 2, 2.0);
  send();
  EXPECT_EQ(a->state, 4);
  EXPECT_EQ(onClient(a)->state, 4);
  EXPECT_EQ(b->state, 0) << "a delayed transition waits";
  EXPECT_EQ(onClient(b)->state, 0);
  EXPECT_EQ(b->stateLeft, 2.0);
  EXPECT_EQ(onClient(b)->stateGoto, 2);
  EXPECT_EQ(onClient(b)->stateLeft, 999999.0) << "a client never times the transition itself";

  // The sender keeps the float value, receivers the half float.
  OxaBase::netGotoState(a, 5, 0.1);
  send();
  EXPECT_EQ(a->stateLeft, static_cast<double>(0.1f));
  EXPECT_EQ(onClient(a)->stateLeft, 999999.0);
  // A negative delay switches at once on the server; a client only marks it pending.
  OxaBase::netGotoState(things[2], 3, -1.0);
  send();
  EXPECT_EQ(things[2]->state, 3);
  EXPECT_EQ(onClient(things[2])->state, 0);
  EXPECT_EQ(onClient(things[2])->stateGoto, 3);
  // Delay 0: at once everywhere, and again for the state already reached does nothing.
  OxaBase::netGotoState(b, 6, 0.0);
  send();
  EXPECT_EQ(b->state, 6);
  EXPECT_EQ(onClient(b)->state, 6);

  // Inside code every peer runs, the stubs run here and send nothing.
  server.bExecutesOnServer = server.bExecutesOnClient = true;
  OxaBase::netSetState(a, 9);
  server.bExecutesOnServer = server.bExecutesOnClient = false;
  EXPECT_EQ(a->state, 9);
  EXPECT_EQ(server.take()->size(), 0);
}
