#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/session/RulesSession.h"
#include "game/session/SessionTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/media/Sound.h"
#include "game/GameHarness.h"
#include "game/core/HitSphere.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/RoleTestSupport.h"
#include "engine/net/SnapshotPacket.h"

using gametest::GameHarness;
using sessiontest::TestGameObject;
using sessiontest::TestRules;

namespace {

// A harness whose every peer has the controller's rules.
struct Session : sessiontest::RulesSession {
  using RulesSession::RulesSession;
  TestGameObject* spawn(bool enemy, Vector3 at, const std::vector<Vector3>& spheres) {
    TestGameObject* o = nullptr;
    h.asServer([&] { o = TestGameObject::spawn(h.server->root, enemy, at, spheres); });
    return o;
  }
  std::vector<HitSphere*> spheresOf(GameObject* o) {
    std::vector<HitSphere*> list;
    for (ChildIterator it(&o->hitSpheres); !it.bEnd; it.advance()) list.push_back(static_cast<HitSphere*>(it.current));
    return list;
  }
  // Every peer's record of one object's crashes, the server's first.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> crashesOf(TestGameObject* o) {
    std::vector<std::vector<std::pair<int32_t, int32_t>>> all{o->crashes};
    for (auto& c : h.clients) all.push_back(h.on(*c, o)->crashes);
    return all;
  }
};

}  // namespace

// Points scale with the difficulty; a difficulty the controller cannot have is a fault.
TEST(GameObjectPoints, CalcPointsByDifficulty) {
  Session s(0);
  GameObject o;
  o.basePoints = 10;
  const struct {
    int32_t difficulty, points;
  } cases[] = {{0, 10}, {1, 30}, {2, 90}};
  s.h.asServer([&] {
    for (auto c : cases) {
      s.rules[0]->difficulty = c.difficulty;
      EXPECT_EQ(o.calcPoints(), c.points) << c.difficulty;
    }
    s.rules[0]->difficulty = 3;
    EXPECT_DEATH(o.calcPoints(), "GC->difficulty<=2");
  });
}

// A state copy carries the flat play field only: position (5, 6, 7), rotation (0.1, 0.2, 0.3)
// and scale (2, 3, 4) arrive as (5, 6, 0), (0, 0, 0.3) and (2, 3, 1), and the spheres follow.
TEST(GameObjectPeers, StateCopyFlattensTheObjectAndMovesItsSpheres) {
  Session s(0);
  TestGameObject* o = s.spawn(false, {0, 0, 0}, {{10, 0, 4}});
  s.h.asServer([&] {
    o->position = Vector3(5, 6, 7);
    o->rotation = Vector3(0.1f, 0.2f, 0.3f);
    o->scale = Vector3(2, 3, 4);
    o->setAngle(1.25f);
    o->updateXform();
    GameObject::setIntangible(o, true);
  });
  s.frames(3);
  Client* late = s.h.addClient("Late", GameHarness::FRAME / 2);
  s.rules.push_back(std::make_unique<TestRules>(*late));
  ASSERT_TRUE(s.h.connectAll());
  s.frames(5);
  auto* copy = s.h.on(*late, o);
  ASSERT_NE(copy, nullptr);
  const float eps = 0.01f;
  EXPECT_NEAR(copy->position.x, 5, eps);
  EXPECT_NEAR(copy->position.y, 6, eps);
  EXPECT_EQ(copy->position.z, 0);
  EXPECT_EQ(copy->rotation.x, 0);
  EXPECT_EQ(copy->rotation.y, 0);
  EXPECT_NEAR(copy->rotation.z, 0.3f, 0.001f);
  EXPECT_NEAR(copy->scale.x, 2, eps);
  EXPECT_NEAR(copy->scale.y, 3, eps);
  EXPECT_EQ(copy->scale.z, 1);
  EXPECT_NEAR(copy->angle, 1.25f, 0.001f);
  EXPECT_NEAR(copy->heading.x, std::cos(copy->angle), 1e-6);
  EXPECT_NEAR(copy->heading.y, std::sin(copy->angle), 1e-6);
  EXPECT_TRUE(copy->bIntangible);
  // The sphere sits at the copy's own transform of its offset, without a path across the copy.
  auto spheres = s.spheresOf(copy);
  ASSERT_EQ(spheres.size(), 1u);
  HitSphere* sphere = spheres[0];
  EXPECT_EQ(sphere->owner, copy);
  Vector3 expected;
  copy->local2world(&expected, &sphere->localOffset);
  EXPECT_NEAR(sphere->position.x, expected.x, eps);
  EXPECT_NEAR(sphere->position.y, expected.y, eps);
  EXPECT_NEAR(sphere->position.x, 5 + 20 * std::cos(0.3f), 0.05f);
  EXPECT_NEAR(sphere->radius, 8, eps);
  EXPECT_TRUE(sphere->previousPosition == sphere->position);
  // Once the server's object is flat too, the peers hold the same state.
  s.h.asServer([&] {
    o->position.z = 0;
    o->rotation.x = o->rotation.y = 0;
    o->scale.z = 1;
    o->updateXform();
  });
  EXPECT_EQ(s.h.divergence(), "");
  EXPECT_EQ(late->refusedMessages, 0u);
  // The next move of the owner moves the sphere with the radius of the attach.
  late->makeCurrent();
  copy->setScaleXY(1.0f);
  NetRole::clearCurrent();
  EXPECT_NEAR(sphere->radius, 4, eps);
}

