/*
 * Checks where a remote call runs and whether it is sent, for a server and a client, inside and
 * outside a replicated call. TestRole stands in for a peer: it stores queued calls as packet
 * bytes, which a test takes out and hands to RPC::receive() under another role. Probe messages
 * record each execution together with the role's two execution flags, and can run a body that
 * makes further calls. Code under test finds its peer through the global THEROLE, so a role has to
 * be made current before any call is made or received.
 */
#include "engine/core/RPC.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Logger.h"
#include "engine/core/NetDeleteRPC.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/RootObject.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"

namespace {
// A role with a registry by id and an outgoing packet of queued calls.
struct TestRole : RemoteCallRole {
  explicit TestRole(bool server) : bServer(server) {}
  bool isServer() const override { return bServer; }
  void queueRPC(RPC* message) override {
    // The name is kept for the tests to compare, and the class id followed by the arguments is
    // what RPC::receive() reads back. Writing at once means the message may die as soon as the
    // call returns.
    sent.push_back(message->getRuntimeClass()->name);
    RuntimeClass* c = message->getRuntimeClass();
    outgoing.doClassID(c);
    message->serializeArgs(&outgoing);
  }
  // Looks before indexing, since operator[] would insert a null entry for an unknown id and upset
  // the tests that count entries.
  OxaBase* findObject(uint32_t uid) override { return objects.count(uid) ? objects[uid] : nullptr; }
  void unregisterObject(OxaBase* o) override {
    if (!o) return;
    // The entry is found by the object's id, so it must be erased before the id is reset to -1.
    objects.erase(static_cast<uint32_t>(o->objectUID));
    o->objectUID = -1;
  }
  void seedRandom(uint32_t seed) override { seeds.push_back(seed); }
  // The map does not own the object. Registering one object with several roles under the same id
  // lets it serve as the copy each of them has.
  void registerObject(OxaBase* o, int32_t id) {
    o->objectUID = id;
    objects[static_cast<uint32_t>(id)] = o;
  }
  // What the peers receive: the queued calls, readable.
  std::unique_ptr<Packet> takeOutgoing() {
    // The bytes are copied and the outgoing packet is reset, so each call returns only what was
    // queued since the last one.
    auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, outgoing.size());
    p->append(&outgoing);
    p->rewindToRead();
    outgoing.reset();
    return p;
  }
  bool bServer;
  std::vector<std::string> sent;
  Packet outgoing{Packet::FLAG_NETWORK, 256};
  std::map<uint32_t, OxaBase*> objects;
  std::vector<uint32_t> seeds;
};

// Makes a role current for one scope. It leaves null behind, not the earlier role, so these scopes
// must follow one another and never nest.
struct CurrentRole {
  explicit CurrentRole(RemoteCallRole* r) { THEROLE = r; }
  ~CurrentRole() { THEROLE = nullptr; }
};

struct Ran {
  std::string what;
  bool bExecutesOnServer, bExecutesOnClient;
};
// Filled in the order in which executions start, so an outer call stands before the calls its body
// makes.
std::vector<Ran> ran;
std::function<void()> body;  // what the next replicated probe's body does

}  // namespace

