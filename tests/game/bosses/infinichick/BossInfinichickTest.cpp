// The infinichick twin on its own: the spiral's angles (the right twin's the left's mirror, the
// sixteen twin shots covering every sixteenth of a turn once), the class tree (neither it nor
// the superchick passes for the other), a twin never started, and what no honest server sends:
// a start of no side or of a started twin, a shot angle that is no number or past a turn, a
// state copy out of range, each refused with a warning; on a server and two clients, an attack
// kind the twin has not, refused with a warning on every peer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>

#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/enemies/ChickenField.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/core/Spawn.h"

using hostilecall::Field;

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

// Shot k of the left twin points at n(k) sixteenths of a turn's half: 0, 2, ... 14, then 17,
// 19, ... 31; the right twin's at minus that.
TEST(Infinichick, TwinShotAnglesSpiralOutBothWays) {
  const struct {
    int32_t shot;
    int sixteenths;
  } cases[] = {{0, 0},   {1, 2},   {2, 4},   {3, 6},   {4, 8},   {5, 10},  {6, 12},  {7, 14},
               {8, 17},  {9, 19},  {10, 21}, {11, 23}, {12, 25}, {13, 27}, {14, 29}, {15, 31}};
  for (const auto& c : cases) {
    const float left = static_cast<float>(c.sixteenths) * PI / 16.0f;
    EXPECT_NEAR(BossInfinichickA::twinShotAngle(c.shot, 0), left, 1e-5f) << c.shot;
    EXPECT_NEAR(BossInfinichickA::twinShotAngle(c.shot, 1), -left, 1e-5f) << c.shot;
  }
  // Each shot is two bolts half a turn apart: the sixteen shots of a twin point once each
  // along all 32 sixteenths of the half turn.
  for (const int32_t side : {0, 1}) {
    std::set<int> directions;
    for (int32_t k = 0; k < BossInfinichickA::TWIN_SHOTS; ++k)
      for (const float bolt : {0.0f, PI}) {
        const float a = BossInfinichickA::twinShotAngle(k, side) + bolt;
        const int n = static_cast<int>(std::lround(a / (PI / 16.0f)));
        directions.insert(((n % 32) + 32) % 32);
      }
    EXPECT_EQ(directions.size(), 32u) << side;
  }
}

// The multiplicity group tells the two bosses apart by class: the infinichick sits beside the
// superchick under the enemy base, and neither is the other.
TEST(Infinichick, NeitherBossPassesForTheOther) {
  RuntimeClassManager::getInstance()->build();
  RuntimeClass* twin = BossInfinichickA::staticRuntimeClass();
  RuntimeClass* super = BossSuperchickA::staticRuntimeClass();
  EXPECT_TRUE(twin->isKindOf(BossInfinichick::staticRuntimeClass()));
  EXPECT_TRUE(twin->isKindOf(Enemy::staticRuntimeClass()));
  EXPECT_EQ(BossInfinichick::staticRuntimeClass()->parent, Enemy::staticRuntimeClass());
  EXPECT_EQ(BossSuperchick::staticRuntimeClass()->parent, Enemy::staticRuntimeClass());
  EXPECT_FALSE(twin->isKindOf(BossSuperchick::staticRuntimeClass()));
  EXPECT_FALSE(super->isKindOf(BossInfinichick::staticRuntimeClass()));
  EXPECT_FALSE(BossInfinichick::staticRuntimeClass()->isKindOf(BossSuperchick::staticRuntimeClass()));
}

namespace {
class InfinichickMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    twin = new BossInfinichickA();
    server.registerObject(twin);
    superchick = new BossSuperchickA();
    server.registerObject(superchick);
  }
  // The client's twin as nothing has started it.
  void expectUnstarted(const char* what) {
    BossInfinichickA* mine = onClient(twin);
    EXPECT_EQ(mine->side, -1) << what;
    EXPECT_EQ(mine->state, 0) << what;
    EXPECT_EQ(mine->hitPoints, 0) << what;
    EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 0) << what;
  }
  void deliverAngle(OxaBase* target, float angle) {
    deliverWritten("BossInfinichickASetShotAngleRPC", target, [&](Packet& p) { p.doRaw(angle); });
  }
  BossInfinichickA* twin = nullptr;
  BossSuperchickA* superchick = nullptr;
};
}  // namespace

