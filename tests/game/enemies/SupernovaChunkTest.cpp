// The supernova's rocks on a server and two clients: the nine shapes' spheres, the scale and
// points by size, made alike on every peer from three shared draws (shape, roll, spin); a shot
// rock breaks large into two medium into four small with a coin for each large or medium one
// and the points of all seven to the shooter; a rock leaves only unseen beyond an edge and not
// coming back; a sheet without frames still makes rocks of the nine shapes, one with more
// frames than shapes is the program's fault; calls and state copies no honest server sends are
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ChickenField.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/core/HitSphere.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/SupernovaChunk.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/session/PlayerInfo.h"

using enemytest::ChickenField;
using hostilecall::Field;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class RockField : public ChickenField {
 public:
  using ChickenField::ChickenField;

  // Server code as a wave or a broken rock makes one.
  SupernovaChunk* rock(int32_t size, Vector3 at, float speed, float heading) {
    SupernovaChunk* made = nullptr;
    asServer([&] {
      made = new SupernovaChunk();
      h.server->registerObject(made);
      SupernovaChunk::construct(made, size, at, speed, heading);
      OxaBase::netCallPostReplicate(made);
      OxaBase::netCallPostSpawn(made);
      OxaBase::netAddChild(gc->enemyLayer, made);
    });
    return made;
  }
  // Without drops: a pick-up the ship collects would add its own points.
  void kill(SupernovaChunk* c, GameObject* ship) {
    asServer([&] {
      c->dropChance.fill(0.0f);
      HitSphere::damageOwner(static_cast<HitSphere*>(c->hitSpheres.getFirstChild()), ship, 100, 0x02, c->position.x,
                             c->position.y, 0.0f);
    });
  }
  template <class T>
  std::vector<T*> in(OxaBase* layer) {
    std::vector<T*> all;
    for (ChildIterator it(layer); !it.bEnd; it.advance())
      if (auto* o = dynamic_cast<T*>(it.current)) all.push_back(o);
    return all;
  }
};

int drawsBetween(NetRandom from, const NetRandom& to) {
  for (int n = 0; n <= 100; ++n) {
    if (from == to) return n;
    from.next();
  }
  return -1;
}

std::vector<SupernovaChunk::Sphere> spheresOn(SupernovaChunk* c) {
  std::vector<SupernovaChunk::Sphere> all;
  for (BasicLink* l = c->hitSpheres.firstChild; l; l = l->next) {
    auto* s = static_cast<HitSphere*>(l);
    all.push_back({s->localOffset.x, s->localOffset.y, s->localRadius});
  }
  return all;
}

}  // namespace

// The spheres of each shape (shape 4 its own two and then the three of shape 5; none for a
// shape that is not one), the scale and points by size (a large rock in a chapter's fourth wave
// is worth 2030 before the difficulty), and the pieces' spread.
TEST(SupernovaChunkRule, ShapesScalesPointsAndSpreads) {
  const struct {
    int32_t shape;
    size_t spheres;
    SupernovaChunk::Sphere first, last;
  } shapes[] = {{0, 2, {0, 25, 35}, {4, -30, 30}},    {1, 2, {28, 8, 50}, {-33, -20, 38}},
                {2, 1, {6, 0, 45}, {6, 0, 45}},       {3, 2, {-20, -10, 34}, {25, 18, 22}},
                {4, 5, {23, -19, 44}, {0, 47, 21}},   {5, 3, {8, 0, 31}, {0, 47, 21}},
                {6, 2, {-16, -21, 34}, {20, 21, 34}}, {7, 3, {40, 20, 55}, {3, -44, 33}},
                {8, 3, {32, -14, 56}, {-31, 40, 44}}, {9, 0, {}, {}},
                {-1, 0, {}, {}}};
  for (const auto& c : shapes) {
    SCOPED_TRACE(c.shape);
    const auto spheres = SupernovaChunk::spheresOf(c.shape);
    ASSERT_EQ(spheres.size(), c.spheres);
    EXPECT_EQ(SupernovaChunk::isShape(c.shape), c.spheres > 0);
    if (spheres.empty()) continue;
    EXPECT_FLOAT_EQ(spheres.front().x, c.first.x);
    EXPECT_FLOAT_EQ(spheres.front().y, c.first.y);
    EXPECT_FLOAT_EQ(spheres.front().radius, c.first.radius);
    EXPECT_FLOAT_EQ(spheres.back().x, c.last.x);
    EXPECT_FLOAT_EQ(spheres.back().y, c.last.y);
    EXPECT_FLOAT_EQ(spheres.back().radius, c.last.radius);
  }
  const auto four = SupernovaChunk::spheresOf(4), five = SupernovaChunk::spheresOf(5);
  for (size_t i = 0; i < five.size(); ++i) EXPECT_FLOAT_EQ(four[i + 2].radius, five[i].radius) << i;

  const struct {
    int32_t size, wave;
    float scale;
    int32_t points;
  } sizes[] = {{0, 0, 0.25f, 500}, {1, 0, 0.5f, 1000}, {2, 0, 1.0f, 2000}, {2, 3, 1.0f, 2030}, {0, 9, 0.25f, 590}};
  for (const auto& c : sizes) {
    EXPECT_FLOAT_EQ(SupernovaChunk::scaleOf(c.size), c.scale) << c.size;
    EXPECT_EQ(SupernovaChunk::basePointsOf(c.size, c.wave), c.points) << c.size << " in wave " << c.wave;
  }
  for (int32_t size : {-1, 3}) EXPECT_FALSE(SupernovaChunk::isSize(size)) << size;
  EXPECT_FLOAT_EQ(SupernovaChunk::spreadOf(2), PI / 8.0f);
  EXPECT_FLOAT_EQ(SupernovaChunk::spreadOf(1), PI / 16.0f);
}

