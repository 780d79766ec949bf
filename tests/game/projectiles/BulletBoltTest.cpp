#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../session/RulesSession.h"
#include "../session/SessionTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/net/NetRole.h"
#include "game/GameHarness.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletBolt.h"

using gametest::GameHarness;
using sessiontest::TestGameObject;
using sessiontest::TestRules;

namespace {

// A server and clients with the controller's rules, ships as player-side test objects.
struct BoltField : sessiontest::RulesSession {
  using RulesSession::RulesSession;
  // A resting ship: placed again a frame later, so its sphere's path of the frame is a point.
  TestGameObject* ship(Vector3 at, float radius) {
    TestGameObject* o = nullptr;
    h.asServer([&] { o = TestGameObject::spawn(h.server->root, false, at, {{0, 0, radius}}); });
    frames(1);
    h.asServer([&] { TestGameObject::place(o, false, at.x, at.y); });
    return o;
  }
  // As an enemy fires: made, launched, post-replicated and put into a layer, on the server.
  template <class T>
  T* fire(Vector3 at, float heading, float speed) {
    T* bolt = nullptr;
    h.asServer([&] {
      bolt = new T();
      h.server->registerObject(bolt);
      BulletBolt::launch(bolt, at, heading, speed);
      OxaBase::netCallPostReplicate(bolt);
      OxaBase::netCallPostSpawn(bolt);
      OxaBase::netAddChild(h.server->root, bolt);
    });
    return bolt;
  }
  bool alive(uint32_t uid) { return h.server->findObject(uid) != nullptr; }
};

HitSphere* sphereOf(GameObject* o) { return static_cast<HitSphere*>(o->hitSpheres.getFirstChild()); }

}  // namespace

// A bolt flies along its heading on every peer and is gone at the first sphere in the list
// it touches: one impact of damage 1 and kind 0, on every peer, and nobody else is hit.
TEST(BulletBoltFlight, FirstListedSphereTakesTheOnlyHit) {
  BoltField f(2);
  TestGameObject* first = f.ship({100, 0, 0}, 10);
  TestGameObject* second = f.ship({102, 0, 0}, 10);
  f.frames(3);
  auto* bolt = f.fire<BulletBolt3>({0, 0, 0}, 0.0f, 200.0f);
  const auto uid = static_cast<uint32_t>(bolt->objectUID);
  f.frames(2);
  // Every peer flies its own copy from the launch.
  for (auto& c : f.h.clients) {
    auto* copy = f.h.on(*c, bolt);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->position.x, bolt->position.x, 0.01f);
  }
  EXPECT_GT(bolt->position.x, 0.0f);
  f.frames(60);
  EXPECT_FALSE(f.alive(uid));
  ASSERT_EQ(first->damages.size(), 1u);
  EXPECT_EQ(first->damages[0].damage, 1);
  EXPECT_EQ(first->damages[0].kind, 0);
  EXPECT_EQ(first->damages[0].attackerUID, static_cast<int32_t>(uid));
  EXPECT_TRUE(second->damages.empty());
  for (auto& c : f.h.clients) {
    EXPECT_EQ(c->findObject(uid), nullptr);
    EXPECT_EQ(f.h.on(*c, first)->damages.size(), 1u);
    EXPECT_TRUE(f.h.on(*c, second)->damages.empty());
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Spheres a bolt passes through: an intangible ship's, a disabled one, one outside the field.
TEST(BulletBoltFlight, PassesWhatCannotBeHit) {
  const struct {
    const char* name;
    std::function<void(TestGameObject*)> make;
    Vector3 at;
  } cases[] = {
      {"intangible", [](TestGameObject* s) { GameObject::setIntangible(s, true); }, {100, 0, 0}},
      {"disabled", [](TestGameObject* s) { HitSphere::setEnabled(sphereOf(s), false); }, {100, 0, 0}},
      {"out of the field", [](TestGameObject*) {}, {450, 0, 0}},
  };
  for (const auto& c : cases) {
    BoltField f(1);
    TestGameObject* ship = f.ship(c.at, 10);
    f.h.asServer([&] { c.make(ship); });
    f.frames(3);
    auto* bolt = f.fire<BulletBolt>({c.at.x - 50, 0, 0}, 0.0f, 1000.0f);
    const auto uid = static_cast<uint32_t>(bolt->objectUID);
    f.frames(20);
    EXPECT_TRUE(ship->damages.empty()) << c.name;
    EXPECT_TRUE(f.alive(uid)) << c.name;  // no camera here: nothing leaves the view
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// The hit radius is eight units per unit of size: a resting bolt just inside the reach
// (size x 8 plus the sphere's radius) hits, one just outside does not.
TEST(BulletBoltFlight, HitRadiusBySize) {
  const struct {
    const char* name;
    std::function<BulletBolt*(BoltField&, Vector3)> fire;
    float reach;
  } cases[] = {
      {"BulletBolt2a", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt2a>(at, 0, 0); }, 48},
      {"BulletBolt2aa", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt2aa>(at, 0, 0); }, 48},
      {"BulletBolt1a", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt1a>(at, 0, 0); }, 16},
      {"BulletBolt1b", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt1b>(at, 0, 0); }, 16},
      {"BulletBolt1c", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt1c>(at, 0, 0); }, 8},
      {"BulletBolt4a", [](BoltField& f, Vector3 at) { return f.fire<BulletBolt4a>(at, 0, 0); }, 8},
  };
  for (const auto& c : cases) {
    for (const float off : {-0.5f, 0.5f}) {
      BoltField f(0);
      TestGameObject* ship = f.ship({0, 0, 0}, 2);
      f.frames(2);
      BulletBolt* bolt = c.fire(f, {c.reach + 2 + off, 0, 0});
      const auto uid = static_cast<uint32_t>(bolt->objectUID);
      f.frames(2);
      EXPECT_EQ(ship->damages.size(), off < 0 ? 1u : 0u) << c.name << " at " << off;
      EXPECT_EQ(f.alive(uid), off > 0) << c.name << " at " << off;
    }
  }
}

