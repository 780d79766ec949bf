// The wingman's state copies as no honest server writes them: one whose stage, time or volley
// count is out of range is refused whole, and the client keeps what it had.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/allies/RuzDaveSpaceship.h"

namespace {

// Registers one wingman on the server, so that the test can hand its client copy state packets
// written by hand.
class RuzDaveSpaceshipMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    ship = new RuzDaveSpaceship();
    server.registerObject(ship);
  }
  RuzDaveSpaceship* ship = nullptr;
};

}  // namespace

TEST_F(RuzDaveSpaceshipMessageTest, StateCopyOutOfRangeIsRefusedWhole) {
  // Each refused row breaks just one field, so a refusal can be traced to that field's check; the
  // last row shows that a good copy is still taken after refusals.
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
    // Read anew for each row because the rows share one ship: the first leaves VOLLEY and 3, which
    // the five refused rows after it must not change.
    const int32_t stageWas = mine->state, volleysWas = mine->shotsLeft;
    const int warnings = env.countInLog("WARNING: ");
    Packet p;
    server.makeCurrent();
    // The qualified call writes only the Enemy part, with valid values. The three fields after it
    // must follow in the order and encoding that the wingman's serializeState reads.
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
      // A refused copy logs exactly one warning, counted from before this row.
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1);
    }
  }
}
