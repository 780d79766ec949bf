// The extra-life thresholds from a peer are range-checked where they are read, in the call
// that sets them and in a state copy: a record holds none (a step of 0) or a step no smaller
// than a game's, and a next threshold not below 0. A step of a point would give an extra life
// at every point and the loop that gives them would not end on the peer that took it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/session/PlayerInfo.h"

namespace {

using hostilecall::Field;

class ExtraLifeThresholdsTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    record = new PlayerInfo();
    server.registerObject(record);
  }
  PlayerInfo* record = nullptr;
};

TEST_F(ExtraLifeThresholdsTest, OutOfRangeThresholdsAreRefusedWhereRead) {
  const struct {
    int32_t next, step;
    bool bRefused;
  } cases[] = {{0, 0, false},           {1000000, 1000000, false}, {INT32_MAX, INT32_MAX, false},
               {0, 1, true},            {5000000, 999999, true},   {-1, 1000000, true},
               {1000000, -1000000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(formatString("%d, %d", c.next, c.step));
    const uint32_t refusedBefore = client.refusedMessages;
    deliver("PlayerInfoSetExtraLifeThresholdsRPC", record, {Field::integer(c.next), Field::integer(c.step)});
    EXPECT_EQ(client.refusedMessages - refusedBefore, c.bRefused ? 1u : 0u);
    PlayerInfo* copy = onClient(record);
    ASSERT_NE(copy, nullptr);
    if (!c.bRefused) {
      EXPECT_EQ(copy->nextExtraLifeScore, c.next);
      EXPECT_EQ(copy->extraLifeStep, c.step);
    }
    EXPECT_EQ(env.countInLog(formatString(
                  "WARNING: PlayerInfoSetExtraLifeThresholdsRPC::serializeArgs(): next extra life and step %d,%d refused.",
                  c.next, c.step)),
              c.bRefused ? 1 : 0);

    // The same numbers in a state copy.
    server.makeCurrent();
    PlayerInfo from, into;
    from.nextExtraLifeScore = c.next;
    from.extraLifeStep = c.step;
    Packet p;
    from.serializeState(&p);
    p.rewindToRead();
    into.serializeState(&p);
    EXPECT_EQ(p.ok(), !c.bRefused);
    EXPECT_EQ(env.countInLog(formatString(
                  "WARNING: PlayerInfo::serializeState(): extra lives at %d points in steps of %d are out of range",
                  c.next, c.step)),
              c.bRefused ? 1 : 0);
  }
}

}  // namespace