// A game object's hit sphere list, read from a snapshot or a peer's state copy, holds spheres
// alone: a list that brings an object of another class (here a game object) is refused with
// a warning, and the refused snapshot leaves nothing registered; the same list of spheres is
// taken.
TEST(GameObjectState, HitSphereListTakesSpheresOnly) {
  RuntimeClassManager::getInstance()->build();
  nettest::NetEngine env;
  for (bool forged : {false, true}) {
    SCOPED_TRACE(forged ? "a game object in the list" : "spheres only");
    roletest::BareRole saving(*env.network, true);
    saving.makeCurrent();
    auto* object = new TestGameObject();
    saving.registerObject(object);
    saving.addChild(object);
    auto* sphere = new HitSphere();
    saving.registerObject(sphere);
    sphere->local_attach(object, 3.0f, 0.0f, 0.0f, 5.0f);
    auto* stranger = new TestGameObject();
    saving.registerObject(stranger);
    if (forged) object->hitSpheres.addChild(stranger);
    else saving.addChild(stranger);
    SnapshotPacket out;
    OxaBase* ref = object;
    out.doPointer2(ref);

    roletest::BareRole loading(*env.network, true);
    loading.makeCurrent();
    const int warned = env.countInLog("WARNING: GameObject::serializeState(): object");
    {
      SnapshotPacket in(out.size());
      std::vector<uint8_t> bytes(out.data(), out.data() + out.size());
      in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
      in.rewindToRead();
      OxaBase* got = nullptr;
      in.doPointer2(got);
      ASSERT_EQ(in.ok(), !forged) << in.failure();
      if (!forged) {
        auto* copy = dynamic_cast<TestGameObject*>(got);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->hitSpheres.getFirstChild(), copy->hitSpheres.getLastChild());
        auto* copied = dynamic_cast<HitSphere*>(copy->hitSpheres.getFirstChild());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->owner, copy);
        loading.addChild(copy);  // it goes with the role
      }
    }
    EXPECT_EQ(env.countInLog("WARNING: GameObject::serializeState(): object"), warned + (forged ? 1 : 0));
    if (forged) {
      EXPECT_TRUE(loading.objectMap.empty()) << "the refused snapshot took back what it registered";
      object->hitSpheres.removeChild(stranger);
      saving.addChild(stranger);
    }
  }
}

// Every enabled own sphere crashes into the first live, enabled, in-bounds, tangible enemy
// sphere it meets, in list order; every peer runs the crash once.
TEST(GameObjectPeers, CrashTestSendsOneCrashPerOwnSphere) {
  Session s(2);
  TestGameObject* ship = s.spawn(false, {0, 0, 0}, {{-10, 0, 5}, {10, 0, 5}});
  TestGameObject* left = s.spawn(true, {-10, 8, 0}, {{0, 0, 5}});
  TestGameObject* right = s.spawn(true, {10, 8, 0}, {{0, 0, 5}});
  TestGameObject* second = s.spawn(true, {-12, 6, 0}, {{0, 0, 5}});
  s.frames(3);
  const auto own = s.spheresOf(ship);
  const int32_t l = s.spheresOf(left)[0]->objectUID, r = s.spheresOf(right)[0]->objectUID;
  // Both own spheres touch; the left one touches two enemies and takes the first listed.
  s.h.asServer([&] { GameObject::checkCrashCollisions(ship); });
  s.frames(3);
  const std::vector<std::pair<int32_t, int32_t>> both{{own[0]->objectUID, l}, {own[1]->objectUID, r}};
  for (const auto& peer : s.crashesOf(ship)) EXPECT_EQ(peer, both);
  EXPECT_TRUE(left->crashes.empty());  // the reaction is the crashing object's
  EXPECT_EQ(s.h.divergence(), "");
  (void)second;
}