// Named, not anonymous: the registry links every record, used here or not.
namespace rpcprobe {
// One message class per kind; the body records the role's flags while it runs.
struct ProbeRPC : RPC {
  // The first two arguments say whether the call runs on the server and on the clients. Of the
  // probes below, only the request sets the third.
  ProbeRPC(bool s, bool c, bool m, OxaBase* t) : RPC(s, c, m, t) {}
  void execute() override {
    ran.push_back({getRuntimeClass()->name, THEROLE->bExecutesOnServer, THEROLE->bExecutesOnClient});
    if (body) {
      // Taken out and cleared before it runs. Otherwise a probe called from the body would run the
      // same body again without end; this also lets a body set a new one for the next probe it
      // calls.
      auto inner = std::move(body);
      body = nullptr;
      inner();
    }
  }
};
// Runs on both sides.
struct ReplicatedProbe : ProbeRPC {
  OXA_DECLARE_CLASS()
  explicit ReplicatedProbe(OxaBase* t = nullptr) : ProbeRPC(true, true, false, t) {}
};
// Runs on clients only; a server sends it without running it.
struct EffectProbe : ProbeRPC {
  OXA_DECLARE_CLASS()
  explicit EffectProbe(OxaBase* t = nullptr) : ProbeRPC(false, true, false, t) {}
};
// Runs on the server only; a client sends it without running it.
struct RequestProbe : ProbeRPC {
  OXA_DECLARE_CLASS()
  explicit RequestProbe(OxaBase* t = nullptr) : ProbeRPC(true, false, true, t) {}
};
// RPC is named as the parent because ProbeRPC has no class record of its own.
OXA_IMPLEMENT_UNLISTED_CLASS(ReplicatedProbe, RPC, makeRegisteredMessage<ReplicatedProbe>)
OXA_IMPLEMENT_UNLISTED_CLASS(EffectProbe, RPC, makeRegisteredMessage<EffectProbe>)
OXA_IMPLEMENT_UNLISTED_CLASS(RequestProbe, RPC, makeRegisteredMessage<RequestProbe>)
}  // namespace rpcprobe

namespace {
using rpcprobe::EffectProbe;
using rpcprobe::ReplicatedProbe;
using rpcprobe::RequestProbe;

enum Kind { REPLICATED, EFFECT, REQUEST };
const char* kindName(Kind k) { return k == REPLICATED ? "ReplicatedProbe" : k == EFFECT ? "EffectProbe" : "RequestProbe"; }

// The message lives on the stack for the length of RPC::call(), which decides from the current
// role whether to send it, run it, both or neither.
void callStub(Kind k, OxaBase* target) {
  if (k == REPLICATED) {
    ReplicatedProbe m(target);
    RPC::call(m);
  } else if (k == EFFECT) {
    EffectProbe m(target);
    RPC::call(m);
  } else {
    RequestProbe m(target);
    RPC::call(m);
  }
}

// The outer replicated message, invoked as a peer runs it (on a client: as received).
void insideReplicated(OxaBase* target, std::function<void()> inner) {
  // Uses invoke() rather than call(), so the outer message is never queued and role.sent holds
  // just what the inner code sent.
  body = std::move(inner);
  ReplicatedProbe outer(target);
  RPC::invoke(&outer);
}

class RemoteCallTest : public testing::Test {
 protected:
  void SetUp() override {
    // Class ids are written into packets, so the registry has to be built before the first call.
    RuntimeClassManager::getInstance()->build();
    ran.clear();
    body = nullptr;
    target.objectUID = 3;  // calls travel with their target's id
  }
  void TearDown() override {
    THEROLE = nullptr;
    // The fixture destroys target after this, and the destructor of OxaBase ends the program for
    // an object that is still registered.
    target.objectUID = -1;
  }
  OxaBase target;
};
}  // namespace

