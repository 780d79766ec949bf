// Values in a game object's or sphere's call that no peer can mean are refused where they are
// read: the client warns, and nothing runs with them.
#include <gtest/gtest.h>

#include "engine/net/RoleTestObjects.h"
#include "game/HostileCallTest.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"

namespace {

using hostilecall::Field;

class SessionMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    object = new GameObject();
    server.registerObject(object);
    sphere = new HitSphere();
    server.registerObject(sphere);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  void SetUp() override {
    HostileCallTest::SetUp();
    // A well-formed attach first, so that later refusals have a state to keep.
    deliver("HitSphereAttachRPC", sphere,
            {Field::pointer(object), Field::half(1), Field::half(2), Field::half(3)});
  }

  GameObject* object = nullptr;
  HitSphere* sphere = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(SessionMessageTest, AttachTakesOnlyAGameObjectAndAUsableRadius) {
  ASSERT_EQ(client.refusedMessages, 0u);
  HitSphere* mine = onClient(sphere);
  ASSERT_EQ(mine->owner, onClient(object));
  EXPECT_EQ(mine->localRadius, 3.0f);
  struct Case {
    const char* what;
    OxaBase* owner;
    float x, radius;
  } cases[] = {
      {"owner of another class", nullptr, 1, 5},
      {"negative radius", nullptr, 1, -2},
  };
  cases[0].owner = thing;
  cases[1].owner = object;
  for (const Case& c : cases) {
    const uint32_t before = client.refusedMessages;
    deliver("HitSphereAttachRPC", sphere,
            {Field::pointer(c.owner), Field::half(c.x), Field::half(0), Field::half(c.radius)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
    EXPECT_EQ(mine->owner, onClient(object)) << c.what;
    EXPECT_EQ(mine->localRadius, 3.0f) << c.what;
    EXPECT_EQ(mine->localOffset.x, 1.0f) << c.what;
  }
  EXPECT_GE(env.countInLog("WARNING: "), 2);
}

TEST_F(SessionMessageTest, DamageAndCrashArgumentsAreChecked) {
  const uint32_t before = client.refusedMessages;
  deliver("HitSphereDamageOwnerRPC", sphere,
          {Field::pointer(thing), Field::integer(10), Field::integer(2), Field::half(0),
           Field::half(0)});
  deliver("GameObjectOnCrashRPC", object, {Field::pointer(thing), Field::pointer(sphere)});
  EXPECT_EQ(client.refusedMessages - before, 2u);
  // Well-formed calls pass, a crash whose sphere has gone among them.
  deliver("HitSphereSetParamRPC", sphere, {Field::half(0.0f)});
  EXPECT_EQ(onClient(sphere)->damageFactor, 0.0f);
  deliver("GameObjectOnCrashRPC", object, {Field::pointer(nullptr), Field::pointer(sphere)});
  EXPECT_EQ(client.refusedMessages - before, 2u);
}