// Beyond an edge and not moving back: gone, also when the speed across that edge is exactly 0;
// inside, or outside but coming in, it stays.
TEST(SupernovaChunkRule, LeftTheFieldOnlyMovingOutward) {
  const EdgeRect f{-1200.0f, 900.0f, 1200.0f, -900.0f};
  const struct {
    const char* what;
    Vector3 at, v;
    bool left;
  } cases[] = {{"right, moving right", {1300, 0, 0}, {10, 0, 0}, true},
               {"right, standing", {1300, 0, 0}, {0, 5, 0}, true},
               {"right, coming in", {1680, 0, 0}, {-700, 0, 0}, false},
               {"left, moving left", {-1300, 0, 0}, {-700, 0, 0}, true},
               {"left, standing", {-1300, 0, 0}, {0, -5, 0}, true},
               {"left, coming in", {-1300, 0, 0}, {1, 0, 0}, false},
               {"above, moving up", {0, 1000, 0}, {0, 1, 0}, true},
               {"above, standing", {0, 1000, 0}, {-700, 0, 0}, true},
               {"above, coming in", {0, 1000, 0}, {0, -1, 0}, false},
               {"below, moving down", {0, -1000, 0}, {0, -1, 0}, true},
               {"below, standing", {0, -1000, 0}, {700, 0, 0}, true},
               {"below, coming in", {0, -1000, 0}, {0, 1, 0}, false},
               {"inside, moving out", {1100, 800, 0}, {700, 700, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(SupernovaChunk::hasLeftTheField(c.at, c.v, f), c.left) << c.what;
}

// Three draws make a rock, the same one on every peer: its shape is a draw over the sheet's nine
// frames and shows that frame with that shape's spheres; its roll the next draw, its spin the
// third less a quarter turn; 10 hit points, the size's scale times the zoom, its points, the
// drop table of a power-up and a gift at 0.1 each; then it flies at its speed and turns at its
// spin alike everywhere.
TEST(SupernovaChunkPeers, MadeAlikeOnEveryPeerFromThreeDraws) {
  RockField f;
  ASSERT_EQ(f.session->media->frames("supernova"), SupernovaChunk::SHAPES) << "the stand-in's nine rocks";
  for (int32_t size : {2, 1, 0}) {
    SCOPED_TRACE(size);
    const NetRandom before = f.h.server->random;
    SupernovaChunk* rock = f.rock(size, {100, 50, 0}, 700.0f, PI);
    EXPECT_EQ(drawsBetween(before, f.h.server->random), 3);
    NetRandom replay = before;
    const auto shape = static_cast<int32_t>(replay.next() % 9u);
    f.frames(2);
    for (SupernovaChunk* copy : f.copies(rock)) {
      EXPECT_EQ(copy->chunkShape, shape);
      EXPECT_EQ(copy->chunkSize, size);
      EXPECT_EQ(copy->pSkin, f.session->media->frame("supernova", shape));
      const std::vector<SupernovaChunk::Sphere> spheres = spheresOn(copy);
      const auto expected = SupernovaChunk::spheresOf(shape);
      ASSERT_EQ(spheres.size(), expected.size());
      for (size_t i = 0; i < spheres.size(); ++i) {
        EXPECT_FLOAT_EQ(spheres[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(spheres[i].radius, expected[i].radius);
      }
      EXPECT_EQ(copy->hitPoints, 10);
      EXPECT_NEAR(copy->scale.x, SupernovaChunk::scaleOf(size) * f.gc->zoom, 1e-4f);
      EXPECT_EQ(copy->basePoints, SupernovaChunk::basePointsOf(size, f.gc->waveInPlanet));
      EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_POWERUP], 0.1f);
      EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_GIFT], 0.1f);
      EXPECT_EQ(copy->dropCount[Enemy::DROP_POWERUP], 1);
      EXPECT_EQ(copy->dropCount[Enemy::DROP_GIFT], 1);
      EXPECT_NEAR(copy->velocity.x, -700.0f, 0.5f);
      EXPECT_NEAR(copy->velocity.y, 0.0f, 1.0f) << "the heading as a half float carries it";
      EXPECT_GE(copy->spin, -PI / 4.0f - 1e-3f);
      EXPECT_LT(copy->spin, PI / 4.0f + 1e-3f);
      EXPECT_FLOAT_EQ(copy->spin, rock->spin);
      EXPECT_FLOAT_EQ(copy->rotation.z, rock->rotation.z);
      EXPECT_FLOAT_EQ(copy->position.x, rock->position.x);
    }
    const float roll = rock->rotation.z, from = rock->position.x;
    f.run(0.5);
    EXPECT_NEAR(rock->position.x, from - 350.0f, 2.0f);
    EXPECT_NEAR(std::remainder(rock->rotation.z - roll - rock->spin * 0.5f, 2.0f * PI), 0.0f, 0.02f);
    for (SupernovaChunk* copy : f.copies(rock)) EXPECT_FLOAT_EQ(copy->position.x, rock->position.x);
    f.asServer([&] { rock->destroy(); });
    f.frames(2);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A shot large rock leaves a type-2 coin drifting at a quarter of its speed opposite the view
// and two medium rocks at its speed, its heading -+ pi/8; each medium one a type-1 coin and two
// small ones at -+ pi/16 of its own; a small one only a smoke burst on the clients. Seven rocks,
// three coins, and the shooter scores each rock's points.
TEST(SupernovaChunkPeers, ALargeRockBreaksIntoSevenWithThreeCoins) {
  RockField f;
  TestGameObject* ship = f.giveShips({{0, -250, 0}, {300, -250, 0}})[0];
  PlayerInfo* shooter = f.players()[0];
  // No extra life's bonus among the points, and the first kill's bonus paid before.
  f.asServer([&] { PlayerInfo::setExtraLifeThresholds(shooter, 1000000000, 0); });
  f.kill(f.rock(0, {-300, 100, 0}, 0.0f, 0.0f), ship);
  f.frames(2);
  SupernovaChunk* large = f.rock(2, {200, 100, 0}, 700.4f, PI);
  f.frames(1);
  int32_t points = large->calcPoints();
  const int32_t scoreBefore = shooter->score;
  const float view = f.gc->viewAngle.value;
  const float largeHeading = large->angle;
  const float largeSpeed = large->velocity.length();
  f.kill(large, ship);
  f.frames(2);
  std::vector<SupernovaChunk*> mediums = f.in<SupernovaChunk>(f.gc->enemyLayer);
  ASSERT_EQ(mediums.size(), 2u);
  std::vector<CollectibleFloatingCoin*> coins = f.in<CollectibleFloatingCoin>(f.gc->collectibleLayer);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->coinType, 2);
  EXPECT_NEAR(coins[0]->velocity.length(), 0.25f * 700.4f, 0.5f);
  EXPECT_NEAR(std::remainder(std::atan2(coins[0]->velocity.y, coins[0]->velocity.x) - (view + PI), 2.0f * PI), 0.0f,
              1e-2f);
  for (size_t i = 0; i < 2; ++i) {
    const float heading = largeHeading + (i == 0 ? -PI / 8.0f : PI / 8.0f);
    for (SupernovaChunk* copy : f.copies(mediums[i])) {
      EXPECT_EQ(copy->chunkSize, 1);
      EXPECT_NEAR(copy->velocity.length(), std::trunc(largeSpeed), 0.75f) << "the speed cut to a whole number";
      EXPECT_NEAR(std::remainder(copy->angle - heading, 2.0f * PI), 0.0f, 2e-3f);
      EXPECT_NEAR(copy->scale.x, 0.5f * f.gc->zoom, 1e-4f);
    }
    points += mediums[i]->calcPoints();
  }
  const float mediumHeadings[] = {mediums[0]->angle, mediums[1]->angle};
  for (SupernovaChunk* medium : mediums) f.kill(medium, ship);
  f.frames(2);
  const std::vector<SupernovaChunk*> smalls = f.in<SupernovaChunk>(f.gc->enemyLayer);
  ASSERT_EQ(smalls.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const float heading = mediumHeadings[i / 2] + (i % 2 == 0 ? -PI / 16.0f : PI / 16.0f);
    EXPECT_EQ(smalls[i]->chunkSize, 0);
    EXPECT_NEAR(std::remainder(smalls[i]->angle - heading, 2.0f * PI), 0.0f, 2e-3f);
    points += smalls[i]->calcPoints();
  }
  coins = f.in<CollectibleFloatingCoin>(f.gc->collectibleLayer);
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_EQ(coins[1]->coinType, 1);
  EXPECT_EQ(coins[2]->coinType, 1);
  for (auto& c : f.h.clients)
    for (ParticleBurst* smoke : f.in<ParticleBurst>(f.h.on(*c, f.gc)->topEffectLayer)) smoke->bDeleted = true;
  f.frames(1);
  for (SupernovaChunk* small : smalls) f.kill(small, ship);
  f.frames(2);
  EXPECT_TRUE(f.in<SupernovaChunk>(f.gc->enemyLayer).empty());
  EXPECT_EQ(f.in<CollectibleFloatingCoin>(f.gc->collectibleLayer).size(), 3u) << "a small rock leaves no coin";
  for (auto& c : f.h.clients)
    EXPECT_EQ(f.in<ParticleBurst>(f.h.on(*c, f.gc)->topEffectLayer).size(), 4u) << "a smoke burst a small rock";
  EXPECT_TRUE(f.in<ParticleBurst>(f.gc->topEffectLayer).empty()) << "the server makes no smoke";
  for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score - scoreBefore, points);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 8) << "the seven and the first";
}

