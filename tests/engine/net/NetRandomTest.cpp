#include "engine/net/NetRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "RoleHarness.h"
#include "engine/core/OneSidedBlock.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"

namespace {
// A current role whose executing flags say "every peer runs this"; a server unless told.
struct EveryPeer : RemoteCallRole {
  bool isServer() const override { return bServer; }
  void queueRPC(RPC*) override {}
  void unregisterObject(OxaBase*) override {}
  void seedRandom(uint32_t) override {}
  OxaBase* findObject(uint32_t) override { return nullptr; }
  bool bServer = true;
};

class NetRandomTest : public testing::Test {
 protected:
  void SetUp() override {
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    THEROLE = &role;
  }
  void TearDown() override { THEROLE = nullptr; }
  EveryPeer role;
};
}  // namespace

TEST_F(NetRandomTest, ReferenceOutputs) {
  NetRandom unseeded;
  EXPECT_EQ(unseeded.getIndex(), 625);
  EXPECT_EQ(unseeded.next(), 3499211612u);
  EXPECT_EQ(unseeded.next(), 581869302u);
  EXPECT_EQ(unseeded.next(), 3890346734u);
  // The reference implementation's 10000th output for the default seed.
  NetRandom r;
  uint32_t v = 0;
  for (int i = 0; i < 10000; ++i) v = r.next();
  EXPECT_EQ(v, 4123659995u);

  NetRandom one;
  one.seed(1);
  EXPECT_EQ(one.next(), 1791095845u);
  EXPECT_EQ(one.next(), 4282876139u);
  EXPECT_EQ(one.next(), 3093770124u);

  // The standard library's MT19937 agrees over several regenerations, for several seeds.
  for (uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    NetRandom mine;
    mine.seed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(mine.next(), reference()) << "seed " << seed << " draw " << i;
  }
}

TEST_F(NetRandomTest, WholeNumbersAndFractions) {
  struct Row {
    uint32_t n;
    uint32_t want;
  };
  for (Row row : {Row{10, 5}, Row{6, 1}}) {
    NetRandom r;
    r.seed(1);
    EXPECT_EQ(r.getI(row.n), row.want) << row.n;
  }
  NetRandom f;
  f.seed(1);
  EXPECT_FLOAT_EQ(f.getF(1.0f), 0.41702199f);
  f.seed(1);
  EXPECT_FLOAT_EQ(f.getF(100.0f), 41.702198f);

  // Zero ranges give 0 without a draw.
  NetRandom a, b;
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.getI(0), 0u);
  EXPECT_EQ(a.getF(0.0f), 0.0f);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.next(), b.next());

  // A negative max gives numbers between max and 0.
  NetRandom neg;
  neg.seed(3);
  for (int i = 0; i < 100; ++i) {
    float x = neg.getF(-5.0f);
    EXPECT_LE(x, 0.0f);
    EXPECT_GE(x, -5.0f);
  }
}

TEST_F(NetRandomTest, StateImageRoundTripsAndRefusesABadIndex) {
  NetRandom r;
  r.seed(42);
  for (int i = 0; i < 700; ++i) r.next();
  uint8_t image[NetRandom::STATE_BYTES];
  r.saveState(image);
  NetRandom copy;
  ASSERT_TRUE(copy.loadState(image));
  EXPECT_TRUE(copy == r);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(copy.next(), r.next());

  // The index is the last word; one past "never seeded" would read outside the state.
  image[NetRandom::STATE_BYTES - 4] = 0x72;
  image[NetRandom::STATE_BYTES - 3] = 0x02;
  NetRandom untouched;
  EXPECT_FALSE(untouched.loadState(image));
  EXPECT_EQ(untouched.getIndex(), 625);
}

TEST_F(NetRandomTest, DrawingOutsideCodeThatEveryPeerRunsIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  role.bExecutesOnClient = false;  // server-only code
  NetRandom r;
  // The error names the place of the draw, not the generator.
  EXPECT_EXIT(r.getI(3), testing::ExitedWithCode(255),
              "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient.*\n.*Function: "
              "NetRandomTest_DrawingOutsideCodeThatEveryPeerRunsIsFatal_Test::TestBody\\(\\)\n File: "
              "NetRandomTest.cpp");
  EXPECT_EXIT(r.getF(3.0f), testing::ExitedWithCode(255), "Function: NetRandomTest_Drawing");
  THEROLE = nullptr;
  EXPECT_EXIT(r.getI(3), testing::ExitedWithCode(255), "THEROLE->bExecutesOnServer");
}

// ---- The guard of one-sided blocks (debug and test builds) ----

namespace {

// A call that draws in its body; made here, it never leaves this process.
struct DrawingCall : RPC {
  DrawingCall(NetRandom& r, bool onServer, bool onClient) : RPC(onServer, onClient, false, nullptr), random(r) {}
  void execute() override {
    drawn = true;
    random.getI(10);
  }
  NetRandom& random;
  bool drawn = false;
};

}  // namespace

