// The wingman's calls and state copies as no honest server writes them: calls to an object of
// another class or to one the client does not hold are dropped with a "WARNING: " line, and a
// state copy whose stage, time or volley count is out of range is refused whole. The client
// keeps what it had.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/allies/RuzDaveSpaceship.h"

namespace {

using hostilecall::Field;

class RuzDaveSpaceshipMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    ship = new RuzDaveSpaceship();
    server.registerObject(ship);
    other = new Enemy();
    server.registerObject(other);
  }
  // The three arguments of each call, honest in form.
  void deliverEach(OxaBase* target) {
    deliver("RuzDaveSpaceshipEnterRPC", target, {Field::pointer(nullptr)});
    deliver("RuzDaveSpaceshipFlyToRPC", target, {Field::half(1), Field::half(2), Field::half(3), Field::half(4)});
    deliver("RuzDaveSpaceshipFireRPC", target, {Field::half(5), Field::half(6), Field::half(1.5f)});
    deliver("RuzDaveSpaceshipOnStateChangeRPC", target, {});
  }
  RuzDaveSpaceship* ship = nullptr;
  Enemy* other = nullptr;
};

}  // namespace

TEST_F(RuzDaveSpaceshipMessageTest, CallsToAnotherClassOrToNoObjectAreDropped) {
  EXPECT_EQ(wrongClassDrops([&] { deliverEach(other); }), 4);

  // Registered on the server after the client took its copy: the client holds no such object.
  auto* absent = new RuzDaveSpaceship();
  server.registerObject(absent);
  const int missing = env.countInLog("which is not here.");
  deliverEach(absent);
  EXPECT_EQ(env.countInLog("which is not here.") - missing, 4);

  EXPECT_EQ(client.refusedMessages, 0u) << "dropped, not refused";
  RuzDaveSpaceship* mine = onClient(ship);
  EXPECT_EQ(mine->getMoverSequence(), nullptr) << "never entered";
  EXPECT_EQ(mine->state, RuzDaveSpaceship::IDLE);
}

TEST_F(RuzDaveSpaceshipMessageTest, StateCopyOutOfRangeIsRefusedWhole) {
  const struct {
    int32_t stage;
    float time;
    int32_t volleys;
    bool bTaken;
  } cases[] = {
      {RuzDaveSpaceship::VOLLEY, 0.5f, 3, true}, {4, 0.5f, 3, false},  {-1, 0.5f, 3, false},
      {RuzDaveSpaceship::HOP, -1.0f, 3, false},  {RuzDaveSpaceship::HOP, 0.5f, 6, false}, {RuzDaveSpaceship::HOP, 0.5f, -1, false},
      {RuzDaveSpaceship::IDLE, 0.0f, 0, true},
  };
  RuzDaveSpaceship* mine = onClient(ship);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.time << " " << c.volleys);
    const int32_t stageWas = mine->state, volleysWas = mine->shotsLeft;
    const int warnings = env.countInLog("WARNING: ");
    Packet p;
    server.makeCurrent();
    ship->Enemy::serializeState(&p);
    int32_t stage = c.stage, volleys = c.volleys;
    float time = c.time;
    p.doInt(stage);
    p.doHalfFloat(time);
    p.doInt(volleys);
    p.rewindToRead();
    client.makeCurrent();
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bTaken);
    if (c.bTaken) {
      EXPECT_EQ(mine->state, c.stage);
      EXPECT_EQ(mine->shotsLeft, c.volleys);
      EXPECT_NEAR(mine->timeInState, c.time, 1e-3);
      EXPECT_EQ(env.countInLog("WARNING: "), warnings);
    } else {
      EXPECT_EQ(mine->state, stageWas);
      EXPECT_EQ(mine->shotsLeft, volleysWas);
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1);
    }
  }
}
