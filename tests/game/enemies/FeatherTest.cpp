// Feathers on a server and two clients: how a hit that does not hurt pushes a feather and turns
// it (the push table, the cap on its turn, the least speed), that only the shockwave's kind or
// no kind at all wears it down, that its first push frees its coin and no later one does, that
// it leaves the field only while moving away from it, and that the peers keep one motion
// throughout. Motions no honest server sends are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "ChickenField.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/HostileCallTest.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Feather.h"
#include "game/pickups/CollectibleFloatingCoin.h"

using enemytest::ChickenField;
using hostilecall::Field;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The field with the feather made as a wave makes one.
class FeatherField : public ChickenField {
 public:
  Feather* feather(Vector3 at, float speed, float heading, float scale = 1.0f, int32_t coin = 0) {
    Feather* made = nullptr;
    asServer([&] {
      made = new Feather();
      h.server->registerObject(made);
      Feather::construct(made, at, speed, heading, scale, coin);
      OxaBase::netCallPostReplicate(made);
      OxaBase::netCallPostSpawn(made);
      OxaBase::netAddChild(gc->enemyLayer, made);
    });
    return made;
  }
  // Server code: the ship's shot of the kind strikes the feather's first sphere there.
  void hit(Feather* f, GameObject* ship, int32_t damage, int32_t kind, Vector3 at) {
    asServer([&] {
      HitSphere::damageOwner(static_cast<HitSphere*>(f->hitSpheres.getFirstChild()), ship, damage, kind, at.x, at.y,
                             0.0f);
    });
  }
  int coins(NetRole& role) {
    return count<CollectibleFloatingCoin>(h.on(role, gc)->collectibleLayer);
  }
};

// The draws that lead from one state of the generator to another.
int drawsBetween(NetRandom from, const NetRandom& to) {
  for (int n = 0; n <= 100; ++n) {
    if (from == to) return n;
    from.next();
  }
  return -1;
}

// A ship whose shots fly straight up the screen, on every peer.
TestGameObject* upwardShip(FeatherField& f) {
  TestGameObject* ship = f.giveShips({{0, -250, 0}, {300, -250, 0}})[0];
  for (TestGameObject* copy : f.copies(ship)) copy->setAngle(PI / 2);
  return ship;
}

}  // namespace

// The drift and turn after a hit struck at d (from the centre) by a shot flying along the
// heading: pushed along d by 150 times how squarely it struck, turned by the z of d x b, never
// slower than 75 unless standing, never turning faster than a full turn a second.
TEST(FeatherRule, PushesSpinCapAndLeastSpeed) {
  const float h = std::sqrt(0.5f);
  const struct {
    const char* what;
    Vector3 velocity, d;
    float heading;
    Vector3 after;
    float turn;
  } pushes[] = {
      {"from below at the centre of a resting one", {0, 0, 0}, {0, -1, 0}, PI / 2, {0, 150, 0}, 0.0f},
      {"from below at the centre of a drifting one", {150, 0, 0}, {0, -1, 0}, PI / 2, {150, 150, 0}, 0.0f},
      {"at its top, pushed on along the shot", {0, 200, 0}, {0, 1, 0}, PI / 2, {0, 350, 0}, 0.0f},
      {"a glance at its top of a resting one leaves it at rest", {0, 0, 0}, {0, 1, 0}, 0.0f, {0, 0, 0}, -1.0f},
      {"a glance at its side of an upward shot", {0, 100, 0}, {1, 0, 0}, PI / 2, {0, 100, 0}, 1.0f},
      {"a glance at the other side", {100, 0, 0}, {-1, 0, 0}, PI / 2, {100, 0, 0}, -1.0f},
      {"below left, pushed up and right", {0, 0, 0}, {-h, -h, 0}, PI / 2, {75, 75, 0}, -h},
      {"slowed below the least speed, kept at it", {0, -100, 0}, {0, -1, 0}, PI / 2, {0, 75, 0}, 0.0f},
      {"from the left at its left side", {0, 0, 0}, {-1, 0, 0}, 0.0f, {150, 0, 0}, 0.0f},
      {"sideways slow drift brought up to the least speed", {40, 0, 0}, {0, 1, 0}, 0.0f, {75, 0, 0}, -1.0f},
  };
  for (const auto& c : pushes) {
    SCOPED_TRACE(c.what);
    const Vector3 v = Feather::velocityAfterPush(c.velocity, c.d, c.heading);
    EXPECT_NEAR(v.x, c.after.x, 1e-3f);
    EXPECT_NEAR(v.y, c.after.y, 1e-3f);
    EXPECT_NEAR(Feather::spinAfterPush(0.5f, c.d, c.heading) - 0.5f, c.turn, 1e-5f);
  }
  const struct {
    float spin, turn, after;
  } caps[] = {{6.0f, 1.0f, 2.0f * PI}, {-6.0f, -1.0f, -2.0f * PI}, {2.0f * PI, -1.0f, 2.0f * PI - 1.0f},
              {5.0f, 1.0f, 6.0f}};
  for (const auto& c : caps) {
    // A hit at the right side of an upward shot turns by +1, at the left by -1.
    const Vector3 d(c.turn > 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Feather::spinAfterPush(c.spin, d, PI / 2), c.after) << c.spin << " turned by " << c.turn;
  }
  float spin = 0.0f;
  for (int i = 0; i < 20; ++i) spin = Feather::spinAfterPush(spin, Vector3(1, 0, 0), PI / 2);
  EXPECT_FLOAT_EQ(spin, 2.0f * PI) << "repeated side hits stop at a turn a second";
}

