/*
 * Tests the role's message format, its reader, its fixed stepping, its quit texts and its clean-up
 * without a live link. Commands that one role writes to its outgoing packet are taken out as a
 * message and handed straight to another role's processMessage. THEROLE is shared by all roles and
 * moves to the newest one, so a test calls makeCurrent before it registers objects or processes
 * messages for a given role. A client needs the full state, with the root under id 1, before later
 * messages make sense to it.
 */
#include "engine/net/NetRole.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "NetTestSupport.h"
#include "RoleTestObjects.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/RuntimeClassManager.h"

using roletest::GrowRPC;
using roletest::TestRoot;
using roletest::Thing;

namespace {

// A role without a connection: what it would send is taken from its outgoing packet.
struct BareRole : NetRole {
  BareRole(OxaNetwork& n, bool bServer) : NetRole(n, GAME_LAN, "BVM", "Pilot", bServer, 4.05, 0.05) {}
  // Copies the pending bytes into a new packet set for reading and empties outgoing, so two calls
  // in a row never return the same command twice.
  std::unique_ptr<Packet> take() {
    auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, outgoing.size());
    p->append(&outgoing);
    p->rewindToRead();
    outgoing.reset();
    return p;
  }
};

// The command codes of a message, read the way the role reads them, with the ids that follow.
std::vector<int> commandsOf(Packet* m) {
  // Reading moves the packet's position, so a caller that still needs the message passes a copy.
  // THEROLE must know the ids of the COPYOBJ commands in it.
  std::vector<int> codes;
  while (m->remaining() > 0 && m->ok()) {
    uint8_t code = 0;
    // A code is two bits, low bit first: bits 1 and 0 give 1, bits 0 and 1 give 2.
    m->doBit(code, 0);
    m->doBit(code, 1);
    codes.push_back(code & 3);
    RuntimeClass* c = nullptr;
    uint32_t uid = 0;
    if (code == NetRole::SPAWNNAMED || code == NetRole::SPAWNOBJ) {
      m->doClassID(c);
      m->doUInt(uid);
    } else if (code == NetRole::COPYOBJ) {
      m->doUInt(uid);
      // A state copy carries no length here; only the object's own serializeState knows how many
      // bytes to consume before the next command code.
      if (OxaBase* o = THEROLE->findObject(uid)) o->serializeState(m);
    } else {
      // Leaves the loop before the id is pushed, so a call adds just its code and ends the list.
      break;  // a call's arguments are its class's business: the rest is not read here
    }
    codes.push_back(static_cast<int>(uid));
  }
  return codes;
}

class NetRoleTest : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    frame(0.01);
  }
  // The roles are locals of the test body and are gone by now, so the global pointer must not
  // carry over into the next test.
  void TearDown() override { THEROLE = nullptr; }
  // Sets the length of a frame, not a point in time: it stays in force until the next call, so
  // repeated ticks advance by dt each.
  void frame(double dt) {
    env.engine->timer.previousFrameStart = 0.0;
    env.engine->timer.frameStart = dt;
  }
  // Server-side root and the client that applied the server's full state.
  void startPair(BareRole& server, BareRole& client) {
    // Registering, writing and reading each happen with the matching role current. The client is
    // left current, so a test that goes on with the server has to switch back.
    server.makeCurrent();
    server.registerObject(new TestRoot(), 1);
    Packet full;
    server.writeFullState(&full);
    full.rewindToRead();
    client.makeCurrent();
    client.processMessage(&full);
    // Drops what the server queued while registering the root. The client already has the root
    // from the full state, and a test's next take() then holds only its own commands.
    server.take();
  }
  nettest::NetEngine env;
};

}  // namespace