TEST_F(RemoteCallTest, ExecutionTable) {
  struct Row { bool server; bool inside; Kind kind; bool sent; bool runs; };
  // Outside a replicated call, a server sends whatever clients must run, and a client sends
  // requests. Inside one, nothing is sent, because each peer runs the body itself: a client even
  // drops a request there, since the server makes it in its own run. A client that starts a
  // replicated call is left out, as that ends the program and has its own test.
  const Row rows[] = {
      {true, false, REPLICATED, true, true},  {true, true, REPLICATED, false, true},
      {true, false, EFFECT, true, false},     {true, true, EFFECT, false, false},
      {true, false, REQUEST, false, true},    {true, true, REQUEST, false, true},
      {false, true, REPLICATED, false, true}, {false, false, EFFECT, false, true},
      {false, true, EFFECT, false, true},     {false, false, REQUEST, true, false},
      {false, true, REQUEST, false, false},
  };
  for (const Row& row : rows) {
    TestRole role(row.server);
    CurrentRole current(&role);
    ran.clear();
    if (row.inside) insideReplicated(&target, [&] { callStub(row.kind, &target); });
    else callStub(row.kind, &target);
    const std::string where = std::string(row.server ? "server " : "client ") + (row.inside ? "inside " : "outside ") +
                              kindName(row.kind);
    const std::vector<std::string> wantSent = row.sent ? std::vector<std::string>{kindName(row.kind)}
                                                       : std::vector<std::string>{};
    EXPECT_EQ(role.sent, wantSent) << where;
    // The outer probe adds an entry of its own to ran, which comes first.
    const size_t outer = row.inside ? 1 : 0;
    ASSERT_EQ(ran.size(), outer + (row.runs ? 1 : 0)) << where;
    if (row.runs) {
      EXPECT_EQ(ran.back().what, kindName(row.kind)) << where;
      auto& r = ran.back();
      EXPECT_EQ(r.bExecutesOnServer, row.kind != EFFECT) << where;
      EXPECT_EQ(r.bExecutesOnClient, row.kind != REQUEST) << where;
    }
    EXPECT_FALSE(role.bExecutesOnServer) << where << ": flags are back outside every call";
    EXPECT_FALSE(role.bExecutesOnClient) << where;
  }
}

TEST_F(RemoteCallTest, ClientStartingAReplicatedCallIsFatal) {
  // This style starts the test program afresh for the child process instead of continuing from a
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TestRole role(false);
        CurrentRole current(&role);
        callStub(REPLICATED, &target);
      },
      testing::ExitedWithCode(255), "Error: Can't call 'OxaBase::ReplicatedProbe' client-side.\n Function: RPC::executeRemotely\\(\\)");
  // Inside a client-only block of a replicated body the same call is fatal too.
  EXPECT_EXIT(
      {
        TestRole role(false);
        CurrentRole current(&role);
        insideReplicated(&target, [&] {
          // The block clears bExecutesOnServer for its lifetime, so the call inside counts as
          // started by the client alone.
          ClientOnlyBlock only;
          if (only.runs()) callStub(REPLICATED, &target);
        });
      },
      testing::ExitedWithCode(255), "client-side");
}

TEST_F(RemoteCallTest, GuardedBlocks) {
  {
    // Server, inside a replicated body: a server-only block sends what the clients do not run.
    TestRole role(true);
    CurrentRole current(&role);
    bool blockRan = false;
    insideReplicated(&target, [&] {
      {
        // While the block lives, bExecutesOnClient is false, so calls inside are sent as if no
        // replicated call were running. The replicated probe is sent and also runs here; the
        // effect is only sent. Hence two names in sent but two runs including the outer one.
        ServerOnlyBlock only;
        blockRan = only.runs();
        if (only.runs()) {
          callStub(REPLICATED, &target);
          callStub(EFFECT, &target);
        }
      }
      EXPECT_TRUE(role.bExecutesOnClient) << "restored after the block";
      ClientOnlyBlock clientsOnly;
      EXPECT_FALSE(clientsOnly.runs()) << "the server skips a client-only block";
    });
    EXPECT_TRUE(blockRan);
    EXPECT_EQ(role.sent, (std::vector<std::string>{"ReplicatedProbe", "EffectProbe"}));
    ASSERT_EQ(ran.size(), 2u) << "the outer body and the nested replicated call";
  }
  {
    // Client, inside a replicated body: a client-only block sends requests to the server.
    ran.clear();
    // The same nesting on a client, with the roles of the two blocks swapped.
    TestRole role(false);
    CurrentRole current(&role);
    insideReplicated(&target, [&] {
      {
        ServerOnlyBlock serverOnly;
        EXPECT_FALSE(serverOnly.runs()) << "a client skips a server-only block";
      }
      ClientOnlyBlock only;
      ASSERT_TRUE(only.runs());
      callStub(REQUEST, &target);
    });
    EXPECT_EQ(role.sent, (std::vector<std::string>{"RequestProbe"}));
    EXPECT_EQ(ran.size(), 1u) << "the outer body only: the request runs on the server";
  }
  {
    // The flag comes back also when the block is left by an exception.
    TestRole role(true);
    CurrentRole current(&role);
    // No call is running here, so the flag is set by hand to see the block clear it and the
    // unwinding restore it.
    role.bExecutesOnClient = true;
    try {
      ServerOnlyBlock only;
      EXPECT_FALSE(role.bExecutesOnClient);
      throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(role.bExecutesOnClient);
    role.bExecutesOnServer = true;
    // The same role now acts as a client, because a client-only block has to apply before it
    // touches the server flag.
    role.bServer = false;
    try {
      ClientOnlyBlock only;
      EXPECT_FALSE(role.bExecutesOnServer);
      throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(role.bExecutesOnServer);
  }
}

TEST_F(RemoteCallTest, NestedCallsRestoreTheFlagsAtEveryDepth) {
  TestRole role(true);
  CurrentRole current(&role);
  std::vector<std::pair<bool, bool>> seen;
  insideReplicated(&target, [&] {
    // Possible while the outer body runs, since the probe cleared the variable first. The
    // replicated probe on the next line uses it up, so the request after it runs without a body.
    body = [&] { seen.push_back({role.bExecutesOnServer, role.bExecutesOnClient}); };
    callStub(REPLICATED, &target);
    seen.push_back({role.bExecutesOnServer, role.bExecutesOnClient});
    callStub(REQUEST, &target);  // runs with the request's flags, then gives the outer ones back
    seen.push_back({role.bExecutesOnServer, role.bExecutesOnClient});
  });
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}, {true, true}}));
  // Entry 0 is the outer call, 1 the nested replicated one and 2 the request.
  EXPECT_EQ(ran[2].bExecutesOnClient, false) << "the request runs for the server only";
  EXPECT_FALSE(role.bExecutesOnServer || role.bExecutesOnClient);
}

