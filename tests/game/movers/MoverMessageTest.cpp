// Values in a mover's or path's message that no peer can mean are refused where they are
// read: the client warns and gives up the session, and nothing runs with them.
#include <gtest/gtest.h>

#include "engine/net/RoleTestObjects.h"
#include "game/HostileCallTest.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"

namespace {

using hostilecall::Field;

class MoverMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    path = new MoverPath();
    server.registerObject(path);
    net = new NetBezierPath();
    server.registerObject(net);
    sequence = new MoverSequence();
    server.registerObject(sequence);
  }

  MoverPath* path = nullptr;
  NetBezierPath* net = nullptr;
  MoverSequence* sequence = nullptr;
};

}  // namespace

TEST_F(MoverMessageTest, OutOfRangeStylesAreRefused) {
  struct Case {
    const char* message;
    int32_t value;
    bool bRefused;
  } cases[] = {
      {"MoverProgressSetEasingRPC", 9, true},  {"MoverProgressSetEasingRPC", -1, true},
      {"MoverProgressSetEasingRPC", 8, false}, {"MoverPathSetPathStyleRPC", 3, true},
      {"MoverPathSetPathStyleRPC", 2, false},  {"MoverSetBlendInRPC", 10, true},
      {"MoverSetBlendInRPC", 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.value);
    const uint32_t before = client.refusedMessages;
    if (std::string(c.message) == "MoverSetBlendInRPC")
      deliver(c.message, path, {Field::integer(c.value), Field::half(0.5f)});
    else
      deliver(c.message, path, {Field::integer(c.value)});
    EXPECT_EQ(client.refusedMessages - before, c.bRefused ? 1u : 0u);
    MoverPath* mine = onClient(path);
    if (c.bRefused) {
      EXPECT_NE(mine->easingStyle, c.value);
      EXPECT_NE(mine->pathStyle, c.value);
      EXPECT_NE(mine->blendStyle, c.value);
    }
  }
  EXPECT_GE(env.countInLog("WARNING: "), 4);
}

TEST_F(MoverMessageTest, PathsTakeOnlyWhatTheyCanEvaluate) {
  deliver("NetBezierPathSetupRPC", net, {Field::integer(7), Field::half(0.1f), Field::half(0.0f)});
  EXPECT_EQ(client.refusedMessages, 1u);
  EXPECT_EQ(onClient(net)->style, 0);
  // Closing a path without a segment is ignored instead of stopping the program.
  deliver("NetBezierPathCloseRPC", net, {});
  deliver("MoverPathClosePathRPC", path, {});
  EXPECT_FALSE(onClient(net)->bLooping);
  EXPECT_FALSE(onClient(path)->path.bLooping);
  // A queue entry that is not a mover, or a mover already queued, is left alone.
  deliver("MoverSequenceAddMoverRPC", sequence, {});
  EXPECT_EQ(onClient(sequence)->getFirstChild(), nullptr);
}