TEST_F(NetRoleTest, IdsSpawnsAndTheFullState) {
  seedGameRandom(1234);
  BareRole server(*env.network, true), client(*env.network, false);
  // The first id is drawn from a range that starts at 2, since 1 belongs to the root.
  EXPECT_GE(server.nextObjectUID, 2);
  EXPECT_LE(server.nextObjectUID, 257);
  EXPECT_EQ(THEROLE, &client) << "a new role is the current one";
  startPair(server, client);
  ASSERT_NE(client.root, nullptr);
  EXPECT_EQ(client.root->getParent(), &client) << "the root hangs below its role";
  EXPECT_EQ(client.nextObjectUID, server.nextObjectUID) << "the root's state carries the next id";

  // Outside any remote call the server announces what it registers; inside a replicated
  // body every peer registers by itself, so nothing is announced.
  server.makeCurrent();
  const int32_t firstId = server.nextObjectUID;
  Thing* outside = new Thing();
  server.registerObject(outside);
  server.root->addChild(outside);
  // No tick runs in this test, so the body has to run on the server within send; the child
  // compared further down comes from that run.
  GrowRPC::send(outside, 7);
  auto step = server.take();
  // commandsOf gets a copy so that step is still unread when the client processes it.
  std::unique_ptr<Packet> copy(step->cloneAppend(step.get(), 0, 0));
  std::vector<int> codes = commandsOf(copy.get());
  EXPECT_EQ(codes, (std::vector<int>{NetRole::SPAWNOBJ, firstId, NetRole::RPC_CALL}))
      << "the child made inside the body is not announced";

  client.makeCurrent();
  client.processMessage(step.get());
  EXPECT_EQ(client.refusedMessages, 0u);
  EXPECT_EQ(client.objectMap.size(), server.objectMap.size());
  auto* mine = static_cast<Thing*>(client.findObject(static_cast<uint32_t>(firstId)));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->value, 7);
  ASSERT_NE(mine->getFirstChild(), nullptr);
  EXPECT_EQ(static_cast<Thing*>(mine->getFirstChild())->value, static_cast<Thing*>(outside->getFirstChild())->value);
  EXPECT_EQ(mine->getFirstChild()->objectUID, outside->getFirstChild()->objectUID);
  // Both peers run the body with their own generator, so equal generator states show that they are
  // still in step for later calls.
  EXPECT_TRUE(client.random == server.random) << "both drew the same numbers";
}

TEST_F(NetRoleTest, FullStateIsInAscendingIdOrderAndCommandsShareGroupBytes) {
  BareRole server(*env.network, true);
  server.makeCurrent();
  server.registerObject(new TestRoot(), 1);
  Thing* five = new Thing();
  Thing* three = new Thing();
  server.bExecutesOnClient = true;  // as inside a replicated body: no announcements
  server.registerObject(five, 5);
  server.registerObject(three, 3);
  server.root->addChild(five);
  server.root->addChild(three);
  Packet full;
  server.writeFullState(&full);
  full.rewindToRead();
  // Three spawns (code 1) come before three state copies (code 2), so all the objects exist before
  // the first state is read. Both halves run 1, 3, 5 although 5 was registered before 3.
  EXPECT_EQ(commandsOf(&full), (std::vector<int>{1, 1, 1, 3, 1, 5, 2, 1, 2, 3, 2, 5}));

  // The codes of the first four commands (1, 1, 1, 2) share the first group byte, bit 0 first.
  EXPECT_EQ(full.data()[0], 0x95);
  server.bExecutesOnClient = false;
}

