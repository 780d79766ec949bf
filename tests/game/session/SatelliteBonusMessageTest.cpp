// The bonus that announces a docked satellite names its type: from the server's stream, a type
// outside 0 to 3 is refused where the call is read, with a warning; the types of the table go
// through.
#include <gtest/gtest.h>

#include "engine/core/TextUtils.h"
#include "game/HostileCallTest.h"
#include "game/session/PlayerInfo.h"

namespace {

using hostilecall::Field;

class SatelliteBonusMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    record = new PlayerInfo();
    server.registerObject(record);
  }
  PlayerInfo* record = nullptr;
};

TEST_F(SatelliteBonusMessageTest, TypesOutsideTheTableAreRefusedWhereRead) {
  const struct {
    int32_t type;
    bool bRefused;
  } cases[] = {{0, false}, {3, false}, {4, true}, {-1, true}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const uint32_t refusedBefore = client.refusedMessages;
    const int warningsBefore = env.countInLog("WARNING: ");
    deliver("PlayerInfoGiveBonusRPC", record, {Field::integer(PlayerInfo::BONUS_SATELLITE), Field::integer(c.type)});
    EXPECT_EQ(client.refusedMessages - refusedBefore, c.bRefused ? 1u : 0u);
    EXPECT_EQ(env.countInLog("WARNING: ") - warningsBefore, c.bRefused ? 2 : 0) << "the call's line and the role's";
    if (c.bRefused) {
      EXPECT_EQ(env.countInLog(formatString("WARNING: PlayerInfoGiveBonusRPC::serializeArgs(): bonus %d,%d refused.",
                                            PlayerInfo::BONUS_SATELLITE, c.type)),
                1);
    }
  }
  // Another bonus's value is no satellite type: the same number passes.
  const uint32_t refusedBefore = client.refusedMessages;
  deliver("PlayerInfoGiveBonusRPC", record, {Field::integer(0), Field::integer(7)});
  EXPECT_EQ(client.refusedMessages, refusedBefore);
}

}  // namespace
