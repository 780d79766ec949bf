#include "engine/net/NetRandom.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/RemoteCallRole.h"

namespace {
// A current role whose executing flags say "every peer runs this".
struct EveryPeer : RemoteCallRole {
  bool isServer() const override { return true; }
  void queueRPC(RPC*) override {}
  void unregisterObject(OxaBase*) override {}
  void seedRandom(uint32_t) override {}
  OxaBase* findObject(uint32_t) override { return nullptr; }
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
  EXPECT_EXIT(r.getI(3), testing::ExitedWithCode(255),
              "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient.*\n.*Function: NetRandom::getI");
  EXPECT_EXIT(r.getF(3.0f), testing::ExitedWithCode(255), "Function: NetRandom::getF");
  THEROLE = nullptr;
  EXPECT_EXIT(r.getI(3), testing::ExitedWithCode(255), "THEROLE->bExecutesOnServer");
}