TEST_F(NetRoleTest, RefusedInputEndsTheClientsSessionAndDropsNothingElse) {
  BareRole server(*env.network, true), client(*env.network, false);
  startPair(server, client);
  const std::string warning = "WARNING: ";
  // One malformed message: write fills the packet and logged is a fragment that the warning must
  // contain.
  struct Case {
    const char* name;
    std::function<void(Packet&)> write;
    const char* logged;
  };
  // Held in variables because doClassID and doUInt serve reading as well as writing and take their
  // argument by reference.
  RuntimeClass* thing = Thing::staticRuntimeClass();
  RuntimeClass* rpc = RPC::staticRuntimeClass();
  const std::vector<Case> cases = {
      {"spawn id out of step",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::SPAWNOBJ);
         p.doClassID(thing);
         // An announced spawn must carry exactly the id that the client's own counter is about to
         // give, so three too many is refused.
         uint32_t wrong = static_cast<uint32_t>(client.nextObjectUID + 3);
         p.doUInt(wrong);
       },
       "ID should be"},
      {"unknown class index",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::SPAWNNAMED);
         uint32_t index = 100000, uid = 50;
         // Written as a plain number in the place where the reader expects a class id.
         p.doUInt(index);
         p.doUInt(uid);
       },
       "SPAWNNAMED"},
      {"a class that is not an object",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::SPAWNNAMED);
         p.doClassID(rpc);
         uint32_t uid = 50;
         p.doUInt(uid);
       },
       "cannot be spawned"},
      {"an engine class that is no replicated object",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::SPAWNNAMED);
         RuntimeClass* base = OxaBase::staticRuntimeClass();
         p.doClassID(base);
         uint32_t uid = 51;
         p.doUInt(uid);
       },
       "'OxaBase' cannot be spawned"},
      {"a second root",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::SPAWNNAMED);
         p.doClassID(thing);
         // Id 1 is already held by the root from startPair.
         uint32_t uid = 1;
         p.doUInt(uid);
       },
       "taken or invalid"},
      {"state copy for an unknown id",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::COPYOBJ);
         uint32_t uid = 999;
         p.doUInt(uid);
       },
       "Could not find object ID 999"},
      {"truncated state copy",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::COPYOBJ);
         // The root exists, so the lookup succeeds and it is reading its state that runs past the
         // end of the message.
         uint32_t uid = 1;
         p.doUInt(uid);
       },
       "state of object 1"},
      {"remote call that is not one",
       [&](Packet& p) {
         client.writeCommand(&p, NetRole::RPC_CALL);
         p.doClassID(thing);
         uint32_t uid = 1;
         p.doUInt(uid);
       },
       "not a remote call"},
  };
  client.makeCurrent();
  const size_t before = client.objectMap.size();
  for (const Case& c : cases) {
    // One client serves all the cases, so the reason left by the case before must be cleared or
    // the check below would pass without a new refusal.
    client.quitReason = 0;
    Packet p;
    c.write(p);
    p.rewindToRead();
    // The log keeps growing over the cases; comparing with the count before shows that a refused
    // message logs exactly one warning.
    const int warningsBefore = env.countInLog(warning);
    client.processMessage(&p);
    EXPECT_EQ(client.quitReason, NetRole::QUIT_DISCONNECTED) << c.name;
    EXPECT_EQ(env.countInLog(warning), warningsBefore + 1) << c.name;
    EXPECT_NE(env.log().find(c.logged), std::string::npos) << c.name << "\n" << env.log();
    // An unchanged count shows that a refused spawn leaves no half-registered object behind.
    EXPECT_EQ(client.objectMap.size(), before) << c.name;
  }
  EXPECT_EQ(client.getQuitText(), "Disconnected from server.");

  // The server takes remote calls only from its clients.
  server.makeCurrent();
  Packet spawn;
  server.writeCommand(&spawn, NetRole::SPAWNNAMED);
  server.outgoing.reset();
  spawn.doClassID(thing);
  uint32_t uid = 60;
  spawn.doUInt(uid);
  spawn.rewindToRead();
  // The message is well formed and id 60 is free; it is refused because of its kind, and the
  // refusal is counted.
  server.processMessage(&spawn);
  EXPECT_EQ(server.findObject(60), nullptr);
  EXPECT_EQ(server.refusedMessages, 1u);
}

