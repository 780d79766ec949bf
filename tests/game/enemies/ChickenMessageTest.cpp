// Calls of the chicken family that no honest server writes: a body skin no texture has, and
// calls sent to an object of another class. The client refuses or drops each with a
// "WARNING: " line and keeps what it had.
#include <gtest/gtest.h>

#include "game/HostileCallTest.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Egg.h"
#include "game/enemies/Viruvor.h"
#include "game/projectiles/BulletBossInvaderChunk.h"

namespace {

using hostilecall::Field;

class ChickenMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    chicken = new Viruvor();
    server.registerObject(chicken);
    chick = new Chick();
    server.registerObject(chick);
    egg = new Egg();
    server.registerObject(egg);
    chunk = new BulletBossInvaderChunk();
    server.registerObject(chunk);
  }
  Viruvor* chicken = nullptr;
  Chick* chick = nullptr;
  Egg* egg = nullptr;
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

TEST_F(ChickenMessageTest, CallsToAnObjectOfAnotherClassAreDropped) {
  struct Case {
    const char* call;
    OxaBase* target;
  } cases[] = {
      {"ViruvorConstructRPC", chick},
      {"ViruvorSetModeRPC", egg},
      {"ChickConstructRPC", chicken},
      {"EggLaunchRPC", chick},
      {"EggBreakEggRPC", chicken},
      {"BulletDroppingsLaunchRPC", egg},
      {"BulletInvaderLaunchRPC", chunk},
      {"BulletBossInvaderChunkLaunchRPC", egg},
  };
  const Vector3 eggWas = onClient(egg)->position;
  for (const Case& c : cases) {
    const int warnings = env.countInLog("WARNING: ");
    if (std::string(c.call) == "ViruvorSetModeRPC")
      deliver(c.call, c.target, {Field::integer(1)});
    else if (std::string(c.call) == "EggLaunchRPC")
      deliver(c.call, c.target,
              {Field::half(1), Field::half(2), Field::half(0), Field::half(5), Field::bit(true), Field::bit(false)});
    else if (std::string(c.call) == "BulletBossInvaderChunkLaunchRPC")
      deliver(c.call, c.target, {Field::integer(0), Field::half(1), Field::half(2), Field::half(0), Field::half(5)});
    else if (std::string(c.call).find("Launch") != std::string::npos)
      deliver(c.call, c.target, {Field::half(1), Field::half(2), Field::half(0), Field::half(5)});
    else
      deliver(c.call, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << c.call;
  }
  EXPECT_EQ(onClient(chick)->getMoverSequence(), nullptr) << "no construction ran";
  EXPECT_EQ(onClient(chicken)->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(egg)->position, eggWas);
  EXPECT_EQ(client.refusedMessages, 0u) << "dropped, not refused: the session goes on";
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