// The launch turns the sprite along the flight and keeps nobody as its owner; the speed
// travels with the bolt's state, so a late joiner flies it on.
TEST(BulletBoltFlight, LaunchSetsHeadingRollAndSpeed) {
  BoltField f(1);
  auto* bolt = f.fire<BulletBolt2>({10, 20, 0}, 1.5f, 64.0f);
  f.frames(2);
  for (NetRole* role : {static_cast<NetRole*>(f.h.server.get()), static_cast<NetRole*>(f.h.clients[0].get())}) {
    auto* b = f.h.on(*role, bolt);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->angle, 1.5f, 0.002f);
    EXPECT_NEAR(b->rotation.z, b->angle, 1e-6);
    EXPECT_NEAR(b->speed, 64.0f, 0.01f);
    EXPECT_EQ(b->playerOwner.get(), nullptr);
  }
  EXPECT_EQ(f.h.divergence(), "");
  Client* late = f.h.addClient("Late", GameHarness::FRAME / 2);
  f.rules.push_back(std::make_unique<TestRules>(*late));
  ASSERT_TRUE(f.h.connectAll());
  f.frames(3);
  auto* copy = f.h.on(*late, bolt);
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->speed, 64.0f, 0.01f);
  // From the copy's rounded start it flies on beside the server's bolt.
  EXPECT_NEAR(copy->position.x, bolt->position.x, 0.05f);
  EXPECT_NEAR(copy->position.y, bolt->position.y, 0.05f);
}

// Kinds: size, the sprite's scale with it, and the tint.
TEST(BulletBoltKinds, SizeScaleAndTint) {
  const struct {
    std::function<BulletBolt*()> make;
    float size;
    uint32_t color;
  } cases[] = {
      {[] { return new BulletBolt(); }, 1, 0xFFFFFFFF},     {[] { return new BulletBolt1a(); }, 2, 0xFFFF00FF},
      {[] { return new BulletBolt1c(); }, 1, 0xFF00FFFF},   {[] { return new BulletBolt2aa(); }, 6, 0xFFFF0000},
      {[] { return new BulletBolt2b(); }, 1, 0xFF80FF00},   {[] { return new BulletBolt3a(); }, 1, 0xFFFFFF00},
      {[] { return new BulletBolt4a(); }, 1, 0xFFFF0000},
  };
  for (const auto& c : cases) {
    std::unique_ptr<BulletBolt> b(c.make());
    EXPECT_EQ(b->size, c.size);
    EXPECT_EQ(b->scale.x, c.size);
    EXPECT_EQ(b->scale.y, c.size);
    EXPECT_EQ(b->color, c.color);
    EXPECT_GE(b->animationPhase, 0.0f);
    EXPECT_LT(b->animationPhase, 1.0f);
  }
}

// The frame of a phase never reaches the frame count, and a texture without frames gives 0.
TEST(BulletBoltKinds, FrameOfPhaseStaysInsideTheFrames) {
  const struct {
    float phase;
    int count, frame;
  } cases[] = {{0.0f, 4, 0}, {0.26f, 4, 1}, {0.999f, 4, 3}, {1.0f, 4, 3}, {1.0f, 1, 0}, {0.5f, 0, 0}, {-0.1f, 4, 0}};
  for (auto c : cases) EXPECT_EQ(frameOfPhase(c.phase, c.count), c.frame) << c.phase << " of " << c.count;
}