// On the server a rock unseen beyond an edge and not coming back goes (without dying: no
// points, no pieces), on every peer; one far beyond the right edge flying in stays, as does
// one in the field and one beyond its edge that the camera still shows.
TEST(SupernovaChunkPeers, LeavesOnlyUnseenBeyondAnEdgeMovingOut) {
  RockField f;
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const struct {
    const char* what;
    Vector3 at;
    float speed, heading;
    bool stays;
  } cases[] = {{"beyond the right edge flying in", {field.right + 2000, 0, 0}, 700.0f, PI, true},
               {"beyond the right edge flying out", {field.right + 2000, 0, 0}, 700.0f, 0.0f, false},
               {"beyond the left edge flying out", {field.left - 2000, 0, 0}, 700.0f, PI, false},
               {"beyond the left edge standing", {field.left - 2000, 0, 0}, 0.0f, PI, false},
               {"above the top standing", {0, field.top + 800, 0}, 0.0f, 0.0f, false},
               {"below the bottom flying in", {0, field.bottom - 800, 0}, 100.0f, PI / 2, true},
               {"below the bottom standing", {0, field.bottom - 800, 0}, 0.0f, 0.0f, false},
               {"in view flying out", {0, 0, 0}, 100.0f, 0.0f, true},
               // This field's camera shows more than the controller's zoom gives.
               {"beyond the right edge flying out, still seen", {field.right + 200, 0, 0}, 100.0f, 0.0f, true}};
  for (const auto& c : cases) {
    SupernovaChunk* rock = f.rock(2, c.at, c.speed, c.heading);
    const auto uid = static_cast<uint32_t>(rock->objectUID);
    f.frames(3);
    EXPECT_EQ(f.alive(rock, uid), c.stays) << c.what;
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(uid) != nullptr, c.stays) << c.what;
    EXPECT_TRUE(f.in<CollectibleFloatingCoin>(f.gc->collectibleLayer).empty()) << c.what;
    if (f.alive(rock, uid)) f.asServer([&] { rock->destroy(); });
    f.frames(2);
  }
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A sheet without frames makes rocks of the nine shapes, with no look, on every peer alike; a
// sheet of more frames than there are shapes ends the program once a draw passes the ninth.
TEST(SupernovaChunkPeers, ShapesWithoutFramesAndBeyondTheNine) {
  RockField f;
  auto empty = std::make_unique<Texture>();
  f.session->media->replace("supernova", empty.get());
  EXPECT_EQ(SupernovaChunk::shapeCount(), 9);
  std::vector<int32_t> shapes;
  for (int i = 0; i < 30; ++i) {
    const NetRandom before = f.h.server->random;
    SupernovaChunk* rock = f.rock(0, {0, 0, 0}, 0.0f, 0.0f);
    NetRandom replay = before;
    EXPECT_EQ(rock->chunkShape, static_cast<int32_t>(replay.next() % 9u));
    shapes.push_back(rock->chunkShape);
  }
  f.frames(2);
  EXPECT_GT(*std::max_element(shapes.begin(), shapes.end()), 4) << "the later shapes as well";
  EXPECT_EQ(f.h.divergence(), "");

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto twelve = std::make_unique<Texture>();
  for (int i = 0; i < 12; ++i) twelve->skins.push_back(f.session->media->frame("bubble", 0));
  EXPECT_DEATH(
      {
        f.session->media->replace("supernova", twelve.get());
        for (int i = 0; i < 64; ++i) f.rock(0, {0, 0, 0}, 0.0f, 0.0f);
      },
      "Unknown chunk");
  twelve->skins.clear();
}