TEST_F(RemoteCallTest, ReceivingChecksSenderTargetAndInput) {
  testsupport::ScopedDataHome home;
  Oxa engine;
  // The messages about dropped and skipped calls are read back from this file at the end, after
  // both directions have been tried.
  engine.pLogger = new Logger(home.path() + "/calls.log");
  TestRole client(false), server(true);
  OxaBase known;
  server.registerObject(&known, 5);
  client.registerObject(&known, 5);

  // A client sends a request and a replicated call: the server runs only the request.
  std::unique_ptr<Packet> fromClient;
  {
    CurrentRole current(&client);
    callStub(REQUEST, &known);
    ReplicatedProbe forged(&known);
    // Queued directly, because RPC::call() would end the program for a replicated call started by
    // a client.
    client.queueRPC(&forged);
    fromClient = client.takeOutgoing();
  }
  {
    CurrentRole current(&server);
    EXPECT_TRUE(RPC::receive(fromClient.get(), true));
    // The replicated call is dropped but still read to its end, so true means that reading can go
    // on, not that the call ran.
    EXPECT_TRUE(RPC::receive(fromClient.get(), true));
    EXPECT_EQ(fromClient->remaining(), 0);
  }
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].what, "RequestProbe");

  // A call for an object the receiver does not know is skipped, not run on null.
  OxaBase stranger;
  // Only the server registers this object, so its id 77 means nothing to the client.
  server.registerObject(&stranger, 77);
  {
    CurrentRole current(&server);
    callStub(REPLICATED, &stranger);
  }
  // The server ran the call itself while sending it. That entry has to go before the client's side
  // is checked.
  ran.clear();
  std::unique_ptr<Packet> toClient = server.takeOutgoing();
  {
    CurrentRole current(&client);
    EXPECT_TRUE(RPC::receive(toClient.get(), false));
    EXPECT_TRUE(toClient->ok());
  }
  EXPECT_TRUE(ran.empty());

  // Broken input: the call is refused and the reader stops.
  {
    CurrentRole current(&client);
    RuntimeClass* c = ReplicatedProbe::staticRuntimeClass();
    // Holds a valid class id and nothing after it, so the arguments cannot be read.
    Packet truncated;
    truncated.doClassID(c);
    truncated.rewindToRead();
    EXPECT_FALSE(RPC::receive(&truncated, false));
    // Names a known class that is not a message class, which is refused although bytes follow.
    Packet notACall;
    RuntimeClass* object = OxaBase::staticRuntimeClass();
    uint32_t none = 0;
    notACall.doClassID(object);
    notACall.doUInt(none);
    notACall.rewindToRead();
    EXPECT_FALSE(RPC::receive(&notACall, false));
  }
  EXPECT_TRUE(ran.empty());
  // These objects are locals, so their ids must be back at -1 before their destructors run.
  server.unregisterObject(&stranger);
  server.unregisterObject(&known);
  client.unregisterObject(&known);
  const std::string log = testsupport::readFile(home.path() + "/calls.log");
  EXPECT_NE(log.find("WARNING: RPC::receive(): dropped 'ReplicatedProbe' from a client"), std::string::npos) << log;
  EXPECT_NE(log.find("WARNING: RPC::receive(): skipped 'ReplicatedProbe' for object 77"), std::string::npos) << log;
  delete engine.pLogger;
  engine.pLogger = nullptr;
}

