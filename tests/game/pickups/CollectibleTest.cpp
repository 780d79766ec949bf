#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/HostileCallTest.h"
#include "game/enemies/EnemyTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TreeRPC.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectibleKey.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/core/HitSphere.h"

using enemytest::EnemyField;
using sessiontest::TestGameObject;

namespace {

// An item as a spawner makes it: registered, spawned, post-replicated, into the collectible
// layer. spawn is the class's spawn call.
template <class T>
T* makeItem(EnemyField& f, const std::function<void(T*)>& spawn) {
  T* item = nullptr;
  f.asServer([&] {
    item = new T();
    f.h.server->registerObject(item);
    spawn(item);
    OxaBase::netCallPostReplicate(item);
    OxaBase::netCallPostSpawn(item);
    OxaBase::netAddChild(f.gc->collectibleLayer, item);
  });
  return item;
}

}  // namespace

// What each pick-up gives the player whose ship touches it: the item's points as they are (no
// difficulty factor), food units, and the wave's counts of what was spawned and collected.
TEST(CollectibleEffects, PointsFoodAndStatisticsOfEachKind) {
  const struct {
    const char* name;
    std::function<Collectible*(EnemyField&)> make;
    int32_t score, food;
    float scale;
  } cases[] = {
      {"food 0", [](EnemyField& f) { return makeItem<CollectibleFood>(f, [](CollectibleFood* i) { CollectibleFood::spawn(i, 0, {0, 0, 0}); }); }, 100, 1, 1.0f},
      {"food 1", [](EnemyField& f) { return makeItem<CollectibleFood>(f, [](CollectibleFood* i) { CollectibleFood::spawn(i, 1, {0, 0, 0}); }); }, 1000, 10, 1.0f},
      {"food 6", [](EnemyField& f) { return makeItem<CollectibleFood>(f, [](CollectibleFood* i) { CollectibleFood::spawn(i, 6, {0, 0, 0}); }); }, 1600, 2, 1.0f},
      {"food 9", [](EnemyField& f) { return makeItem<CollectibleFood>(f, [](CollectibleFood* i) { CollectibleFood::spawn(i, 9, {0, 0, 0}); }); }, 12800, 5, 1.0f},
      {"coin 0", [](EnemyField& f) { return makeItem<CollectibleCoin>(f, [](CollectibleCoin* i) { CollectibleCoin::spawn(i, 0, {0, 0, 0}); }); }, 100, 0, 0.6f},
      {"coin 1", [](EnemyField& f) { return makeItem<CollectibleCoin>(f, [](CollectibleCoin* i) { CollectibleCoin::spawn(i, 1, {0, 0, 0}); }); }, 1000, 0, 0.8f},
      {"coin 2", [](EnemyField& f) { return makeItem<CollectibleCoin>(f, [](CollectibleCoin* i) { CollectibleCoin::spawn(i, 2, {0, 0, 0}); }); }, 10000, 0, 1.0f},
      {"floating coin 1", [](EnemyField& f) { return makeItem<CollectibleFloatingCoin>(f, [](CollectibleFloatingCoin* i) { CollectibleFloatingCoin::spawn(i, 1, {0, 0, 0}, {10, 0, 0}); }); }, 100, 0, 0.6f},
      {"floating coin 3", [](EnemyField& f) { return makeItem<CollectibleFloatingCoin>(f, [](CollectibleFloatingCoin* i) { CollectibleFloatingCoin::spawn(i, 3, {0, 0, 0}, {0, 10, 0}); }); }, 10000, 0, 1.0f},
      {"key", [](EnemyField& f) { return makeItem<CollectibleKey>(f, [](CollectibleKey* i) { CollectibleKey::spawn(i, {0, 0, 0}); }); }, 11111, 0, 1.0f},
  };
  for (const auto& c : cases) {
    EnemyField f(2, true);
    f.session->state->profiles.current().keyCount = 7;
    for (GameController* gc : f.controllers()) gc->difficulty = 2;
    const std::vector<PlayerInfo*> players = f.players();
    TestGameObject* ship = f.ship({0, 0, 0}, 40, players[1]);
    f.ship({600, 0, 0}, 40, players[0]);
    Collectible* item = c.make(f);
    EXPECT_NEAR(item->scale.x, c.scale, 1e-6) << c.name;
    f.frames(4);
    const std::vector<PlayerInfo*> collector = f.copies(players[1]);
    for (PlayerInfo* p : collector) {
      EXPECT_EQ(p->score, c.score) << c.name;
      EXPECT_EQ(p->food, c.food) << c.name;
    }
    for (PlayerInfo* p : f.copies(players[0])) EXPECT_EQ(p->score, 0) << c.name;
    for (GameController* gc : f.controllers()) {
      const ProfileRecord& w = gc->waveStats;
      EXPECT_EQ(w.foodSpawned, c.food) << c.name;
      EXPECT_EQ(w.foodCollected, c.food) << c.name;
      const int coins = c.food == 0 && c.score != 11111 ? 1 : 0;
      EXPECT_EQ(w.coinsSpawned, coins) << c.name;
      EXPECT_EQ(w.coinsCollected, coins) << c.name;
      EXPECT_EQ(w.keysSpawned, c.score == 11111 ? 1 : 0) << c.name;
      EXPECT_EQ(w.keysCollected, c.score == 11111 ? 1 : 0) << c.name;
    }
    // The key counts once, in the collecting player's own machine's profile.
    EXPECT_EQ(f.session->state->profiles.current().keyCount, c.score == 11111 ? 8 : 7) << c.name;
    EXPECT_EQ(f.h.divergence(), "") << c.name;
    (void)ship;
  }
}