namespace {

class RockMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    rock = new SupernovaChunk();
    server.registerObject(rock);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  SupernovaChunk* rock = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A construction of a size other than 0 to 2, at a place beyond the largest half float or at a
// speed beyond any wave's, is refused with a warning and makes nothing; sent by a client or to
// an object of another class it is dropped with a warning; the honest one makes the rock.
TEST_F(RockMessageTest, ConstructionsNoServerSendsAreRefused) {
  SupernovaChunk* mine = onClient(rock);
  const struct {
    const char* what;
    int32_t size;
    float x, speed;
  } cases[] = {{"size 3", 3, 0.0f, 700.0f},
               {"size -1", -1, 0.0f, 700.0f},
               {"an endless x", 2, std::numeric_limits<float>::infinity(), 700.0f},
               {"a speed of 5000", 2, 0.0f, 5000.0f},
               {"a speed below 0", 2, 0.0f, -10.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t before = client.refusedMessages;
    const int warnings = env.countInLog("WARNING: ");
    deliver("SupernovaChunkConstructRPC", rock,
            {Field::integer(c.size), Field::half(c.x), Field::half(0.0f), Field::half(c.speed), Field::half(PI)});
    EXPECT_EQ(client.refusedMessages - before, 1u);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1);
    EXPECT_EQ(mine->hitPoints, 0) << "nothing made";
  }
  for (OxaBase* target : {thing, static_cast<OxaBase*>(nullptr)}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("SupernovaChunkConstructRPC", target,
            {Field::integer(1), Field::half(0.0f), Field::half(0.0f), Field::half(700.0f), Field::half(PI)});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << (target ? "another class" : "no target");
  }
  const int warnings = env.countInLog("WARNING: ");
  deliverFromClient("SupernovaChunkConstructRPC", rock);
  EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
  EXPECT_EQ(rock->hitPoints, 0);

  deliver("SupernovaChunkConstructRPC", rock,
          {Field::integer(1), Field::half(10.0f), Field::half(-20.0f), Field::half(700.0f), Field::half(PI)});
  EXPECT_EQ(mine->chunkSize, 1);
  EXPECT_EQ(mine->hitPoints, 10);
  EXPECT_FLOAT_EQ(mine->position.x, 10.0f);
  EXPECT_TRUE(SupernovaChunk::isShape(mine->chunkShape));
}

// A state copy of a size other than 0 to 2, a shape other than 0 to 8 or a spin beyond a
// quarter turn a second is refused with a warning, and the client keeps its rock as it was.
TEST(SupernovaChunkPeers, StateCopiesNoServerSendsAreRefused) {
  RockField f(1);
  SupernovaChunk* rock = f.rock(1, {0, 0, 0}, 700.0f, PI);
  f.frames(2);
  SupernovaChunk* mine = f.copies(rock)[1];
  const int32_t shape = mine->chunkShape;
  const struct {
    const char* what;
    int32_t size, shape;
    float spin;
  } cases[] = {{"size 3", 3, 0, 0.0f},    {"size -1", -1, 0, 0.0f}, {"shape 9", 1, 9, 0.0f},
               {"shape -1", 1, -1, 0.0f}, {"a spin of 2", 1, 0, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int warnings = f.h.env.countInLog("WARNING: ");
    Packet p;
    f.asServer([&] {
      const int32_t size = rock->chunkSize, kept = rock->chunkShape;
      const float spin = rock->spin;
      rock->chunkSize = c.size;
      rock->chunkShape = c.shape;
      rock->spin = c.spin;
      rock->serializeState(&p);
      rock->chunkSize = size;
      rock->chunkShape = kept;
      rock->spin = spin;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(mine->chunkSize, 1);
    EXPECT_EQ(mine->chunkShape, shape);
    EXPECT_EQ(f.h.env.countInLog("WARNING: ") - warnings, 1);
  }
}