// Made and never started: no side, no stage, no hit points, on every peer.
TEST_F(InfinichickMessageTest, TwinNeverStartedHasNoSideStageOrHitPoints) {
  EXPECT_EQ(twin->side, -1);
  EXPECT_EQ(twin->state, 0);
  EXPECT_EQ(twin->hitPoints, 0);
  expectUnstarted("on the client");
}

// A start of no side, a client's start, one to a superchick or to nothing: each dropped with
// its warning (a refused side names the argument, and the role ends the session with the
// server that sent it), and the twin stays unstarted. The honest start then sets the twin up,
// and a second start is refused.
TEST_F(InfinichickMessageTest, ForgedStartsAreDroppedWithAWarning) {
  const struct {
    const char* what;
    OxaBase* target;
    int32_t side;
    bool bFromClient;
    const char* warning;
  } cases[] = {{"side 2", twin, 2, false, "WARNING: BossInfinichickAStartRPC::serializeArgs(): side 2 refused."},
               {"side -1", twin, -1, false, "WARNING: BossInfinichickAStartRPC::serializeArgs(): side -1 refused."},
               {"a superchick", superchick, 0, false, "WARNING: "},
               {"no target", nullptr, 0, false, "WARNING: "},
               {"from a client", twin, 0, true, "WARNING: "}};
  for (const auto& c : cases) {
    const int before = env.countInLog(c.warning);
    if (c.bFromClient)
      deliverFromClient("BossInfinichickAStartRPC", c.target);
    else
      deliver("BossInfinichickAStartRPC", c.target, {Field::integer(c.side)});
    EXPECT_EQ(env.countInLog(c.warning) - before, 1) << c.what;
    expectUnstarted(c.what);
    EXPECT_EQ(twin->side, -1) << c.what;
  }
  deliver("BossInfinichickAStartRPC", twin, {Field::integer(1)});
  BossInfinichickA* mine = onClient(twin);
  EXPECT_EQ(mine->side, 1);
  EXPECT_EQ(mine->hitPoints, BossInfinichick::HIT_POINTS);
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 3);
  const int before = env.countInLog("WARNING: BossInfinichickA::start(): ");
  deliver("BossInfinichickAStartRPC", twin, {Field::integer(0)});
  EXPECT_EQ(env.countInLog("WARNING: BossInfinichickA::start(): ") - before, 1) << "a second start";
  EXPECT_EQ(mine->side, 1);
  EXPECT_EQ(mine->hitPoints, BossInfinichick::HIT_POINTS);
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 3);
}

// A shot angle that is no number, infinite or past a turn (each refused by a line naming the
// argument), a client's, or one to a superchick: dropped with a warning; the honest one is kept
// as sent, to the bit.
TEST_F(InfinichickMessageTest, ForgedShotAnglesAreDroppedWithAWarning) {
  const auto angleRefused = [](const char* value) {
    return std::string("WARNING: BossInfinichickASetShotAngleRPC::serializeArgs(): angle ") + value + " refused.";
  };
  BossInfinichickA* mine = onClient(twin);
  mine->shotAngle = 0.5f;
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    OxaBase* target;
    float angle;
    std::string warning;
  } cases[] = {{"no number", twin, std::numeric_limits<float>::quiet_NaN(), angleRefused("nan")},
               {"infinite", twin, inf, angleRefused("inf")},
               {"minus infinite", twin, -inf, angleRefused("-inf")},
               {"past a turn", twin, 6.5f, angleRefused("6.500000")},
               {"past a turn back", twin, -6.5f, angleRefused("-6.500000")},
               {"a superchick", superchick, 1.0f, "WARNING: "}};
  for (const auto& c : cases) {
    const int before = env.countInLog(c.warning);
    deliverAngle(c.target, c.angle);
    EXPECT_EQ(env.countInLog(c.warning) - before, 1) << c.what;
    EXPECT_EQ(mine->shotAngle, 0.5f) << c.what;
  }
  const int before = env.countInLog("WARNING: ");
  deliverFromClient("BossInfinichickASetShotAngleRPC", twin);
  EXPECT_EQ(env.countInLog("WARNING: ") - before, 1) << "from a client";
  const float honest = -BossInfinichickA::twinShotAngle(15, 0);
  deliverAngle(twin, honest);
  EXPECT_EQ(mine->shotAngle, honest);
}