// The pick-up test: an item reserved for a player passes other ships; an intangible ship
// takes nothing; of two ships that touch it in one frame, the one listed first takes it.
// Reserved power-ups count in no statistics.
TEST(CollectiblePickUp, ReservationIntangibilityAndListOrder) {
  EnemyField f(2, true);
  const std::vector<PlayerInfo*> players = f.players();
  TestGameObject* first = f.ship({0, 0, 0}, 40, players[0]);
  TestGameObject* second = f.ship({10, 0, 0}, 40, players[1]);
  auto* reserved = makeItem<CollectiblePowerup>(f, [&](CollectiblePowerup* i) {
    CollectiblePowerup::spawn(i, {0, 0, 0}, players[1]);
  });
  const auto reservedUID = static_cast<uint32_t>(reserved->objectUID);
  f.frames(3);
  EXPECT_EQ(f.h.server->findObject(reservedUID), nullptr);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->waveStats.powerupsSpawned, 0);
    EXPECT_EQ(gc->waveStats.powerupsCollected, 0);
  }

  f.asServer([&] { GameObject::setIntangible(first, true); });
  auto* food = makeItem<CollectibleFood>(f, [](CollectibleFood* i) { CollectibleFood::spawn(i, 3, {0, 0, 0}); });
  f.frames(3);
  (void)food;
  for (PlayerInfo* p : f.copies(players[0])) EXPECT_EQ(p->score, 0);
  for (PlayerInfo* p : f.copies(players[1])) EXPECT_EQ(p->score, 200);

  f.asServer([&] { GameObject::setIntangible(first, false); });
  makeItem<CollectiblePowerup>(f, [](CollectiblePowerup* i) { CollectiblePowerup::spawn(i, {5, 0, 0}, nullptr); });
  f.frames(3);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->waveStats.powerupsSpawned, 1);
    EXPECT_EQ(gc->waveStats.powerupsCollected, 1);
  }
  (void)second;
  EXPECT_EQ(f.h.divergence(), "");
}