// Made on every peer alike: ten hit points, immune to every kind but the shockwave's, 999
// points, three spheres along its length, its drift along the heading, the shared roll and turn
// (two draws); then every peer steps it the same way. One made at rest stays and turns.
TEST(FeatherPeers, MadeAndMovedAlikeOnEveryPeer) {
  FeatherField f;
  NetRandom before = f.h.server->random;
  Feather* moving = f.feather({100, 50, 0}, 150.0f, PI, 0.8f, 2);
  EXPECT_EQ(drawsBetween(before, f.h.server->random), 2) << "the roll and the turn";
  Feather* resting = f.feather({-100, 0, 0}, 0.0f, PI / 2, 0.5f, 0);
  f.frames(2);
  const struct {
    float x, y, radius;
  } spheres[] = {{15, 10, 30}, {-35, 10, 30}, {65, 5, 25}};
  for (Feather* copy : f.copies(moving)) {
    EXPECT_EQ(copy->hitPoints, 10);
    EXPECT_EQ(copy->immuneKinds, 0xffffffdfu);
    EXPECT_EQ(copy->basePoints, 999);
    EXPECT_TRUE(copy->bPrimary);
    EXPECT_EQ(copy->coinType, 2);
    // As a half float carries it, from the heading as a half float carries that.
    EXPECT_NEAR(copy->velocity.x, -150.0f, 0.25f);
    EXPECT_NEAR(copy->velocity.y, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(copy->velocity.x, moving->velocity.x);
    EXPECT_NEAR(copy->angle, PI, 1e-2f);
    EXPECT_NEAR(copy->scale.x, 0.8f, 1e-3f);
    EXPECT_NEAR(copy->scale.y, 0.8f, 1e-3f);
    EXPECT_GE(copy->spin, -PI / 8 - 1e-3f);
    EXPECT_LT(copy->spin, PI / 8 + 1e-3f);
    EXPECT_FLOAT_EQ(copy->spin, moving->spin);
    EXPECT_FLOAT_EQ(copy->rotation.z, moving->rotation.z);
    int i = 0;
    for (BasicLink* l = copy->hitSpheres.firstChild; l; l = l->next, ++i) {
      ASSERT_LT(i, 3);
      auto* s = static_cast<HitSphere*>(l);
      EXPECT_FLOAT_EQ(s->localOffset.x, spheres[i].x);
      EXPECT_FLOAT_EQ(s->localOffset.y, spheres[i].y);
      EXPECT_FLOAT_EQ(s->localRadius, spheres[i].radius);
    }
    EXPECT_EQ(i, 3);
  }
  const Vector3 from = moving->position;
  const float roll = moving->rotation.z, turn = moving->spin;
  f.run(1.0);
  EXPECT_NEAR(moving->position.x, from.x - 150.0f, 2.0f);
  EXPECT_NEAR(moving->position.y, from.y, 0.5f);
  EXPECT_NEAR(std::remainder(moving->rotation.z - roll, 2.0f * PI), turn, 0.02f);
  for (Feather* copy : f.copies(moving)) {
    EXPECT_NEAR(copy->position.x, moving->position.x, 0.5f);
    EXPECT_NEAR(std::remainder(copy->rotation.z - moving->rotation.z, 2.0f * PI), 0.0f, 0.02f);
  }
  for (Feather* copy : f.copies(resting)) {
    EXPECT_NEAR(copy->position.x, -100.0f, 1e-3f) << "at rest";
    EXPECT_NEAR(copy->position.y, 0.0f, 1e-3f);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Hits of every kind with another bit than 0x20 push it and never hurt it however many and
// however strong; one hit of the shockwave's kind or of no kind that deals its ten kills it.
TEST(FeatherPeers, OnlyTheShockwavesKindOrNoKindHurts) {
  FeatherField f;
  TestGameObject* ship = upwardShip(f);
  const struct {
    int32_t kind;
    bool hurts;
  } kinds[] = {{0x01, false}, {0x02, false}, {0x10, false}, {0x40, false}, {0x80, false},
               {0x21, false}, {int32_t(0x80000000u), false}, {0x20, true}, {0x00, true}};
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.kind);
    Feather* feather = f.feather({0, 0, 0}, 0.0f, 0.0f);
    f.frames(2);
    const uint32_t uid = static_cast<uint32_t>(feather->objectUID);
    for (int i = 0; i < 5; ++i) f.hit(feather, ship, 10000, c.kind, {0, -20, 0});
    f.frames(2);
    EXPECT_EQ(f.alive(feather, uid), !c.hurts);
    for (NetRole* role : f.roles()) {
      auto* copy = dynamic_cast<Feather*>(role->findObject(uid));
      EXPECT_EQ(copy == nullptr, c.hurts);
      if (!copy) continue;
      EXPECT_EQ(copy->hitPoints, 10);
      EXPECT_GT(copy->velocity.y, 100.0f) << "pushed upward";
    }
    if (f.alive(feather, uid)) f.asServer([&] { feather->destroy(); });
    f.frames(2);
  }
  // Ten of no kind, after the rules' shares of two players and the easy difficulty, kill.
  Feather* feather = f.feather({0, 0, 0}, 0.0f, 0.0f);
  f.frames(2);
  const uint32_t uid = static_cast<uint32_t>(feather->objectUID);
  f.hit(feather, ship, 14, 0, {0, -20, 0});
  f.frames(2);
  EXPECT_FALSE(f.alive(feather, uid));
  EXPECT_EQ(f.h.divergence(), "");
}

// The first push frees the coin of the feather's type, drifting with it, on every peer; the
// next frees none; a feather made without one never does. Every peer holds the pushed motion.
TEST(FeatherPeers, FirstPushFreesTheCoinOnce) {
  FeatherField f;
  TestGameObject* ship = upwardShip(f);
  Feather* carrier = f.feather({-200, 0, 0}, 150.0f, 0.0f, 1.0f, 3);
  Feather* empty = f.feather({200, 0, 0}, 150.0f, PI, 1.0f, 0);
  f.frames(2);
  f.hit(carrier, ship, 5, 0x02, {carrier->position.x, carrier->position.y - 20.0f, 0});
  f.frames(2);
  for (NetRole* role : f.roles()) {
    EXPECT_EQ(f.coins(*role), 1);
    auto coins = f.h.on(*role, f.gc)->collectibleLayer;
    auto* coin = dynamic_cast<CollectibleFloatingCoin*>(static_cast<OxaBase*>(coins->firstChild));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->coinType, 3);
    EXPECT_NEAR(coin->velocity.x, 150.0f, 0.2f) << "the drift before the push";
  }
  for (Feather* copy : f.copies(carrier)) {
    EXPECT_EQ(copy->coinType, 0);
    EXPECT_NEAR(copy->velocity.x, carrier->velocity.x, 1e-3f);
    EXPECT_NEAR(copy->velocity.y, carrier->velocity.y, 1e-3f);
    EXPECT_GT(copy->velocity.y, 100.0f);
    EXPECT_FLOAT_EQ(copy->spin, carrier->spin);
  }
  f.hit(carrier, ship, 5, 0x02, {carrier->position.x, carrier->position.y - 20.0f, 0});
  f.hit(empty, ship, 5, 0x02, {empty->position.x, empty->position.y - 20.0f, 0});
  f.frames(2);
  for (NetRole* role : f.roles()) EXPECT_EQ(f.coins(*role), 1) << "no second coin, none from the empty one";
  // Each client turns its own coin as it drifts: the peers are compared once it has gone.
  for (int i = 0; i < 2000 && f.coins(*f.h.server) > 0; ++i) f.frames(1);
  EXPECT_EQ(f.coins(*f.h.server), 0);
  f.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}

