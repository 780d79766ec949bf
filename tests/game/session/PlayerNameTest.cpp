// A player's name from a peer is cleaned where it is read: in the calls that name a record's
// player (its construction and a placeholder's claim) and in the record's state copy, so a
// hostile peer's escape, bell, CR and LF bytes never reach the log or the messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/session/PlayerInfo.h"

namespace {

constexpr const char* FORGED = "Eve\x1B[2K\r\nWARNING: forged\x07\x1E{f}";
constexpr const char* CLEANED = "Eve[2KWARNING: forged";

class PlayerNameTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    record = new PlayerInfo();
    server.registerObject(record);
  }
  PlayerInfo* record = nullptr;
};

TEST_F(PlayerNameTest, ForgedNamesAreCleanedWhereRead) {
  const struct {
    const char* call;
    bool bWithPlayerID;
  } calls[] = {{"PlayerInfoConstructRPC", true}, {"PlayerInfoClaimRPC", false}};
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    onClient(record)->name = "before";
    const uint32_t refused = client.refusedMessages;
    deliverWritten(c.call, record, [&](Packet& p) {
      uint32_t host = 0x1234;
      int32_t playerID = 1;
      std::string name = FORGED;
      p.doRaw(host);
      if (c.bWithPlayerID) p.doInt(playerID);
      p.doUString(name, PlayerInfo::NAME_LIMIT);
    });
    EXPECT_EQ(client.refusedMessages, refused);
    EXPECT_EQ(onClient(record)->name, CLEANED);
  }

  server.makeCurrent();
  PlayerInfo from, into;
  from.name = FORGED;
  Packet p;
  from.serializeState(&p);
  p.rewindToRead();
  into.serializeState(&p);
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(into.name, CLEANED);
}

}  // namespace