// Bounces off the bottom halve the whole speed and leave upward; one that leaves slower than
// 50 units per second ends the item; a side bounce turns the sideways speed only.
TEST(CollectibleMotion, BouncesOffTheBottomAndTheSides) {
  const struct {
    const char* name;
    Vector3 at, velocity;
    bool removed;
    float vx, vy;  // after the bounce; the fall of one frame (2.56) comes before it
  } cases[] = {
      {"fast to the bottom", {0, -905, 0}, {40, -120, 0}, false, 20, 61.28f},
      {"slow to the bottom", {0, -905, 0}, {40, -90, 0}, true, 0, 0},
      {"to the right side", {1201, 0, 0}, {100, -10, 0}, false, -100, -12.56f},
      {"to the left side", {-1201, 0, 0}, {-100, 30, 0}, false, 100, 27.44f},
  };
  for (const auto& c : cases) {
    EnemyField f(1);
    auto* coin = makeItem<CollectibleCoin>(f, [](CollectibleCoin* i) { CollectibleCoin::spawn(i, 0, {0, 0, 0}); });
    const auto uid = static_cast<uint32_t>(coin->objectUID);
    f.frames(2);
    f.asServer([&] { Collectible::setMotion(coin, c.at, c.velocity); });
    f.frames(1);  // the bounce
    if (c.removed) {
      f.frames(2);
      EXPECT_EQ(f.h.server->findObject(uid), nullptr) << c.name;
      for (NetRole* r : f.roles()) EXPECT_EQ(r->findObject(uid), nullptr) << c.name;
    } else {
      f.frames(1);
      for (CollectibleCoin* copy : f.copies(coin)) {
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_NEAR(copy->velocity.x, c.vx, 0.1f) << c.name;
        EXPECT_NEAR(copy->velocity.y, c.vy - 2.56f, 0.05f) << c.name;  // one more frame of fall
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// A type outside its kind's table that a peer sends is refused where the client reads it: the
// warning names the call and the type, the client gives up the session, and its copy never
// takes the type; the server's own call with such a type is the program's fault.
TEST(CollectibleTypes, PeerTypeOutsideTheTableIsRefused) {
  const struct {
    const char* name;
    std::function<Collectible*()> make;
    std::function<void(Collectible*)> spawn;
    std::function<int32_t(Collectible*)> typeOf;
    int32_t wild;
    const char* warning;
  } cases[] = {
      {"food", [] { return new CollectibleFood(); },
       [](Collectible* i) {
         CollectibleFood::spawn(static_cast<CollectibleFood*>(i), 11, {0, 0, 0});
       },
       [](Collectible* i) { return static_cast<CollectibleFood*>(i)->foodType; }, 11,
       "CollectibleFoodSpawnRPC::serializeArgs(): food type 11 refused."},
      {"coin", [] { return new CollectibleCoin(); },
       [](Collectible* i) {
         CollectibleCoin::spawn(static_cast<CollectibleCoin*>(i), -1, {0, 0, 0});
       },
       [](Collectible* i) { return static_cast<CollectibleCoin*>(i)->coinType; }, -1,
       "CollectibleCoinSpawnRPC::serializeArgs(): coin type -1 refused."},
      {"gift", [] { return new CollectibleGift(); },
       [](Collectible* i) {
         CollectibleGift::spawn(static_cast<CollectibleGift*>(i), 12, {0, 0, 0});
       },
       [](Collectible* i) { return static_cast<CollectibleGift*>(i)->giftType; }, 12,
       "CollectibleGiftSpawnRPC::serializeArgs(): gift type 12 refused."},
      {"floating coin", [] { return new CollectibleFloatingCoin(); },
       [](Collectible* i) {
         CollectibleFloatingCoin::spawn(static_cast<CollectibleFloatingCoin*>(i), 0, {0, 0, 0}, {0, 0, 0});
       },
       [](Collectible* i) { return static_cast<CollectibleFloatingCoin*>(i)->coinType; }, 0,
       "CollectibleFloatingCoinSpawnRPC::serializeArgs(): coin type 0 refused."},
  };
  for (const auto& c : cases) {
    EnemyField f(1);
    Collectible* item = nullptr;
    f.asServer([&] {
      item = c.make();
      f.h.server->registerObject(item);
      c.spawn(item);
      // The post-replicate call reaches the clients only, as a faulty or hostile server's would.
      RPCPostReplicate post(item);
      f.h.server->queueRPC(&post);
      OxaBase::netAddChild(f.gc->collectibleLayer, item);
    });
    f.frames(3);
    EXPECT_EQ(f.h.env.countInLog(std::string("WARNING: ") + c.warning), 1) << c.name;
    EXPECT_EQ(f.h.clients[0]->refusedMessages, 1u) << c.name;
    EXPECT_NE(f.h.clients[0]->quitReason, NetRole::QUIT_NONE) << c.name;
    if (auto* copy = f.h.on(*f.h.clients[0], item)) {
      EXPECT_NE(c.typeOf(copy), c.wild) << c.name;
    }
    f.asServer([&] { EXPECT_DEATH(item->netPostReplicate(), "Unknown type.") << c.name; });
  }
}

// A gift's state copy names the weapon type it gives: one outside 0 to 9 is refused with a
// warning and the client keeps the type it had, so collecting it later gives that weapon.
TEST(CollectibleTypes, GiftStateCopyWithATypeOutsideTheTableIsRefused) {
  EnemyField f(1);
  CollectibleGift* gift = nullptr;
  f.asServer([&] {
    gift = new CollectibleGift();
    f.h.server->registerObject(gift);
    CollectibleGift::spawn(gift, 8, {0, 0, 0});
    OxaBase::netCallPostReplicate(gift);
    OxaBase::netCallPostSpawn(gift);
    OxaBase::netAddChild(f.gc->collectibleLayer, gift);
  });
  f.frames(2);
  auto* copy = f.h.on(*f.h.clients[0], gift);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->giftType, 8);
  for (int32_t wild : {10, -1, 1 << 20}) {
    SCOPED_TRACE(wild);
    const int warnings = f.h.env.countInLog("WARNING: ");
    Packet p;
    f.asServer([&] {
      gift->giftType = wild;
      gift->serializeState(&p);
      gift->giftType = 8;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    copy->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_EQ(copy->giftType, 8);
    EXPECT_EQ(f.h.env.countInLog("WARNING: ") - warnings, 1);
    EXPECT_EQ(f.h.env.countInLog("gift type " + std::to_string(wild) + " is outside 0-9; it is ignored."), 1);
  }
  // The fed copies set the client's pose to its rounded form; the server takes the same rounded
  // pose, so both go on from one state instead of drifting by the rounding while the gift falls.
  f.asServer([&] {
    Packet own;
    gift->serializeState(&own);
    own.rewindToRead();
    gift->serializeState(&own);
  });
  EXPECT_EQ(f.h.divergence(), "");
  f.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

using hostilecall::Field;

class CollectibleMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    key = new CollectibleKey();
    server.registerObject(key);
    food = new CollectibleFood();
    server.registerObject(food);
    shipless = new HitSphere();
    server.registerObject(shipless);
  }
  CollectibleKey* key = nullptr;
  CollectibleFood* food = nullptr;
  HitSphere* shipless = nullptr;
};

}  // namespace

// Each kind's own copies of the collect and motion calls take an item of that kind only (one
// sent to another kind is dropped with a warning), reach the base's bodies, and keep the base's
// rule that a sphere without a ship's player collects nothing.
TEST_F(CollectibleMessageTest, KindsCopiesTakeTheirOwnKindAndReachTheBasesBodies) {
  const struct {
    const char* call;
    OxaBase* target;
  } wrong[] = {
      {"CollectibleKeyCollectRPC", food},      {"CollectibleFoodCollectRPC", key},
      {"CollectibleCoinCollectRPC", key},      {"CollectibleFloatingCoinCollectRPC", food},
      {"CollectibleGiftCollectRPC", key},      {"CollectiblePowerupCollectRPC", food},
      {"CollectibleKeySetMotionRPC", food},    {"CollectibleFoodSetMotionRPC", key},
      {"CollectibleCoinSetMotionRPC", key},
  };
  const Vector3 keyWas = onClient(key)->position, foodWas = onClient(food)->position;
  for (const auto& c : wrong) {
    const bool motion = std::string(c.call).find("SetMotion") != std::string::npos;
    EXPECT_EQ(wrongClassDrops([&] {
                if (motion)
                  deliver(c.call, c.target, {Field::half(30.0f), Field::half(-40.0f), Field::half(5.0f), Field::half(-6.0f)});
                else
                  deliver(c.call, c.target, {Field::pointer(shipless)});
              }),
              1)
        << c.call;
  }
  EXPECT_EQ(onClient(key)->position, keyWas);
  EXPECT_EQ(onClient(food)->position, foodWas);

  deliver("CollectibleKeySetMotionRPC", key,
          {Field::half(30.0f), Field::half(-40.0f), Field::half(5.0f), Field::half(-6.0f)});
  EXPECT_EQ(onClient(key)->position, Vector3(30.0f, -40.0f, 0.0f));
  EXPECT_EQ(onClient(key)->velocity, Vector3(5.0f, -6.0f, 0.0f));

  const int collectorWarnings = env.countInLog("the collector has no player; call dropped.");
  deliver("CollectibleKeyCollectRPC", key, {Field::pointer(shipless)});
  deliver("CollectibleFoodCollectRPC", food, {Field::pointer(nullptr)});
  EXPECT_EQ(env.countInLog("the collector has no player; call dropped.") - collectorWarnings, 2);
  EXPECT_EQ(client.refusedMessages, 0u) << "dropped, not refused: the session goes on";
}