// Spheres the crash test must pass over: out of the play field, disabled, an intangible
// owner's, a destroyed one's node; a disabled own sphere does not test at all.
TEST(GameObjectPeers, CrashTestSkipsWhatCannotBeHit) {
  Session s(1);
  TestGameObject* ship = s.spawn(false, {0, 0, 0}, {{0, 0, 10}});
  TestGameObject* enemy = s.spawn(true, {5, 0, 0}, {{0, 0, 5}});
  s.frames(3);
  HitSphere* target = s.spheresOf(enemy)[0];
  HitSphere* mine = s.spheresOf(ship)[0];
  auto crashes = [&] {
    ship->crashes.clear();
    s.h.on(*s.h.clients[0], ship)->crashes.clear();
    s.h.asServer([&] { GameObject::checkCrashCollisions(ship); });
    s.frames(2);
    EXPECT_EQ(ship->crashes.size(), s.h.on(*s.h.clients[0], ship)->crashes.size());
    return ship->crashes.size();
  };
  ASSERT_EQ(crashes(), 1u);  // the fixture does crash

  s.h.asServer([&] { HitSphere::setEnabled(target, false); });
  EXPECT_EQ(crashes(), 0u) << "disabled";
  s.h.asServer([&] {
    HitSphere::setEnabled(target, true);
    GameObject::setIntangible(enemy, true);
  });
  EXPECT_EQ(crashes(), 0u) << "intangible owner";
  s.h.asServer([&] {
    GameObject::setIntangible(enemy, false);
    HitSphere::setEnabled(mine, false);
  });
  EXPECT_EQ(crashes(), 0u) << "own sphere disabled";
  s.h.asServer([&] { HitSphere::setEnabled(mine, true); });
  ASSERT_EQ(crashes(), 1u);

  // Both at the right edge: the enemy's sphere lies wholly outside the field.
  s.h.asServer([&] {
    TestGameObject::place(ship, false, 400, 0);
    TestGameObject::place(enemy, true, 408, 0);
  });
  s.frames(2);
  s.h.asServer([&] { TestGameObject::place(ship, false, 400, 0); });  // a resting path
  EXPECT_FALSE(target->bInBounds);
  EXPECT_EQ(crashes(), 0u) << "out of bounds";

  s.h.asServer([&] {
    TestGameObject::place(ship, false, 0, 0);
    TestGameObject::place(enemy, true, 5, 0);
  });
  s.frames(2);
  s.h.asServer([&] { TestGameObject::place(ship, false, 0, 0); });
  ASSERT_EQ(crashes(), 1u);
  s.h.asServer([&] { enemy->destroy(); });
  s.frames(2);
  auto* node = static_cast<ObjectRefNode*>(s.rules[0]->enemySpheres.getFirstChild());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get(), nullptr);
  EXPECT_EQ(crashes(), 0u) << "destroyed";
  EXPECT_EQ(s.h.divergence(), "");
}

// A sphere counts as in bounds while any part of it overlaps the field; touching counts.
TEST(HitSphereBounds, InBoundsWhileOverlappingTheField) {
  Session s(0);
  TestGameObject* o = s.spawn(true, {0, 0, 0}, {{0, 0, 10}});
  HitSphere* sphere = s.spheresOf(o)[0];
  const struct {
    float x, y;
    bool in;
  } cases[] = {{405, 0, true},  {410, 0, true},  {410.5f, 0, false}, {0, 309, true},
               {0, -310, true}, {0, -311, false}, {-420, 0, false},  {-409, -309, true}};
  for (auto c : cases) {
    s.h.asServer([&] { TestGameObject::place(o, true, c.x, c.y); });
    EXPECT_EQ(sphere->bInBounds, c.in) << c.x << "," << c.y;
  }
  // Without rules (no controller) the flag keeps its value.
  s.rules.clear();
  s.h.asServer([&] { TestGameObject::place(o, true, -1000, 0); });
  EXPECT_TRUE(sphere->bInBounds);
}