TEST_F(NetRoleTest, RandomAndTruncatedStreamsNeverCrashTheReader) {
  BareRole server(*env.network, true), client(*env.network, false);
  server.makeCurrent();
  server.registerObject(new TestRoot(), 1);
  // Written while only the root exists, so the five spawns and calls that follow are found in the
  // tail alone and a reader needs both messages in this order.
  Packet full;
  server.writeFullState(&full);
  server.take();
  for (int i = 0; i < 5; ++i) {
    Thing* t = new Thing();
    server.registerObject(t);
    server.root->addChild(t);
    GrowRPC::send(t, i);
  }
  auto tail = server.take();
  auto bytesOf = [](const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); };
  const std::vector<uint8_t> fullBytes = bytesOf(full), tailBytes = bytesOf(*tail);
  auto feed = [](NetRole& role, const std::vector<uint8_t>& bytes) {
    Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(bytes.size()));
    // doBytes takes a non-const pointer because it can also read into it; here it only copies out
    // of the vector. An empty vector is skipped, as its data() may be null.
    if (!bytes.empty()) p.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    p.rewindToRead();
    role.makeCurrent();
    role.processMessage(&p);
  };

  // A fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 gen(20261221);
  // The remainders by 3 (kind of damage) and by 4 (which message) combine differently over 12
  // rounds, so both messages meet all three kinds.
  for (int round = 0; round < 400; ++round) {
    BareRole fresh(*env.network, false);
    // Either message may be the damaged one; the tail only makes sense after the full state.
    const bool bDamageFull = round % 4 == 0;
    std::vector<uint8_t> bytes = bDamageFull ? fullBytes : tailBytes;
    // The new length runs from 0 to the full size, so an empty and a whole message can occur too.
    if (round % 3 == 0) bytes.resize(gen() % (bytes.size() + 1));  // truncated
    else if (round % 3 == 1) {
      // XOR with 1 to 255 changes the byte it hits. Round 4 makes 1 + 4 = 5 such hits. The
      // captured messages must not be empty, or the remainder would divide by zero.
      for (int k = 0; k < 1 + round % 5; ++k) bytes[gen() % bytes.size()] ^= static_cast<uint8_t>(1 + gen() % 255);
    } else {
      bytes.resize(gen() % 200);
      for (auto& b : bytes) b = static_cast<uint8_t>(gen());
    }
    if (!bDamageFull) feed(fresh, fullBytes);
    feed(fresh, bytes);
    // Whatever was accepted before the damage, the map's key and the object's own id must still
    // agree.
    for (auto& [id, o] : fresh.objectMap) ASSERT_EQ(o->objectUID, id);
  }
  // The undamaged messages are accepted whole.
  BareRole whole(*env.network, false);
  // Guards the test itself: a reader that refused everything would pass all the rounds above.
  feed(whole, fullBytes);
  feed(whole, tailBytes);
  EXPECT_EQ(whole.refusedMessages, 0u);
  EXPECT_EQ(whole.objectMap.size(), server.objectMap.size());
  EXPECT_TRUE(whole.random == server.random);
}

TEST_F(NetRoleTest, FixedStepsWithTheCatchUpRule) {
  BareRole role(*env.network, true);
  frame(0.01);
  std::vector<int> stepped;
  // A hundred frames of 10 ms make one second, which is 20 periods of 0.05 s.
  for (int i = 0; i < 100; ++i) {
    role.tick(0, 0);
    if (role.bStepThisFrame) stepped.push_back(i);
  }
  // One step in every fifth 10 ms frame (a frame's sum may land either side of a boundary).
  ASSERT_NEAR(static_cast<double>(stepped.size()), 20.0, 1.0);
  for (size_t i = 1; i < stepped.size(); ++i) {
    EXPECT_GE(stepped[i] - stepped[i - 1], 4);
    EXPECT_LE(stepped[i] - stepped[i - 1], 6);
  }
  EXPECT_EQ(THEROLE, nullptr) << "no role is current after a tick";
  // A stall of more than 5 seconds: one step, then on from the current time.
  frame(6.0);
  role.tick(0, 0);
  EXPECT_TRUE(role.bStepThisFrame);
  // The missed periods are dropped: the next step is due one period after the present time, not
  // after the old schedule.
  EXPECT_NEAR(role.nextStepTime, role.time + 0.05, 1e-9);
  frame(0.01);
  role.tick(0, 0);
  // Only 0.01 s of the new 0.05 s period has passed.
  EXPECT_FALSE(role.bStepThisFrame);
  // A shorter stall is caught up to the next period boundary, still one step.
  const int before = role.stepCount;
  frame(1.0);
  role.tick(0, 0);
  // One second spans 20 periods, yet stepCount rises by 1: missed steps are skipped, not replayed.
  EXPECT_EQ(role.stepCount, before + 1);
  EXPECT_GT(role.nextStepTime, role.time);
  // The small margin allows for rounding in the sums of frame times.
  EXPECT_LE(role.nextStepTime, role.time + 0.05 + 1e-9);
}

