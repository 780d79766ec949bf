// Values in a mover's or path's message that no peer can mean are refused where they are
// read: the client warns and gives up the session, and nothing runs with them.
#include <gtest/gtest.h>

#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"
#include "game/motion/MoverPath.h"
#include "game/motion/MoverSequence.h"
#include "game/motion/NetBezierPath.h"

using roletest::BareRole;

namespace {

struct Field {
  enum Kind { INT, HALF, POINTER, BIT };
  Kind kind;
  int32_t i = 0;
  float f = 0;
};

class MoverMessageTest : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    server.makeCurrent();
    server.registerObject(new roletest::TestRoot(), 1);
    path = new MoverPath();
    server.registerObject(path);
    net = new NetBezierPath();
    server.registerObject(net);
    sequence = new MoverSequence();
    server.registerObject(sequence);
    server.take();
    Packet full;
    server.writeFullState(&full);
    full.rewindToRead();
    client.receive(&full);
  }
  void TearDown() override { THEROLE = nullptr; }

  // A call of the named class to the target, as a hostile server would write it.
  void deliver(const char* className, OxaBase* target, std::initializer_list<Field> fields) {
    server.makeCurrent();
    Packet p;
    server.writeCommand(&p, NetRole::RPC_CALL);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findById(hashClassName(className));
    ASSERT_NE(c, nullptr) << className;
    p.doClassID(c);
    p.doPointer2(target);
    for (Field f : fields) {
      if (f.kind == Field::INT) p.doInt(f.i);
      if (f.kind == Field::HALF) p.doHalfFloat(f.f);
      if (f.kind == Field::BIT) {
        uint8_t b = static_cast<uint8_t>(f.i);
        p.doBit(b, 0);
      }
    }
    p.rewindToRead();
    client.receive(&p);
  }
  template <class T>
  T* onClient(T* o) {
    return static_cast<T*>(client.findObject(static_cast<uint32_t>(o->objectUID)));
  }

  nettest::NetEngine env;
  BareRole server{*env.network, true};
  BareRole client{*env.network, false};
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
      deliver(c.message, path, {{Field::INT, c.value}, {Field::HALF, 0, 0.5f}});
    else
      deliver(c.message, path, {{Field::INT, c.value}});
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
  deliver("NetBezierPathSetupRPC", net, {{Field::INT, 7}, {Field::HALF, 0, 0.1f}, {Field::HALF, 0, 0.0f}});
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