// A state copy with a stage the twin has not, a counter past the spiral, a shot angle that is
// no number or past a turn, a side other than none, left or right, or a bob phase outside its
// cycle is refused whole; the copy keeps what it had.
TEST_F(InfinichickMessageTest, StateOutOfRangeIsRefused) {
  BossInfinichickA* mine = onClient(twin);
  mine->state = 2;
  mine->attackCounter = 1;
  mine->shotAngle = 0.25f;
  mine->side = 0;
  mine->bobPhase = 0.5f;
  const struct {
    const char* what;
    int32_t state, counter;
    float angle;
    int32_t side;
    float phase;
  } cases[] = {{"stage past the last", 6, 0, 0.0f, 1, 0.1f},
               {"negative stage", -1, 0, 0.0f, 1, 0.1f},
               {"counter past the spiral", 2, 16, 0.0f, 1, 0.1f},
               {"negative counter", 2, -1, 0.0f, 1, 0.1f},
               {"angle no number", 2, 3, std::numeric_limits<float>::quiet_NaN(), 1, 0.1f},
               {"angle past a turn", 2, 3, 7.0f, 1, 0.1f},
               {"side 2", 2, 3, 0.0f, 2, 0.1f},
               {"side -2", 2, 3, 0.0f, -2, 0.1f},
               {"phase past the cycle", 2, 3, 0.0f, 1, 2.0f}};
  expectStateCopiesRefused(
      twin, cases,
      [](BossInfinichickA& t, const auto& c) {
        t.state = c.state;
        t.attackCounter = c.counter;
        t.shotAngle = c.angle;
        t.side = c.side;
        t.bobPhase = c.phase;
      },
      [](const BossInfinichickA& copy) {
        EXPECT_EQ(copy.state, 2);
        EXPECT_EQ(copy.attackCounter, 1);
        EXPECT_EQ(copy.shotAngle, 0.25f);
        EXPECT_EQ(copy.side, 0);
        EXPECT_EQ(copy.bobPhase, 0.5f);
      });
  // The honest copy is taken, the angle to the bit.
  server.makeCurrent();
  twin->state = 5;
  twin->attackCounter = 4;
  twin->shotAngle = BossInfinichickA::twinShotAngle(9, 1);
  twin->side = 1;
  twin->bobPhase = 0.25f;
  EXPECT_TRUE(copyStateToClient(twin));
  EXPECT_EQ(mine->state, 5);
  EXPECT_EQ(mine->attackCounter, 4);
  EXPECT_EQ(mine->shotAngle, twin->shotAngle);
  EXPECT_EQ(mine->side, 1);
}

// An attack kind the twin has not fires nothing on any peer and says so; its twin shot fires.
TEST(InfinichickPeers, UnknownAttackKindFiresNothing) {
  enemytest::ChickenField f;
  BossInfinichickA* twin = nullptr;
  f.asServer([&] {
    twin = spawn<BossInfinichickA>(f.gc->enemyLayer, [](BossInfinichickA* t) { BossInfinichickA::start(t, 0); });
  });
  f.frames(1);
  f.expectUnknownAttackKindsFireNothing(twin, {-1, 3, 1000}, BossInfinichickA::TWIN_SHOT);
}