// Announcements: a timed change fires on the server and reaches the clients; a change made
// inside a message for every peer runs on each for itself. Either way every peer runs the
// entry action once, with the new state already in place.
TEST(GameObjectPeers, StateChangesAnnouncedOncePerPeer) {
  Session s(2);
  TestGameObject* o = s.spawn(false, {0, 0, 0}, {});
  s.h.asServer([&] { OxaBase::netGotoState(o, 3, 0.05); });
  s.frames(20);
  s.h.asServer([&] { OxaBase::netGotoState(o, 5, 0.0); });
  s.frames(5);
  const std::vector<int32_t> seen{3, 5};
  EXPECT_EQ(o->statesSeen, seen);
  for (auto& c : s.h.clients) {
    EXPECT_EQ(s.h.on(*c, o)->statesSeen, seen);
    EXPECT_EQ(s.h.on(*c, o)->state, 5);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The owner, the sphere switches and damage through a sphere reach every peer alike.
TEST(GameObjectPeers, OwnerSwitchesAndDamageReachEveryPeer) {
  Session s(2);
  TestGameObject* player = s.spawn(false, {0, 0, 0}, {});
  TestGameObject* o = s.spawn(true, {50, 50, 0}, {{0, 0, 8}, {5, 0, 3}});
  s.frames(3);
  auto spheres = s.spheresOf(o);
  s.h.asServer([&] {
    GameObject::setPlayerOwner(o, player);
    HitSphere::setPrimary(spheres[0], true);
    HitSphere::setParam(spheres[1], 0.3f);
    HitSphere::setEnabled(spheres[1], false);
    HitSphere::damageOwner(spheres[1], player, 250, 0x20, 12.3f, -4.5f, 99.0f);
  });
  s.frames(3);
  ASSERT_EQ(o->damages.size(), 1u);
  const sessiontest::Damage d = o->damages[0];
  EXPECT_EQ(d.damage, 250);
  EXPECT_EQ(d.kind, 0x20);
  EXPECT_NEAR(d.x, 12.3f, 0.01f);
  EXPECT_EQ(d.sphereUID, spheres[1]->objectUID);
  EXPECT_EQ(d.attackerUID, player->objectUID);
  for (auto& c : s.h.clients) {
    TestGameObject* copy = s.h.on(*c, o);
    EXPECT_EQ(copy->getPlayerOwner(), s.h.on(*c, player));
    auto mine = s.spheresOf(copy);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_TRUE(mine[0]->bPrimary);
    EXPECT_FALSE(mine[1]->bEnabled);
    EXPECT_EQ(mine[1]->damageFactor, spheres[1]->damageFactor);
    ASSERT_EQ(copy->damages.size(), 1u);
    EXPECT_EQ(copy->damages[0].x, d.x);
    EXPECT_EQ(copy->damages[0].y, d.y);
    EXPECT_EQ(copy->damages[0].damage, 250);
  }
  EXPECT_NEAR(spheres[1]->damageFactor, 0.3f, 0.001f);
  // The owner's record going away clears the link everywhere.
  s.h.asServer([&] { player->destroy(); });
  s.frames(3);
  EXPECT_EQ(o->playerOwner.get(), nullptr);
  for (auto& c : s.h.clients) EXPECT_EQ(s.h.on(*c, o)->playerOwner.get(), nullptr);
  s.h.asServer([&] { EXPECT_DEATH(o->getPlayerOwner(), "playerOwner!=NULL"); });
  EXPECT_EQ(s.h.divergence(), "");
}

// The crash test is the server's; sounds are the clients', and a silent client plays no
// positional sound (each playback draws one local random number for its pitch).
TEST(GameObjectRoles, CrashTestOnServerSoundsOnClients) {
  Session s(1);
  TestGameObject* o = s.spawn(false, {0, 0, 0}, {});
  s.frames(2);
  GameObject* copy = s.h.on(*s.h.clients[0], o);
  Client& client = *s.h.clients[0];
  client.makeCurrent();
  EXPECT_DEATH(GameObject::checkCrashCollisions(copy), "THEROLE->isServer\\(\\)");
  NetRole::clearCurrent();

  Sound sound;
  auto draws = [&](NetRole& role, auto play) {
    seedGameRandom(1234);
    role.makeCurrent();
    play();
    NetRole::clearCurrent();
    return gameRandomState != 1234u;
  };
  auto pitched = [&] { GameObject::playSoundRandomPitch(&sound, {10, 0, 0}, 0.0f, 0.2f); };
  auto global = [&] { playSoundGlobal(&sound); };
  EXPECT_FALSE(draws(*s.h.server, pitched));
  EXPECT_FALSE(draws(*s.h.server, global));
  EXPECT_TRUE(draws(client, pitched));
  EXPECT_TRUE(draws(client, global));
  client.bSilent = true;
  EXPECT_FALSE(draws(client, pitched));
  client.bSilent = false;
}