// Inside a body that every peer runs, a draw within a block that only one side runs is fatal,
// naming the block and the draw: blocks marked by hand, the server- and client-only blocks,
// a call made inside such a block (each peer makes its own: the clients make none), and the
// body of a call that runs on one side only.
TEST_F(NetRandomTest, DrawsInsideOneSidedBlocksAreFatalAndNameTheBlock) {
  if (!ONE_SIDED_GUARD) GTEST_SKIP() << "release builds mark no blocks";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  NetRandom r;
  const std::string draw = "\n Function: NetRandomTest_DrawsInsideOneSidedBlocksAreFatalAndNameTheBlock_Test::";
  const struct {
    const char* what;
    bool bServer;
    std::function<void()> run;
    std::string error;
  } cases[] = {
      {"marked server block", true, [&] { OneSidedBlock only(OneSidedBlock::SERVER, "the scores"); r.getI(3); },
       "only the server runs \\(the scores, NetRandomTest.cpp:[0-9]+ in "
       "NetRandomTest_.*\\).*" + draw},
      {"marked client block", false, [&] { OneSidedBlock only(OneSidedBlock::CLIENT); r.getF(1.0f); },
       "only clients run \\(NetRandomTest.cpp:[0-9]+ in NetRandomTest_"},
      {"server-only block", true, [&] { ServerOnlyBlock only; if (only.runs()) r.getI(3); },
       "only the server runs \\(NetRandomTest.cpp:[0-9]+"},
      {"client-only block", false, [&] { ClientOnlyBlock only; if (only.runs()) r.getI(3); },
       "only clients run \\(NetRandomTest.cpp:[0-9]+"},
      {"a call made inside a server block", true,
       [&] {
         OneSidedBlock only(OneSidedBlock::SERVER, "the scores");
         DrawingCall call(r, true, true);
         RPC::call(call);
       },
       "only the server runs \\(the scores, NetRandomTest.cpp"},
      {"a body only clients run", false,
       [&] {
         DrawingCall call(r, false, true);
         RPC::call(call);
       },
       "only clients run \\(RPC, RPC.cpp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    role.bServer = c.bServer;
    EXPECT_EXIT(c.run(), testing::ExitedWithCode(255), "A draw from the replicated generator inside a block that " + c.error);
  }
  // Outside the blocks, and inside a block's body that every peer runs, the draws go on.
  role.bServer = true;
  r.seed(1);
  r.next();
  { OneSidedBlock only(OneSidedBlock::SERVER); }
  const int32_t before = r.getIndex();
  r.getI(3);
  {
    OneSidedBlock only(OneSidedBlock::SERVER);
    EveryPeerBlock everyone;
    r.getI(3);
  }
  EXPECT_EQ(r.getIndex(), before + 2);
  EXPECT_EQ(OneSidedBlock::innermost(&role), nullptr);
}

// A call that the server's one-sided code sends runs on every peer: its body draws; one made
// inside a body stays with its maker and its blocks.
TEST_F(NetRandomTest, ACallThatTravelsLiftsTheBlocksItWasMadeIn) {
  NetRandom r;
  role.bExecutesOnServer = role.bExecutesOnClient = false;  // the server's own code, as its tick
  OneSidedBlock tick(OneSidedBlock::SERVER, "the tick");
  DrawingCall sent(r, true, true);
  RPC::call(sent);
  EXPECT_TRUE(sent.bTravelled);
  EXPECT_TRUE(sent.drawn);
  EXPECT_EQ(OneSidedBlock::innermost(&role), ONE_SIDED_GUARD ? &tick : nullptr) << "the block is back";
}

namespace {

// An object of one peer's own below its root (no peer replicates it), which runs a step
// each tick and each drawing.
struct LocalChild : OxaBase {
  void tick(double t, double dt) override {
    if (onTick) onTick();
    OxaBase::tick(t, dt);
  }
  void render() override {
    if (onRender) onRender();
    OxaBase::render();
  }
  std::function<void()> onTick, onRender;
};

}  // namespace

// A role's tick of its objects and its drawing are each peer's own: a draw there is fatal and
// names them. A call the server's tick sends runs on every peer, and its draw keeps the peers
// in step.
TEST(NetRandomGuard, TheRolesTickAndDrawingAreOneSidedTheCallsTheySendAreNot) {
  roletest::RoleHarness h;
  h.addClient();
  ASSERT_TRUE(h.connectAll());
  h.frames(10);
  roletest::Thing* thing = nullptr;
  h.asServer([&] {
    thing = new roletest::Thing();
    h.server->registerObject(thing);
    OxaBase::netAddChild(h.server->root, thing);
  });
  h.frames(2);
  auto* serverChild = new LocalChild();
  h.server->root->addChild(serverChild);
  int sent = 0;
  serverChild->onTick = [&] {
    if (sent++ < 3) roletest::GrowRPC::send(thing, sent);
  };
  h.frames(3);
  // The last call goes out with the server's next step, wherever in its period the sends fell.
  for (int i = 0; i < 10 && !h.server->bStepThisFrame; ++i) h.frame();
  EXPECT_EQ(thing->value, 3);
  EXPECT_EQ(h.firstDivergence(*h.clients[0]), "");

  if (!ONE_SIDED_GUARD) GTEST_SKIP() << "release builds mark no blocks";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  serverChild->onTick = [&] { h.server->random.getI(3); };
  EXPECT_EXIT(h.frame(), testing::ExitedWithCode(255),
              "inside a block that only the server runs \\(the role's tick of its objects, NetRole.cpp");
  serverChild->onTick = nullptr;
  auto* clientChild = new LocalChild();
  h.clients[0]->root->addChild(clientChild);
  clientChild->onRender = [&] { h.clients[0]->random.getF(1.0f); };
  EXPECT_EXIT(h.clients[0]->render(), testing::ExitedWithCode(255),
              "inside a block that only clients run \\(drawing, NetRole.cpp");
}
