// Values in a game object's or sphere's call that no peer can mean are refused where they are
// read: the client warns, and nothing runs with them.
#include <gtest/gtest.h>

#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"
#include "game/session/GameObject.h"
#include "game/session/HitSphere.h"

using roletest::BareRole;

namespace {

// One argument of a call. The braces fill kind, f, object, i in that order, so a pointer is
// written {POINTER, 0, obj} and an integer {INT, 0, nullptr, 10}; only the member that matches
// kind is sent.
struct Field {
  enum Kind { INT, HALF, POINTER, BIT };
  Kind kind;
  float f = 0;
  OxaBase* object = nullptr;
  int32_t i = 0;
};

class SessionMessageTest : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    server.makeCurrent();
    server.registerObject(new roletest::TestRoot(), 1);
    object = new GameObject();
    server.registerObject(object);
    sphere = new HitSphere();
    server.registerObject(sphere);
    // Registered like the others, so the client holds it too: a call that names it is refused for
    // its class, not for an unknown id.
    thing = new roletest::Thing();
    server.registerObject(thing);
    server.take();
    // The full state gives the client its own copies under the server's ids, which onClient()
    // relies on to pair the two.
    Packet full;
    server.writeFullState(&full);
    full.rewindToRead();
    client.receive(&full);
    // A well-formed attach first, so that later refusals have a state to keep.
    deliver("HitSphereAttachRPC", sphere,
            {{Field::POINTER, 0, object}, {Field::HALF, 1}, {Field::HALF, 2}, {Field::HALF, 3}});
  }
  // Runs before the fixture's members are destroyed, so the global never points at a dead role.
  void TearDown() override { THEROLE = nullptr; }

  // A call of the named class to the target, as a hostile server would write it.
  void deliver(const char* className, OxaBase* target, std::initializer_list<Field> fields) {
    server.makeCurrent();
    Packet p;
    server.writeCommand(&p, NetRole::RPC_CALL);
    // A failed lookup ends only this helper, not the test that called it.
    RuntimeClass* c = RuntimeClassManager::getInstance()->findById(hashClassName(className));
    ASSERT_NE(c, nullptr) << className;
    p.doClassID(c);
    p.doPointer2(target);
    // Fields go out in the order given, without names or types, so the list must match the order
    // in which the call reads its arguments.
    for (Field f : fields) {
      if (f.kind == Field::INT) p.doInt(f.i);
      if (f.kind == Field::HALF) p.doHalfFloat(f.f);
      if (f.kind == Field::POINTER) p.doPointer2(f.object);
    }
    p.rewindToRead();
    client.receive(&p);
  }
  template <class T>
  T* onClient(T* o) {
    return static_cast<T*>(client.findObject(static_cast<uint32_t>(o->objectUID)));
  }

  // Declared before the roles, which take its network by reference, and so destroyed after them.
  nettest::NetEngine env;
  BareRole server{*env.network, true};
  BareRole client{*env.network, false};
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
  // Each case has a single fault: the wrong class comes with a usable radius of 5, the radius of
  // -2 with a valid owner.
  cases[0].owner = thing;
  cases[1].owner = object;
  for (const Case& c : cases) {
    const uint32_t before = client.refusedMessages;
    deliver("HitSphereAttachRPC", sphere,
            {{Field::POINTER, 0, c.owner}, {Field::HALF, c.x}, {Field::HALF, 0}, {Field::HALF, c.radius}});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
    EXPECT_EQ(mine->owner, onClient(object)) << c.what;
    // Still the 3 from SetUp, neither 5 nor -2: a refused call leaves no part of itself behind.
    EXPECT_EQ(mine->localRadius, 3.0f) << c.what;
    EXPECT_EQ(mine->localOffset.x, 1.0f) << c.what;
  }
  EXPECT_GE(env.countInLog("WARNING: "), 2);
}

TEST_F(SessionMessageTest, DamageAndCrashArgumentsAreChecked) {
  const uint32_t before = client.refusedMessages;
  // Only the first pointer is of a wrong class here; the numbers are ordinary.
  deliver("HitSphereDamageOwnerRPC", sphere,
          {{Field::POINTER, 0, thing}, {Field::INT, 0, nullptr, 10}, {Field::INT, 0, nullptr, 2}, {Field::HALF, 0},
           {Field::HALF, 0}});
  deliver("GameObjectOnCrashRPC", object, {{Field::POINTER, 0, thing}, {Field::POINTER, 0, sphere}});
  EXPECT_EQ(client.refusedMessages - before, 2u);
  // Well-formed calls pass, a crash whose sphere has gone among them.
  deliver("HitSphereSetParamRPC", sphere, {{Field::HALF, 0.0f}});
  // Zero is a legal factor, the lower edge of what passes.
  EXPECT_EQ(onClient(sphere)->damageFactor, 0.0f);
  deliver("GameObjectOnCrashRPC", object, {{Field::POINTER, 0, nullptr}, {Field::POINTER, 0, sphere}});
  // Counted from the same start, so still 2 means that neither well-formed call was refused: a
  // null first pointer passes where the Thing did not.
  EXPECT_EQ(client.refusedMessages - before, 2u);
}