// Outside the field a feather goes only while it moves away from it: one heading back in
// stays, also one pushed back in.
TEST(FeatherPeers, LeavesOnlyMovingAwayFromTheField) {
  FeatherField f;
  TestGameObject* ship = upwardShip(f);
  const EdgeRect field = f.gc->getPlayfieldRect();
  const struct {
    const char* what;
    Vector3 at;
    float heading;
    bool stays;
  } cases[] = {{"beyond the right edge moving right", {field.right + 400, 0, 0}, 0.0f, false},
               {"beyond the right edge moving back in", {field.right + 400, 0, 0}, PI, true},
               {"below the bottom moving down", {0, field.bottom - 400, 0}, -PI / 2, false},
               {"below the bottom moving up", {0, field.bottom - 400, 0}, PI / 2, true},
               {"above the top moving up", {0, field.top + 400, 0}, PI / 2, false},
               {"beyond the left edge moving left", {field.left - 400, 0, 0}, PI, false}};
  for (const auto& c : cases) {
    Feather* feather = f.feather(c.at, 100.0f, c.heading);
    const uint32_t uid = static_cast<uint32_t>(feather->objectUID);
    f.frames(3);
    EXPECT_EQ(f.alive(feather, uid), c.stays) << c.what;
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(uid) != nullptr, c.stays) << c.what;
    if (f.alive(feather, uid)) f.asServer([&] { feather->destroy(); });
  }
  // Below the field drifting down, pushed up before it is seen to leave: it stays.
  Feather* pushed = f.feather({0, field.bottom - 400, 0}, 0.0f, -PI / 2);
  f.hit(pushed, ship, 5, 0x02, {0, field.bottom - 420, 0});
  f.frames(3);
  EXPECT_TRUE(f.alive(pushed, static_cast<uint32_t>(pushed->objectUID)));
  EXPECT_GT(pushed->velocity.y, 0.0f);
  EXPECT_EQ(f.h.divergence(), "");
}