TEST_F(RemoteCallTest, NetDeleteRemovesTheObjectOnEveryPeerThatHasIt) {
  TestRole server(true), client(false), otherClient(false);
  RootObject root;
  server.registerObject(&root, 1);
  client.registerObject(&root, 1);
  otherClient.registerObject(&root, 1);
  server.pRootObject = &root;
  // Two separate objects under the same id stand for the server's copy and the client's copy of
  // one object.
  OxaBase* onServer = new OxaBase();
  OxaBase* onClient = new OxaBase();
  server.registerObject(onServer, 9);
  client.registerObject(onClient, 9);
  std::vector<int> lost;
  // Counts events: each one adds an entry to the list, whatever its type.
  struct Watcher : OxaBase {
    std::vector<int>* log;
    bool onEvent(OxaEvent*) override { log->push_back(1); return true; }
  } watcher;
  watcher.log = &lost;
  ObjectRef ref(&watcher);
  ref.setTarget(onClient);
  {
    CurrentRole current(&server);
    onServer->destroy();
  }
  EXPECT_EQ(server.sent, (std::vector<std::string>{RuntimeClass::hiddenName(0x4472ef3au)}));
  EXPECT_EQ(server.objects.count(9), 0u);
  std::unique_ptr<Packet> update = server.takeOutgoing();
  // Receiving moves the read position, so the second client gets its own copy, taken before the
  // first one reads.
  std::unique_ptr<Packet> copy(update->cloneAppend(update.get(), 0, 0));
  {
    CurrentRole current(&client);
    EXPECT_TRUE(RPC::receive(update.get(), false));
  }
  EXPECT_EQ(client.objects.count(9), 0u);
  EXPECT_EQ(ref.get(), nullptr) << "the client's object is gone";
  // Exactly one event reaches the reference's owner when the target is deleted.
  EXPECT_EQ(lost.size(), 1u);
  {
    CurrentRole current(&otherClient);  // has never seen object 9
    EXPECT_TRUE(RPC::receive(copy.get(), false));
  }
  // Unregistered objects are simply deleted, with or without a role.
  {
    CurrentRole current(&server);
    (new OxaBase())->destroy();
  }
  // Still one: destroying an object without an id sends nothing.
  EXPECT_EQ(server.sent.size(), 1u);
  for (TestRole* r : {&server, &client, &otherClient}) r->unregisterObject(&root);
}

TEST_F(RemoteCallTest, DeletingARegisteredObjectDirectlyIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The role, the object and its registration are all made inside the statement, because it runs
  // in a child process.
  EXPECT_EXIT(
      {
        TestRole role(true);
        CurrentRole current(&role);
        OxaBase* o = new OxaBase();
        role.registerObject(o, 5);
        delete o;
      },
      testing::ExitedWithCode(255),
      "Deletion of registered object 5 is not allowed \\(use NETDELETE instead\\).\n Function: OxaBase::~OxaBase");
}

