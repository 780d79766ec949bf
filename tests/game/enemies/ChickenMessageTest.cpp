// Calls of the chicken family that no honest server writes: a body skin no texture has, a
// chunk below the sheet, a state copy with a skin of neither kind. The client refuses each with
// a "WARNING: " line and keeps what it had.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/PropertyBool.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyFloat.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/HostileCallTest.h"
#include "game/enemies/Viruvor.h"
#include "game/projectiles/BulletBossInvaderChunk.h"

namespace {

using hostilecall::Field;

class ChickenMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    chicken = new Viruvor();
    server.registerObject(chicken);
    chunk = new BulletBossInvaderChunk();
    server.registerObject(chunk);
  }
  Viruvor* chicken = nullptr;
  BulletBossInvaderChunk* chunk = nullptr;
};

}  // namespace

TEST_F(ChickenMessageTest, BodySkinOutsideTheTexturesIsRefused) {
  Viruvor* mine = onClient(chicken);
  deliver("ViruvorSetSkinStyleRPC", chicken, {Field::integer(1), Field::integer(-8)});
  ASSERT_EQ(client.refusedMessages, 0u);
  EXPECT_EQ(mine->skinStyle, Viruvor::SKIN_METAL);
  EXPECT_EQ(mine->skinVariant, -8);
  for (int32_t style : {2, -1, 1000}) {
    const uint32_t before = client.refusedMessages;
    deliver("ViruvorSetSkinStyleRPC", chicken, {Field::integer(style), Field::integer(3)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << style;
    EXPECT_EQ(mine->skinStyle, Viruvor::SKIN_METAL) << style;
    EXPECT_EQ(mine->skinVariant, -8) << style;
  }
  EXPECT_GE(env.countInLog("WARNING: "), 3);
}

TEST_F(ChickenMessageTest, ChunkIndexBelowTheSheetIsRefused) {
  BulletBossInvaderChunk* mine = onClient(chunk);
  deliver("BulletBossInvaderChunkLaunchRPC", chunk,
          {Field::integer(3), Field::half(10), Field::half(20), Field::half(1), Field::half(100)});
  ASSERT_EQ(client.refusedMessages, 0u);
  EXPECT_EQ(mine->chunkIndex, 3);
  deliver("BulletBossInvaderChunkLaunchRPC", chunk,
          {Field::integer(-1), Field::half(30), Field::half(40), Field::half(1), Field::half(100)});
  EXPECT_EQ(client.refusedMessages, 1u);
  EXPECT_EQ(mine->chunkIndex, 3);
  EXPECT_EQ(mine->position.x, 10.0f);
  EXPECT_GE(env.countInLog("WARNING: "), 1);
}

// A state copy whose body skin no texture has is refused as a whole; the copy before it stays.
TEST_F(ChickenMessageTest, StateCopyWithAnUnknownBodySkinIsRefused) {
  struct Case {
    int32_t style;
    bool refused;
  } cases[] = {{Viruvor::SKIN_METAL, false}, {3, true}, {-2, true}};
  for (const Case& c : cases) {
    server.makeCurrent();
    chicken->skinStyle = c.style;
    chicken->skinVariant = 40 + c.style;
    Packet p;
    server.writeCommand(&p, NetRole::COPYOBJ);
    auto id = static_cast<uint32_t>(chicken->objectUID);
    p.doUInt(id);
    chicken->serializeState(&p);
    p.rewindToRead();
    const uint32_t before = client.refusedMessages;
    client.receive(&p);
    EXPECT_EQ(client.refusedMessages - before, c.refused ? 1u : 0u) << c.style;
    EXPECT_EQ(onClient(chicken)->skinStyle, Viruvor::SKIN_METAL) << c.style;
  }
  EXPECT_GE(env.countInLog("WARNING: "), 2);
}

namespace {

// The described arguments of a call, leaves in wire order.
void collectLeaves(Property* p, std::vector<Property*>& out) {
  for (BasicLink* child = p->firstChild; child; child = child->next) collectLeaves(static_cast<Property*>(child), out);
  if (!p->firstChild && !dynamic_cast<PropertyContainer*>(p)) out.push_back(p);
}

}  // namespace

// The launch travels as the hand-written message wrote it: the target, the point, heading and
// speed as shared half floats, then the two skin flags as bits, which are described now too.
TEST(EggLaunchWire, FlagsTravelAsTwoBitsAfterTheHalves) {
  RuntimeClassManager::getInstance()->build();
  RuntimeClass* c = RuntimeClassManager::getInstance()->findById(hashClassName("EggLaunchRPC"));
  ASSERT_NE(c, nullptr);
  OxaBase target;
  target.objectUID = 7;
  for (bool skinA : {false, true}) {
    for (bool skinB : {false, true}) {
      SCOPED_TRACE(testing::Message() << skinA << skinB);
      std::unique_ptr<RPC> m(c->createMessage());
      PropertyContainer args("", 0);
      m->describeArgs(&args);
      std::vector<Property*> leaves;
      collectLeaves(&args, leaves);
      ASSERT_EQ(leaves.size(), 6u);
      const float halves[4] = {12.5f, -3.25f, 1.5f, 80.0f};
      for (int i = 0; i < 4; ++i) *dynamic_cast<PropertyFloat&>(*leaves[i]).field = halves[i];
      *dynamic_cast<PropertyBool&>(*leaves[4]).field = skinA;
      *dynamic_cast<PropertyBool&>(*leaves[5]).field = skinB;
      m->target = &target;
      Packet declared(Packet::FLAG_NETWORK);
      m->serializeArgs(&declared);

      Packet written(Packet::FLAG_NETWORK);
      OxaBase* t = &target;
      written.doPointer2(t);
      for (float h : halves) doSharedHalfFloat(&written, h);
      uint8_t a = skinA ? 1 : 0, b = skinB ? 1 : 0;
      written.doBit(a, 0);
      written.doBit(b, 0);
      ASSERT_EQ(declared.size(), written.size());
      EXPECT_EQ(std::vector<uint8_t>(declared.data(), declared.data() + declared.size()),
                std::vector<uint8_t>(written.data(), written.data() + written.size()));
    }
  }
}
