// The thrown projectiles on a server and two clients: each one's reach, the food's removal
// rule beyond the edges, where each one's roll starts, the feathers of the birds (clients at
// high detail only), and what a hostile server may not hand a client.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../enemies/ChickenField.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "engine/media/Texture.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"
#include "game/effects/FeatherParticle.h"
#include "game/projectiles/BulletLaunchChick.h"
#include "game/projectiles/BulletLaunchFood.h"
#include "game/projectiles/BulletLaunchViruvor.h"

using enemytest::ChickenField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

template <class T>
T* throwBird(ChickenField& f, Vector3 at, float heading, float speed) {
  T* bird = nullptr;
  f.asServer([&] {
    bird = new T();
    f.h.server->registerObject(bird);
    T::launch(bird, at, heading, speed);
    OxaBase::netCallPostReplicate(bird);
    OxaBase::netCallPostSpawn(bird);
    OxaBase::netAddChild(f.gc->enemyShotLayer, bird);
  });
  return bird;
}

// The thrower's stand-in: the spawn-and-launch sequence a boss runs on the server.
BulletLaunchFood* throwFood(ChickenField& f, int32_t index, Vector3 at, float heading, float speed) {
  BulletLaunchFood* food = nullptr;
  f.asServer([&] {
    food = new BulletLaunchFood();
    f.h.server->registerObject(food);
    BulletLaunchFood::launch(food, index, at, heading, speed);
    OxaBase::netCallPostReplicate(food);
    OxaBase::netCallPostSpawn(food);
    OxaBase::netAddChild(f.gc->enemyShotLayer, food);
  });
  return food;
}

enum Kind { CHICKEN, CHICK, FOOD };

Bullet* throwOne(ChickenField& f, Kind kind, Vector3 at, float heading, float speed) {
  if (kind == CHICKEN) return throwBird<BulletLaunchViruvor>(f, at, heading, speed);
  if (kind == CHICK) return throwBird<BulletLaunchChick>(f, at, heading, speed);
  return throwFood(f, 3, at, heading, speed);
}

}  // namespace

// A chicken hits within 20 units of the ship's sphere, a chick and a food within 10; each
// deals 1 and is gone; none is any player's shot.
TEST(ThrownPeers, EachHitsByItsOwnReach) {
  struct Case {
    const char* what;
    Kind kind;
    float passAt;  // the path's distance from the ship's centre; the ship's radius is 5
    size_t hits;
  } cases[] = {{"chicken within reach", CHICKEN, 24.0f, 1}, {"chicken out of reach", CHICKEN, 26.0f, 0},
               {"chick within reach", CHICK, 14.0f, 1},     {"chick out of reach", CHICK, 16.0f, 0},
               {"food within reach", FOOD, 14.0f, 1},       {"food out of reach", FOOD, 16.0f, 0}};
  for (const Case& c : cases) {
    ChickenField f;
    gameState->settings.detail = 0;  // no feathers: the layers are compared
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -100, 0}, {-350, -100, 0}}, 5.0f);
    Bullet* shot = throwOne(f, c.kind, {c.passAt, 150, 0}, -PI / 2, 200.0f);
    const auto id = static_cast<uint32_t>(shot->objectUID);
    f.frames(1);
    for (Bullet* copy : f.copies(shot)) EXPECT_EQ(copy->shooter(), nullptr) << c.what << ": no player's shot";
    f.run(4.0);  // hit, or out of view and gone
    EXPECT_TRUE(f.h.server->findObject(id) == nullptr) << c.what;
    for (TestGameObject* ship : f.copies(ships[0])) {
      ASSERT_EQ(ship->damages.size(), c.hits) << c.what;
      for (const auto& d : ship->damages) {
        EXPECT_EQ(d.damage, 1) << c.what;
        EXPECT_EQ(d.kind, 0) << c.what;
      }
    }
    if (c.hits) {
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << c.what;
    }
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// Out of view, a food goes only while it flies away from the field; a zero component of its
// direction counts as away.
TEST(ThrownFood, LeavesOnlyWhenHeadingAwayFromTheField) {
  const EdgeRect field{-400, 300, 400, -300};
  struct Case {
    const char* what;
    Vector3 at, direction;
    bool leaving;
  } cases[] = {
      {"beyond the left, flying right", {-450, 0, 0}, {1, 0, 0}, false},
      {"beyond the left, flying left", {-450, 0, 0}, {-1, 0, 0}, true},
      {"beyond the right, straight up", {450, 0, 0}, {0, 1, 0}, true},
      {"beyond the right, straight down", {450, 0, 0}, {0, -1, 0}, true},
      {"beyond the right, flying left", {450, 0, 0}, {-1, 0, 0}, false},
      {"above, flying down", {0, 350, 0}, {0, -1, 0}, false},
      {"above, flying sideways", {0, 350, 0}, {1, 0, 0}, true},
      {"below, flying up", {0, -350, 0}, {0, 1, 0}, false},
      {"below, flying down", {0, -350, 0}, {0, -1, 0}, true},
      {"inside, flying anywhere", {0, 0, 0}, {-1, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BulletLaunchFood::isLeaving(c.at, c.direction, field), c.leaving) << c.what;
}

// On the peers: a food thrown in from far beyond the left edge crosses into the field and
// hits a ship there, showing its frame of the sheet on every peer.
TEST(ThrownPeers, FoodFromBeyondAnEdgeReachesTheField) {
  ChickenField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, 0, 0}, {-50, -250, 0}}, 10.0f);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  BulletLaunchFood* food = throwFood(f, 5, {field.left - 400.0f, 0, 0}, 0.0f, 400.0f);
  const auto id = static_cast<uint32_t>(food->objectUID);
  f.frames(2);
  for (BulletLaunchFood* copy : f.copies(food)) {
    EXPECT_EQ(copy->foodIndex, 5);
    EXPECT_EQ(copy->pSkin, findFrames("ironchefProjectiles")->skins[5]);
  }
  f.run(3.0);
  for (TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), 1u);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  EXPECT_EQ(f.h.divergence(), "");
}

