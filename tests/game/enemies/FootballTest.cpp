// The kicked ball on a server and two clients: it goes round its holders' list in order, a
// gone holder skipped from the next pass on, and vanishes everywhere once fewer than two
// entries or no living first holder are left; a pass of no time lands at once; a client whose
// holders are all gone before the server's vanish reaches it passes nothing and waits; the
// ball counts in no statistics and takes no damage; and the calls and state copies no honest
// server sends are refused or dropped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ChickenField.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/core/Spawn.h"
#include "game/enemies/Football.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameController.h"

using enemytest::ChickenField;
using enemytest::TestEnemy;

namespace {

class BallField : public ChickenField {
 public:
  BallField() : ChickenField(2) {}

  TestEnemy* holder(Vector3 at) { return spawn<TestEnemy>(at, 100, 10.0f); }
  // Server code as the ring wave makes one: the spawn recipe into the enemy layer, then the
  // holders in the order the ball is to travel.
  Football* ball(const std::vector<Enemy*>& list, double first, double hold, double pass) {
    Football* b = nullptr;
    asServer([&] {
      b = ::spawn<Football>(gc->enemyLayer, [&](Football* o) {
        Football::construct(o, Vector3(0.0f, -30.0f, 0.0f), first, hold, pass);
      });
      for (Enemy* e : list) Football::addHolder(b, e);
    });
    return b;
  }
  bool goneEverywhere(uint32_t id) {
    for (NetRole* role : roles())
      if (role->findObject(id)) return false;
    return true;
  }
  // Each peer's first holder, as the server's object ids.
  std::vector<int32_t> firstHolders(Football* b) {
    std::vector<int32_t> ids;
    for (Football* copy : copies(b)) {
      OxaBase* first = copy ? copy->firstHolder() : nullptr;
      ids.push_back(first ? first->objectUID : -1);
    }
    return ids;
  }
};

Vector3 ballAt(Football* b) { return b->getMoverSequence()->position; }

}  // namespace

// Holders A, B and C: A keeps the ball for the first hold, then it flies to B in the pass time
// and lands there, holds, flies to C, and so on; every peer passes alike. The roll is the
// clients' own (a pass to the right rolls it clockwise) and stops as the pass lands. A holder
// that dies is skipped from the next pass on; once one entry is left the ball vanishes on
// every peer.
TEST(FootballPasses, TheBallGoesRoundItsListSkippingTheGone) {
  BallField f;
  TestEnemy* a = f.holder({-200, 0, 0});
  TestEnemy* b = f.holder({0, 200, 0});
  TestEnemy* c = f.holder({200, 0, 0});
  Football* ball = f.ball({a, b, c}, 0.5, 0.2, 1.0);
  const uint32_t id = uint32_t(ball->objectUID);
  auto all = [](int32_t uid) { return std::vector<int32_t>(3, uid); };
  f.frames(2);
  for (Football* copy : f.copies(ball)) {
    EXPECT_EQ(copy->state, Football::STATE_TAKEN);
    EXPECT_EQ(copy->holderCount(), 3);
  }
  EXPECT_EQ(f.firstHolders(ball), all(a->objectUID));
  EXPECT_NEAR(ballAt(ball).x, -200.0f, 0.01f);
  EXPECT_NEAR(ballAt(ball).y, -30.0f, 0.01f);

  f.run(0.4);
  EXPECT_EQ(f.firstHolders(ball), all(a->objectUID)) << "kept for the first hold";
  f.run(0.1);
  EXPECT_EQ(f.firstHolders(ball), all(b->objectUID));
  for (Football* copy : f.copies(ball)) {
    EXPECT_EQ(copy->state, Football::STATE_PASS);
    auto* glide = dynamic_cast<MoverFixed*>(copy->getMoverSequence()->getCurrent());
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->parent.get(), copy->firstHolder());
    EXPECT_FLOAT_EQ(glide->blendRate, 1.0f);
    EXPECT_EQ(glide->lifetime, 1.0);
  }
  f.run(0.3);
  EXPECT_EQ(ball->spin, 0.0f) << "the server does not roll it";
  for (size_t k = 1; k < 3; ++k) EXPECT_NEAR(f.copies(ball)[k]->spin, -8.0f * std::cos(std::atan2(230.0f, 200.0f)), 0.5f);
  EXPECT_EQ(f.h.divergence(), "");
  f.run(0.75);
  for (Football* copy : f.copies(ball)) {
    EXPECT_EQ(copy->state, Football::STATE_HOLD);
    EXPECT_EQ(copy->spin, 0.0f);
    EXPECT_NEAR(ballAt(copy).x, 0.0f, 0.01f);
    EXPECT_NEAR(ballAt(copy).y, 170.0f, 0.01f);
  }
  f.run(0.2);
  EXPECT_EQ(f.firstHolders(ball), all(c->objectUID));

  // A dies on its way round: the next pass goes from C to B.
  f.asServer([&] { Enemy::die(a, nullptr); });
  f.run(1.2);
  EXPECT_EQ(f.firstHolders(ball), all(b->objectUID));
  for (Football* copy : f.copies(ball)) EXPECT_EQ(copy->holderCount(), 2);
  EXPECT_EQ(f.h.divergence(), "");

  // C dies too: the next pass drops it, one entry is left, and the ball goes.
  f.asServer([&] { Enemy::die(c, nullptr); });
  f.run(0.5);
  ASSERT_FALSE(f.goneEverywhere(id)) << "B still holds it";
  f.run(1.0);
  EXPECT_TRUE(f.goneEverywhere(id));
  EXPECT_EQ(f.h.divergence(), "");
}