TEST_F(NetRoleTest, QuitTextsAreTheTextTablesQuitRows) {
  BareRole role(*env.network, false);
  struct Case {
    int32_t reason;
    TextId id;
    const char* english;
  };
  // QUIT_NONE and the unlisted reason 5 share the last row, which stands for any value without a
  // text of its own.
  const Case cases[] = {
      {NetRole::QUIT_DISCONNECTED, tid::QUITDISCONNECTED, "Disconnected from server."},
      {NetRole::QUIT_USERQUIT, tid::QUITUSERQUIT, "User requested exit."},
      {NetRole::QUIT_GAMEOVER, tid::QUITGAMEOVER, "Game over."},
      {NetRole::QUIT_PLAYBACKFINISHED, tid::QUITPLAYBACKFINISHED, "Playback finished."},
      {NetRole::QUIT_EMERGENCY, tid::QUITEMERGENCY, "Emergency exit requested."},
      {NetRole::QUIT_NONE, tid::QUITUNKNOWN, "Quit for an unknown reason."},
      {5, tid::QUITUNKNOWN, "Quit for an unknown reason."},
  };
  for (const Case& c : cases) {
    role.quitReason = c.reason;
    role.textSource = nullptr;  // no text table: the English column
    EXPECT_EQ(role.getQuitText(), c.english) << c.reason;
    // Returns the id it was asked for, so the check shows which row was chosen, independent of its
    // wording.
    role.textSource = [](TextId id) { return "text " + std::to_string(id); };
    EXPECT_EQ(role.getQuitText(), "text " + std::to_string(c.id)) << c.reason;
  }
}

namespace {

// Counts its deletions.
struct Counted : OxaBase {
  explicit Counted(int* n) : deletions(n) {}
  ~Counted() override { ++*deletions; }
  int* deletions;
};

// Like a dock its satellite: holds another object of the session outside the tree and takes it
// along when it goes.
struct Keeper : OxaBase {
  ~Keeper() override {
    // If the role deletes the kept object first, get() must give null by the time the keeper goes;
    // otherwise destroy would run on an object that no longer exists.
    if (OxaBase* o = kept.get()) o->destroy();
  }
  ObjectRef kept;
};

}  // namespace

// Registered objects outside the tree go with the role, each once, also when one of them takes
// another with it, whichever of the two the role comes to first.
TEST_F(NetRoleTest, OrphansThatTakeAnotherAlongGoOnce) {
  // Declared outside the inner block because the destructors write to it while the server goes.
  // Its size stays fixed, so the pointers to its elements remain valid.
  std::vector<int> deletions(8, 0);
  {
    BareRole server(*env.network, true);
    server.makeCurrent();
    server.registerObject(new TestRoot(), 1);
    for (int& n : deletions) {
      // Neither object is added to the root, so only the role's own clean-up, or the keeper's
      // destructor, can delete them.
      auto* keeper = new Keeper();
      auto* kept = new Counted(&n);
      server.registerObject(keeper);
      server.registerObject(kept);
      keeper->kept.setTarget(kept);
    }
    NetRole::clearCurrent();
  }
  // A 0 would mean an object that was never deleted, a 2 one that was deleted twice.
  for (int n : deletions) EXPECT_EQ(n, 1);
}