// Kept as designed: a feather that stands still inside the field never leaves, and counts as a
// required enemy for as long as it is there, so its wave stays open.
TEST(FeatherPeers, AFeatherThatNeverLeavesKeepsCountingAsRequired) {
  FeatherField f;
  Feather* feather = f.feather({0, 0, 0}, 0.0f, 0.0f);
  const uint32_t uid = static_cast<uint32_t>(feather->objectUID);
  f.run(10.0);
  EXPECT_TRUE(f.alive(feather, uid));
  EXPECT_EQ(f.gc->primaryEnemies, 1);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

class FeatherMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    feather = new Feather();
    server.registerObject(feather);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  Feather* feather = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A motion with a number beyond what any field holds (an endless one goes on the wire as the
// largest a half float of the wire carries), or a turn beyond a full turn a second, is refused
// with a warning and changes nothing; sent by a client or to an object of another
// class it is dropped with a warning; the honest one moves the client's feather.
TEST_F(FeatherMessageTest, MotionsNoServerSendsAreRefused) {
  Feather* mine = onClient(feather);
  deliver("FeatherSetMotionRPC", feather,
          {Field::half(10.0f), Field::half(-20.0f), Field::half(75.0f), Field::half(0.0f), Field::half(1.0f),
           Field::half(-6.28f)});
  ASSERT_EQ(client.refusedMessages, 0u);
  EXPECT_FLOAT_EQ(mine->position.x, 10.0f);
  EXPECT_FLOAT_EQ(mine->position.y, -20.0f);
  EXPECT_FLOAT_EQ(mine->velocity.x, 75.0f);
  EXPECT_FLOAT_EQ(mine->rotation.z, 1.0f);
  EXPECT_NEAR(mine->spin, -6.28f, 0.01f);

  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float values[6];
  } cases[] = {
      {"an endless x", {inf, 0, 0, 0, 0, 0}},
      {"a y of 100000", {0, 100000.0f, 0, 0, 0, 0}},
      {"an endless drift", {0, 0, -inf, 0, 0, 0}},
      {"a drift of 70000 a second", {0, 0, 0, 70000.0f, 0, 0}},
      {"an endless roll", {0, 0, 0, 0, inf, 0}},
      {"a turn of 7 a second", {0, 0, 0, 0, 0, 7.0f}},
      {"a turn of -100 a second", {0, 0, 0, 0, 0, -100.0f}},
      {"an endless turn", {0, 0, 0, 0, 0, inf}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t before = client.refusedMessages;
    const int warnings = env.countInLog("WARNING: ");
    deliver("FeatherSetMotionRPC", feather,
            {Field::half(c.values[0]), Field::half(c.values[1]), Field::half(c.values[2]), Field::half(c.values[3]),
             Field::half(c.values[4]), Field::half(c.values[5])});
    EXPECT_EQ(client.refusedMessages - before, 1u);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1);
  }
  EXPECT_FLOAT_EQ(mine->position.x, 10.0f);
  EXPECT_FLOAT_EQ(mine->velocity.x, 75.0f);
  EXPECT_NEAR(mine->spin, -6.28f, 0.01f);

  for (bool bFromClient : {true, false}) {
    SCOPED_TRACE(bFromClient ? "from a client" : "to another class");
    const int warnings = env.countInLog("WARNING: ");
    if (bFromClient)
      deliverFromClient("FeatherSetMotionRPC", feather);
    else
      deliver("FeatherSetMotionRPC", thing,
              {Field::half(0), Field::half(0), Field::half(0), Field::half(0), Field::half(0), Field::half(0)});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1);
    EXPECT_FLOAT_EQ(mine->position.x, 10.0f);
    EXPECT_FLOAT_EQ(feather->position.x, 0.0f) << "the server takes no motion";
  }
}