// A thrown bird starts its roll at 0 whatever its heading, a food at the heading; on the
// clients each then spins, the birds at 2 pi to 4 pi a second and the food at 4 pi to 8 pi.
TEST(ThrownPeers, RollStartsAndSpins) {
  struct Case {
    const char* what;
    Kind kind;
    float start, lo, hi;
  } cases[] = {{"chicken", CHICKEN, 0.0f, 2 * PI, 4 * PI}, {"chick", CHICK, 0.0f, 2 * PI, 4 * PI},
               {"food", FOOD, 1.0f, 4 * PI, 8 * PI}};
  for (const Case& c : cases) {
    ChickenField f;
    Bullet* shot = throwOne(f, c.kind, {0, 0, 0}, 1.0f, 1.0f);
    f.h.frames(1);
    std::vector<Bullet*> copies = f.copies(shot);
    for (Bullet* copy : copies) EXPECT_NEAR(copy->rotation.z, c.start, std::abs(c.hi) * 0.02f) << c.what;
    const float before = copies[1]->rotation.z;
    f.run(0.5);
    const float turned = std::abs(copies[1]->rotation.z - before) / 0.5f;
    EXPECT_GE(turned, c.lo * 0.97f) << c.what;
    EXPECT_LE(turned, c.hi * 1.03f) << c.what;
    EXPECT_NEAR(copies[0]->rotation.z, c.start, 1e-5f) << c.what << ": the server does not spin";
  }
}

// Feathers fall from the birds on the clients at high detail, into the enemy-shot layer, and
// never on the server or at low detail.
TEST(ThrownPeers, FeathersOnClientsAtHighDetailOnly) {
  for (const int detail : {1, 0}) {
    ChickenField f;
    gameState->settings.detail = detail;
    throwBird<BulletLaunchViruvor>(f, {0, 250, 0}, -PI / 2, 30.0f);
    throwBird<BulletLaunchChick>(f, {100, 250, 0}, -PI / 2, 30.0f);
    f.run(4.0);
    const std::vector<GameController*> gcs = f.controllers();
    for (size_t i = 0; i < gcs.size(); ++i)
      EXPECT_EQ(ChickenField::count<FeatherParticle>(gcs[i]->enemyShotLayer) > 0, detail == 1 && i > 0)
          << "detail " << detail << ", peer " << i;
  }
}

namespace {
class ThrownMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    food = new BulletLaunchFood();
    server.registerObject(food);
  }
  BulletLaunchFood* food = nullptr;
};
}  // namespace

// A food index that names no frame of the sheet is refused in the launch and in the state
// copy; the copy keeps the frame it had.
TEST_F(ThrownMessageTest, FoodIndexOutsideTheSheetIsRefused) {
  BulletLaunchFood* mine = onClient(food);
  mine->foodIndex = 2;
  for (const int32_t index : {-1, -1000}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("BulletLaunchFoodLaunchRPC", food,
            {hostilecall::Field::integer(index), hostilecall::Field::half(0), hostilecall::Field::half(0),
             hostilecall::Field::half(0), hostilecall::Field::half(100)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << index;
    EXPECT_EQ(mine->foodIndex, 2) << index;

    server.makeCurrent();
    food->foodIndex = index;
    Packet p;
    food->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int before = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_FALSE(p.ok()) << index;
    EXPECT_EQ(env.countInLog("WARNING: ") - before, 1) << index;
    EXPECT_EQ(mine->foodIndex, 2) << index;
  }
}

// With the data set, the food index must name one of the sheet's eight frames.
TEST(ThrownFood, IndexNamesAFrameOfTheSheet) {
  ChickenField f;
  const Texture* sheet = findFrames("ironchefProjectiles");
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->skins.size(), 8u);
  struct Case {
    int32_t index;
    bool known;
  } cases[] = {{-1, false}, {0, true}, {7, true}, {8, false}, {1000, false}};
  for (const Case& c : cases) EXPECT_EQ(BulletLaunchFood::isKnownFood(c.index), c.known) << c.index;
}