TEST_F(RemoteCallTest, ReseedReachesEveryPeer) {
  TestRole server(true), client(false);
  RootObject root;
  server.registerObject(&root, 1);
  client.registerObject(&root, 1);
  // A fixed seed makes the draw below repeatable.
  seedGameRandom(0);
  const uint32_t seed = NetRandomSeedRPC::drawSeed();
  // The low 16 bits hold 38 (0x0026) and the high 16 bits 7719 (0x1e27), which together give the
  // 1e270026 expected in the description further down.
  EXPECT_EQ(seed, 38u | (7719u << 16));
  {
    CurrentRole current(&server);
    NetRandomSeedRPC::send(&root, seed);
  }
  std::unique_ptr<Packet> update = server.takeOutgoing();
  {
    CurrentRole current(&client);
    EXPECT_TRUE(RPC::receive(update.get(), false));
  }
  // The server seeds itself once while sending, and the client once on receipt, with the same
  // value.
  EXPECT_EQ(server.seeds, std::vector<uint32_t>{seed});
  EXPECT_EQ(client.seeds, std::vector<uint32_t>{seed});
  NetRandomSeedRPC m(&root, seed);
  PropertyContainer args("args", 0);
  m.describeArgs(&args);
  // The argument has an empty name, so its description starts with the colon.
  EXPECT_EQ(args.toString(), "args(:1e270026)");
  server.unregisterObject(&root);
  client.unregisterObject(&root);
}

TEST_F(RemoteCallTest, RootObjectDefaultsAndProperties) {
  TestRole server(true);
  CurrentRole current(&server);
  // The counter belongs to the role, not to the root object. The root's description reads it
  // through THEROLE, so a role has to be current when the tree is built and printed.
  server.nextObjectUID = 42;
  std::unique_ptr<BasicLink> made(RootObject::staticRuntimeClass()->createObject());
  RootObject* root = static_cast<RootObject*>(made.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(RootObject::staticRuntimeClass()->name, "_04790976");
  EXPECT_TRUE(RootObject::staticRuntimeClass()->isKindOf(OxaBase::staticRuntimeClass()));
  // The default hooks accept a null player and create no children.
  root->start();
  root->server_playerConnected(nullptr);
  root->server_playerDisconnected(nullptr);
  EXPECT_EQ(root->firstChild, nullptr);
  std::unique_ptr<PropertyContainer> tree(root->createPropertyContainer());
  const std::string text = tree->toString();
  EXPECT_NE(text.find(",THEROLE->nextObjectUID:42)"), std::string::npos) << text;
  // The expected ending is 27 characters long; this pins the counter as the last member listed.
  EXPECT_EQ(text.substr(text.size() - 27), ",THEROLE->nextObjectUID:42)");
}

// Random datagram contents: every call is refused or skipped, none runs, nothing breaks.
TEST_F(RemoteCallTest, RandomInputNeverRunsACall) {
  // The role has no registered objects, so even a well-formed call finds no target and is skipped.
  TestRole client(false);
  CurrentRole current(&client);
  uint32_t state = 12345;
  // A linear congruential generator with a fixed start, so each run tries the same bytes and a
  // failing round can be repeated. The upper 16 bits of the state are returned.
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 23 bytes; an empty packet never enters the receive loop.
    const int n = static_cast<int>(next() % 24);
    Packet p(Packet::FLAG_NETWORK, n);
    for (int i = 0; i < n; ++i) {
      uint8_t b = static_cast<uint8_t>(next());
      if (i == 0 && round % 2 == 0) b = static_cast<uint8_t>(b % 24);  // often a real class index
      p.doRaw(b);
    }
    p.rewindToRead();
    // A skipped call lets the loop go on to the next one in the same packet, while a refused one
    // ends it.
    while (p.remaining() > 0 && RPC::receive(&p, false)) {
    }
    refused += p.ok() ? 0 : 1;
  }
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(client.seeds.empty());
  // Guards the test itself: had no packet failed to read, the random bytes would not have
  // exercised the refusals.
  EXPECT_GT(refused, 0);
}