// With no holder, one holder, or a first holder that is gone, the ball vanishes in the
// server's first tick, on every peer.
TEST(FootballPasses, FewerThanTwoHoldersOrNoFirstOneAndTheBallGoes) {
  for (int holders : {0, 1, 2}) {
    SCOPED_TRACE(holders);
    BallField f;
    std::vector<Enemy*> list;
    for (int i = 0; i < holders; ++i) list.push_back(f.holder({float(100 * i), 0, 0}));
    Football* ball = f.ball(list, 2.0, 0.1, 3.0);
    const uint32_t id = uint32_t(ball->objectUID);
    if (holders == 2) {
      f.frames(2);
      ASSERT_FALSE(f.goneEverywhere(id));
      f.asServer([&] { Enemy::die(list[0], nullptr); });
    }
    f.frames(3);
    EXPECT_TRUE(f.goneEverywhere(id));
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A pass of no time divides by nothing: it lands at once, on every peer, and the hold follows.
TEST(FootballPasses, APassOfNoTimeLandsAtOnce) {
  BallField f;
  TestEnemy* a = f.holder({-200, 0, 0});
  TestEnemy* b = f.holder({200, 0, 0});
  Football* ball = f.ball({a, b}, 0.3, 0.5, 0.0);
  f.run(0.35);
  for (Football* copy : f.copies(ball)) {
    EXPECT_EQ(copy->state, Football::STATE_HOLD);
    EXPECT_TRUE(std::isfinite(ballAt(copy).x) && std::isfinite(ballAt(copy).y));
    EXPECT_NEAR(ballAt(copy).x, 200.0f, 0.01f);
    EXPECT_NEAR(ballAt(copy).y, -30.0f, 0.01f);
  }
  EXPECT_EQ(ball->firstHolder(), b);
  f.run(0.5);
  EXPECT_EQ(ball->firstHolder(), a);
  EXPECT_NEAR(ballAt(ball).x, -200.0f, 0.01f);
  EXPECT_EQ(f.h.divergence(), "");
}

// A client that sees the last of its holders go before the server does (its list empty when a
// pass begins) passes nothing: no mover, no next stage, no warning. The server's vanish then
// takes its ball like every other peer's. (Its lists forced apart from the server's, it made
// fewer movers, so the registries are not compared here.)
TEST(FootballPasses, AClientWithNoHolderLeftPassesNothingAndWaits) {
  BallField f;
  TestEnemy* a = f.holder({-200, 0, 0});
  TestEnemy* b = f.holder({200, 0, 0});
  Football* ball = f.ball({a, b}, 0.5, 0.2, 1.0);
  const uint32_t id = uint32_t(ball->objectUID);
  f.frames(2);
  Football* mine = f.copies(ball)[1];
  for (BasicLink* n = mine->holders.firstChild; n; n = n->next) static_cast<ObjectRefNode*>(n)->ref.setTarget(nullptr);
  Mover* before = mine->getMoverSequence()->getCurrent();
  const int warnings = f.h.env.countInLog("WARNING: ");
  f.h.clients[0]->makeCurrent();
  mine->state = Football::STATE_PASS;
  mine->local_onStateChange();
  NetRole::clearCurrent();
  EXPECT_EQ(mine->holders.firstChild, nullptr) << "the gone ones dropped";
  EXPECT_EQ(mine->state, Football::STATE_PASS);
  EXPECT_EQ(mine->getMoverSequence()->getCurrent(), before) << "no pass";
  EXPECT_EQ(f.h.env.countInLog("WARNING: "), warnings);

  f.run(2.0);
  ASSERT_EQ(f.h.on(*f.h.clients[0], ball), mine) << "it waits for the server";
  EXPECT_EQ(mine->holders.firstChild, nullptr);
  f.asServer([&] { Enemy::die(a, nullptr); });
  f.frames(3);
  EXPECT_TRUE(f.goneEverywhere(id));
  EXPECT_NE(f.h.on(*f.h.clients[0], static_cast<Enemy*>(b)), nullptr) << "the rest plays on";
}

// The ball never dies: it is left out of the wave's statistics (or no clean sweep could be
// paid), counts as a required enemy while it is in play, and a hit deals nothing.
TEST(FootballStatistics, TheBallCountsInNoStatisticsAndTakesNoDamage) {
  BallField f;
  const int32_t spawned = f.gc->waveStats.enemiesSpawned;
  TestEnemy* a = f.holder({-200, 0, 0});
  TestEnemy* b = f.holder({200, 0, 0});
  Football* ball = f.ball({a, b}, 2.0, 0.1, 3.0);
  f.frames(2);
  EXPECT_FALSE(ball->bCountsInStatistics);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned - spawned, 2) << "the holders alone";
  EXPECT_EQ(f.gc->primaryEnemies, 3);
  int32_t dealt = -1;
  f.asServer([&] { dealt = ball->takeDamage(nullptr, 1000, 1, ball->position, nullptr); });
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(ball->hitPoints, 0);
  f.frames(2);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A state copy with a stage outside the cycle, a negative time in it, a negative first hold or
// pass or hold, a time past the
// longest, more holders than a ball may have or the ball among
// its own holders is refused with one warning; the client keeps its ball as it was. An honest
// copy stands for the list, read twice it does not grow it.
TEST(FootballState, CopiesOutOfRangeAreRefusedAndAnHonestOneReplacesTheList) {
  BallField f;
  TestEnemy* a = f.holder({-200, 0, 0});
  TestEnemy* b = f.holder({200, 0, 0});
  Football* ball = f.ball({a, b}, 2.0, 0.1, 3.0);
  f.frames(2);
  Football* mine = f.copies(ball)[1];
  const struct {
    const char* what;
    int32_t state;
    double time, first, hold, pass;
    float offsetX;
    int extraHolders;
    bool bSelf;
  } cases[] = {
      {"stage 5", 5, 0.5, 2.0, 0.1, 3.0, 0.0f, 0, false},
      {"stage -1", -1, 0.5, 2.0, 0.1, 3.0, 0.0f, 0, false},
      {"a time below 0", 1, -1.0, 2.0, 0.1, 3.0, 0.0f, 0, false},
      {"a first hold below 0", 1, 0.5, -1.0, 0.1, 3.0, 0.0f, 0, false},
      {"a hold below 0", 1, 0.5, 2.0, -0.5, 3.0, 0.0f, 0, false},
      {"a pass below 0", 1, 0.5, 2.0, 0.1, -0.5, 0.0f, 0, false},
      {"a pass past the longest", 1, 0.5, 2.0, 0.1, 5000.0, 0.0f, 0, false},
      {"a first hold past the longest", 1, 0.5, 4000.0, 0.1, 3.0, 0.0f, 0, false},
      {"too many holders", 1, 0.5, 2.0, 0.1, 3.0, 0.0f, Football::MOST_HOLDERS - 1, false},
      {"the ball its own holder", 1, 0.5, 2.0, 0.1, 3.0, 0.0f, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int warnings = f.h.env.countInLog("WARNING: Football::serializeState");
    Packet p;
    f.asServer([&] {
      const int32_t s = ball->state;
      const double t = ball->timeInState, first = ball->firstHoldTime, hold = ball->holdTime, pass = ball->passTime;
      const Vector3 offset = ball->holdOffset;
      ball->state = c.state;
      ball->timeInState = c.time;
      ball->firstHoldTime = c.first;
      ball->holdTime = c.hold;
      ball->passTime = c.pass;
      ball->holdOffset.x = c.offsetX;
      for (int n = 0; n < c.extraHolders; ++n) ball->holders.add(a);
      if (c.bSelf) ball->holders.add(ball);
      ball->serializeState(&p);
      while (ball->holderCount() > 2) static_cast<OxaBase*>(ball->holders.lastChild)->destroy();
      ball->state = s;
      ball->timeInState = t;
      ball->firstHoldTime = first;
      ball->holdTime = hold;
      ball->passTime = pass;
      ball->holdOffset = offset;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(f.h.env.countInLog("WARNING: Football::serializeState") - warnings, 1);
    EXPECT_EQ(mine->state, Football::STATE_TAKEN);
    EXPECT_DOUBLE_EQ(mine->firstHoldTime, 2.0);
    EXPECT_DOUBLE_EQ(mine->passTime, 3.0);
    EXPECT_FLOAT_EQ(mine->holdOffset.x, 0.0f);
    EXPECT_EQ(mine->holderCount(), 2);
  }
  for (int n = 0; n < 2; ++n) {
    Packet p;
    f.asServer([&] { ball->serializeState(&p); });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(mine->holderCount(), 2);
    EXPECT_EQ(mine->firstHolder(), f.h.on(*f.h.clients[0], static_cast<Enemy*>(a)));
  }
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

using hostilecall::Field;

class FootballMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    ball = new Football();
    server.registerObject(ball);
    holder = new TestEnemy();
    server.registerObject(holder);
    notABall = new MoverFixed();
    server.registerObject(notABall);
  }
  Football* ball = nullptr;
  TestEnemy* holder = nullptr;
  MoverFixed* notABall = nullptr;
};

}  // namespace

// Construct calls with a negative first hold or pass, a hold of nothing, a time past the
// longest are refused where they are read; nothing is constructed.
TEST_F(FootballMessageTest, TimetableOutOfRangeIsRefused) {
  const struct {
    const char* what;
    float first, hold, pass;
  } cases[] = {
      {"first hold below 0", -1.0f, 0.1f, 3.0f}, {"hold of 0", 2.0f, 0.0f, 3.0f},
      {"hold and pass of 0", 2.0f, 0.0f, 0.0f},  {"pass below 0", 2.0f, 0.1f, -1.0f},
      {"pass past the longest", 2.0f, 0.1f, 5000.0f}, {"first hold past the longest", 4000.0f, 0.1f, 3.0f},
  };
  for (const auto& c : cases) {
    const uint32_t before = client.refusedMessages;
    deliver("FootballConstructRPC", ball,
            {Field::half(c.first), Field::half(c.hold), Field::half(c.pass), Field::half(0.0f), Field::half(-30.0f)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
  }
  EXPECT_EQ(onClient(ball)->getMoverSequence(), nullptr) << "nothing constructed";
  EXPECT_EQ(onClient(ball)->firstHoldTime, 0.0);
}

// A holder that is none or the ball itself is dropped with a warning and adds nothing; an
// honest one starts the ball, which (never constructed: no times) passes once and then waits
// in its hold instead of kicking round its list without end.
TEST_F(FootballMessageTest, AHolderThatIsNoneOrTheBallItselfIsDropped) {
  for (OxaBase* bad : {static_cast<OxaBase*>(nullptr), static_cast<OxaBase*>(ball)}) {
    const int warnings = env.countInLog("WARNING: FootballAddHolderRPC::execute(): ");
    deliver("FootballAddHolderRPC", ball, {Field::pointer(bad)});
    EXPECT_EQ(env.countInLog("WARNING: FootballAddHolderRPC::execute(): ") - warnings, 1);
    EXPECT_EQ(onClient(ball)->holderCount(), 0);
  }
  deliver("FootballAddHolderRPC", ball, {Field::pointer(holder)});
  EXPECT_EQ(onClient(ball)->holderCount(), 1);
  EXPECT_EQ(onClient(ball)->firstHolder(), onClient(holder));
  EXPECT_EQ(onClient(ball)->state, Football::STATE_HOLD);
}

// Every call of the ball's, sent to an object of another class or to none, is dropped with one
// warning; sent by a client, the server drops it with one warning too. Nothing runs.
TEST_F(FootballMessageTest, ForgedCallsAreDroppedWithAWarning) {
  const char* calls[] = {"FootballConstructRPC", "FootballAddHolderRPC", "FootballPassToRPC", "FootballVanishRPC",
                         "FootballOnStateChangeRPC"};
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    for (OxaBase* target : {static_cast<OxaBase*>(notABall), static_cast<OxaBase*>(nullptr)}) {
      const int warnings = env.countInLog("WARNING: ");
      const uint32_t refused = client.refusedMessages;
      if (std::string(call) == "FootballConstructRPC")
        deliver(call, target, {Field::half(2.0f), Field::half(0.1f), Field::half(3.0f), Field::half(0.0f), Field::half(0.0f)});
      else if (std::string(call) == "FootballAddHolderRPC" || std::string(call) == "FootballPassToRPC")
        deliver(call, target, {Field::pointer(holder)});
      else
        deliver(call, target, {});
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << (target ? "another class" : "none");
      EXPECT_EQ(client.refusedMessages, refused);
    }
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, ball);
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
  }
  EXPECT_EQ(ball->holderCount(), 0);
  EXPECT_EQ(onClient(ball)->holderCount(), 0);
  EXPECT_EQ(ball->state, Football::STATE_WAITING);
  EXPECT_EQ(onClient(ball)->state, Football::STATE_WAITING);
}
