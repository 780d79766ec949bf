#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EnemyTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "game/pickups/Collectible.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectibleKey.h"
#include "game/pickups/CollectiblePowerup.h"
#include "engine/media/Skin.h"
#include "game/enemies/KeyCarrierGlow.h"
#include "game/core/HitSphere.h"
#include "game/session/Wave.h"

using enemytest::EnemyField;
using enemytest::TestEnemy;

namespace {

// The local generator written out again, to know what a seeded roll draws.
struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 214013u + 2531011u;
    return state >> 16;
  }
  float fraction() { return float(next()) / 65536.0f; }
};

// What a peer's collectible layer holds: the class and type of each item, in order.
std::vector<std::string> itemsIn(OxaBase* layer) {
  std::vector<std::string> items;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    OxaBase* o = static_cast<OxaBase*>(it.current);
    if (auto* f = dynamic_cast<CollectibleFood*>(o))
      items.push_back("food " + std::to_string(f->foodType));
    else if (auto* c = dynamic_cast<CollectibleCoin*>(o))
      items.push_back("coin " + std::to_string(c->coinType));
    else if (auto* g = dynamic_cast<CollectibleGift*>(o))
      items.push_back("gift " + std::to_string(g->giftType));
    else if (dynamic_cast<CollectiblePowerup*>(o))
      items.push_back("powerup");
    else if (dynamic_cast<CollectibleKey*>(o))
      items.push_back("key");
    else
      items.push_back("?");
  }
  return items;
}

constexpr uint32_t SEED = 4242;

// The drops of one enemy killed on screen with the given table, on every peer.
struct Drop {
  std::vector<std::pair<int, float>> chances;  // kind and chance; the count is 1 unless given
  std::vector<std::pair<int, int>> counts;
};

std::vector<std::vector<std::string>> dropsOf(const Drop& d, bool boss = false, int32_t powerupsSpawned = 0) {
  EnemyField f(1);
  if (boss) {
    Wave* w = nullptr;
    f.asServer([&] {
      w = new Wave();
      f.h.server->registerObject(w);
      OxaBase::netAddChild(f.h.server->root, w);
    });
    f.frames(2);
    std::vector<GameController*> gcs = f.controllers();
    std::vector<Wave*> waves = f.copies(w);
    for (size_t i = 0; i < gcs.size(); ++i) {
      waves[i]->bBoss = true;
      gcs[i]->currentWave.setTarget(waves[i]);
    }
  }
  TestEnemy* e = f.spawn({0, 0, 0}, 10);
  f.frames(2);
  for (GameController* gc : f.controllers()) gc->waveStats.powerupsSpawned = powerupsSpawned;
  f.asServer([&] {
    for (auto [kind, chance] : d.chances) {
      e->dropChance[kind] = chance;
      e->dropCount[kind] = 1;
    }
    for (auto [kind, count] : d.counts) e->dropCount[kind] = count;
    seedGameRandom(SEED);
    HitSphere::damageOwner(static_cast<HitSphere*>(e->hitSpheres.getFirstChild()), nullptr, 100, 0, 0, 0, 0);
  });
  f.frames(3);
  std::vector<std::vector<std::string>> all;
  for (GameController* gc : f.controllers()) all.push_back(itemsIn(gc->collectibleLayer));
  EXPECT_EQ(f.h.divergence(), "");
  return all;
}

// The controller's roll makes the enemy a carrier in one of its frames, as in play.
void becomeCarrier(EnemyField& f, TestEnemy* carrier) {
  for (TestEnemy* copy : f.copies(carrier)) copy->bMayCarryKey = true;
  f.gc->nextKeyCarrierTime = 0.001;  // armed: the next roll that comes up counts
  for (int frames = 0; frames < 3000 && !carrier->getKeyCarrierGlow(); ++frames) f.frames(1);
  ASSERT_NE(carrier->getKeyCarrierGlow(), nullptr) << "no carrier in 3000 frames";
  for (TestEnemy* copy : f.copies(carrier)) copy->bMayCarryKey = false;
  f.frames(2);
}

}  // namespace

// The roll of the drop table at death: one draw per kind with a chance, the items of each kind
// that succeeds, and power-up, gift, big food and "nothing" excluding one another.
TEST(EnemyDropRoll, ItemsOfTheTable) {
  Lcg coinDraws{SEED};
  coinDraws.next();  // the roll of kind 7
  const float first = coinDraws.fraction(), second = coinDraws.fraction();
  const int coinType = second < 0.0625f ? 2 : first < 0.25f ? 1 : 0;
  Lcg foodDraws{SEED};
  foodDraws.next();
  const int foodType = 3 + static_cast<int>(foodDraws.next() % 4);

  const struct {
    const char* name;
    Drop drop;
    std::vector<std::string> items;
  } cases[] = {
      {"power-up before big food", {{{0, 1.0f}, {2, 1.0f}}, {}}, {"powerup"}},
      {"big food without a power-up", {{{0, 0.0f}, {2, 1.0f}}, {}}, {"food 1"}},
      {"a gift of count 0 still excludes", {{{1, 1.0f}, {2, 1.0f}, {16, 1.0f}}, {{1, 0}}}, {"food 0"}},
      {"small foods and a coin", {{{16, 1.0f}, {6, 1.0f}, {13, 1.0f}}, {{16, 2}}}, {"coin 2", "food 5", "food 0", "food 0"}},
      {"a random coin by its two draws", {{{7, 1.0f}}, {}}, {"coin " + std::to_string(coinType)}},
      {"a random small food", {{{15, 1.0f}}, {}}, {"food " + std::to_string(foodType)}},
      {"the food rows", {{{5, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {14, 1}}, {}},
       {"food 2", "food 9", "food 8", "food 7", "food 3", "food 4", "food 6"}},
      {"nothing is nothing", {{{3, 1.0f}}, {{3, 5}}}, {}},
      {"chance 0 draws nothing", {{{16, 0.0f}}, {}}, {}},
  };
  for (const auto& c : cases) {
    for (const auto& peer : dropsOf(c.drop)) EXPECT_EQ(peer, c.items) << c.name;
  }
}

// Power-ups stop at the number of players, gifts at twice that; a boss wave allows ten times
// as many. The cap is tested before each item.
TEST(EnemyDropRoll, PowerUpAndGiftCaps) {
  const Drop threePowerups{{{0, 1.0f}}, {{0, 3}}};
  for (const auto& peer : dropsOf(threePowerups)) EXPECT_EQ(peer, std::vector<std::string>{"powerup"});
  for (const auto& peer : dropsOf(threePowerups, true)) EXPECT_EQ(peer.size(), 3u);
  for (const auto& peer : dropsOf(threePowerups, false, 1)) EXPECT_TRUE(peer.empty());
  const Drop threeGifts{{{1, 1.0f}}, {{1, 3}}};
  for (const auto& peer : dropsOf(threeGifts, false, 1)) EXPECT_EQ(peer.size(), 1u);
  for (const auto& peer : dropsOf(threeGifts, false, 2)) EXPECT_TRUE(peer.empty());
}

// The gift types the game may hand out by planet and options, each drawn about equally often.
TEST(EnemyDropRoll, GiftTypesByPlanetAndOptions) {
  const struct {
    int32_t planet;
    std::vector<int> unlocked;
    std::set<int32_t> types;
  } cases[] = {
      {0, {}, {0, 1, 2, 7}},
      {1, {}, {0, 1, 2, 4, 7}},
      {3, {}, {0, 1, 2, 4, 7, 8, 9}},
      {4, {}, {0, 1, 2, 4, 7, 8, 9}},
      {4, {4, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, {13}, {0, 1, 2, 4, 7, 8, 9}},
      {0, {13, 4}, {0, 1, 2, 4, 6, 7, 8, 9}},
      {3, {4, 6, 7}, {0, 1, 2, 4, 7, 8, 9}},
  };
  EnemyField f(0);
  for (const auto& c : cases) {
    f.gc->planet = c.planet;
    for (bool& u : f.gc->unlockables) u = false;
    for (int u : c.unlocked) f.gc->unlockables[u] = true;
    std::map<int32_t, int> seen;
    seedGameRandom(77);
    const int draws = 4000;
    f.asServer([&] {
      for (int i = 0; i < draws; ++i) ++seen[Enemy::pickGiftType(false)];
    });
    std::set<int32_t> types;
    for (auto [type, n] : seen) {
      types.insert(type);
      const double share = double(n) / draws, fair = 1.0 / double(c.types.size());
      EXPECT_NEAR(share, fair, 0.03) << "planet " << c.planet << " type " << type;
    }
    EXPECT_EQ(types, c.types) << "planet " << c.planet;
  }
}

// Satellite types: one per early planet, then more with each planet, all with the option.
TEST(EnemyDropRoll, SatelliteTypesByPlanet) {
  const struct {
    int32_t planet;
    bool option;
    std::set<int32_t> types;
  } cases[] = {{0, false, {0}}, {1, false, {1}}, {2, false, {0, 1, 2}}, {6, false, {0, 1, 2, 3}},
               {0, true, {0, 1, 2, 3}}};
  EnemyField f(0);
  for (const auto& c : cases) {
    f.gc->planet = c.planet;
    f.gc->unlockables[14] = c.option;
    std::set<int32_t> types;
    f.asServer([&] {
      for (int i = 0; i < 400; ++i) types.insert(Enemy::pickSatelliteType());
    });
    EXPECT_EQ(types, c.types) << c.planet;
  }
}

// A key carrier: chosen by the controller's roll while it may carry a key, its glow grows for
// 15 s, shrinks for 1 s and goes; while it shines, death drops a key whatever the table says.
TEST(EnemyKeyCarrier, GlowLastsSixteenSecondsAndDeathDropsTheKey) {
  EnemyField f(1);
  TestEnemy* carrier = f.spawn({0, 0, 0}, 10);
  f.frames(2);
  becomeCarrier(f, carrier);
  ASSERT_NE(carrier->getKeyCarrierGlow(), nullptr);
  auto* glow = static_cast<KeyCarrierGlow*>(carrier->getKeyCarrierGlow());
  const auto glowUID = static_cast<uint32_t>(glow->objectUID);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.keysAvailable, 1);
  for (TestEnemy* copy : f.copies(carrier)) {
    ASSERT_NE(copy->getKeyCarrierGlow(), nullptr);
    EXPECT_EQ(copy->getKeyCarrierGlow()->state, KeyCarrierGlow::STATE_GROWING);
  }
  EXPECT_EQ(f.h.divergence(), "");
  f.run(14.5);
  EXPECT_EQ(glow->state, KeyCarrierGlow::STATE_GROWING);
  f.run(1.0);
  EXPECT_EQ(glow->state, KeyCarrierGlow::STATE_SHRINKING);
  f.run(1.0);
  EXPECT_EQ(f.h.server->findObject(glowUID), nullptr);
  for (TestEnemy* copy : f.copies(carrier)) EXPECT_EQ(copy->getKeyCarrierGlow(), nullptr);

  // Carrying again, it dies: the key comes although the table has no chance of one.
  f.asServer([&] { Enemy::attachKeyCarrierGlow(carrier); });
  f.frames(2);
  f.asServer([&] {
    HitSphere::damageOwner(static_cast<HitSphere*>(carrier->hitSpheres.getFirstChild()), nullptr, 100, 0, 0, 0, 0);
  });
  f.frames(3);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(itemsIn(gc->collectibleLayer), std::vector<std::string>{"key"});
    EXPECT_EQ(gc->waveStats.keysSpawned, 1);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The glow's scale is its size over the corona skin's width; a skin without width shows the
// size as it is instead of an endless scale.
TEST(EnemyKeyCarrier, GlowOfASkinWithoutWidth) {
  Skin empty;  // the corona's, outliving the session
  EnemyField f(1, true);
  f.session->media->replace("godcorona2:0", &empty);
  TestEnemy* carrier = f.spawn({0, 0, 0}, 10);
  f.frames(2);
  for (TestEnemy* copy : f.copies(carrier)) {
    copy->keyGlowSize = 200.0f;
    copy->scale.x = 0.5f;
  }
  becomeCarrier(f, carrier);
  for (TestEnemy* copy : f.copies(carrier)) {
    auto* glow = static_cast<KeyCarrierGlow*>(copy->getKeyCarrierGlow());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->glowSize, 100.0f);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A kill in the middle of the server's frame (in the enemy layer, which ticks after the
// collectible layer's place) releases the drops into play there, and the clients take them before
// their tick of that frame: every peer steps each drop the same frames, so they stand at the
// same place on every peer, bouncing, falling or at rest.
TEST(EnemyDropState, DropsOfAKillInTheServersFrameMoveInStepOnEveryPeer) {
  const struct {
    const char* name;
    int kind;
    const char* item;
  } cases[] = {{"coin", 6, "coin 2"},
               {"big food", 2, "food 1"},
               {"power-up", Enemy::DROP_POWERUP, "powerup"},
               {"gift", Enemy::DROP_GIFT, "gift"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyField f(2);
    TestEnemy* e = f.spawn({0, 100, 0}, 10);
    f.frames(2);
    f.asServer([&] {
      e->dropChance[static_cast<size_t>(c.kind)] = 1.0f;
      e->dropCount[static_cast<size_t>(c.kind)] = 1;
      e->dieAt = e->now + 0.05;
    });
    const auto uid = static_cast<uint32_t>(e->objectUID);
    for (int i = 0; i < 20 && f.alive(e, uid); ++i) f.frames(1);
    ASSERT_FALSE(f.alive(e, uid)) << "the enemy did not die in its tick";
    auto* item = dynamic_cast<Collectible*>(f.gc->collectibleLayer->getFirstChild());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(itemsIn(f.gc->collectibleLayer).front().rfind(c.item, 0), 0u) << itemsIn(f.gc->collectibleLayer).front();
    const Vector3 released = item->position;
    f.frames(30);
    EXPECT_NE(item->position.y, released.y) << "the drop moves";
    for (Collectible* copy : f.copies(item)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->position.x, item->position.x);
      EXPECT_EQ(copy->position.y, item->position.y);
      EXPECT_EQ(copy->velocity.y, item->velocity.y);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The drop container dies with its enemy, so a state copy takes only a container of the kind
// the enemy makes, hanging nowhere as the enemy's own does: one naming the session's root, a
// layer of the scene or another enemy would have the copy's end destroy that.
TEST(EnemyDropState, AContainerThatIsNoEnemysOwnIsRefused) {
  EnemyField f(1, true);
  TestEnemy* e = f.spawn<TestEnemy>({0, 600, 0}, 100);
  TestEnemy* other = f.spawn<TestEnemy>({50, 600, 0}, 100);
  f.frames(2);
  const struct {
    const char* name;
    OxaBase* named;
    bool bTaken;
  } cases[] = {{"the root", f.h.server->root, false},
               {"the enemy layer", f.gc->enemyLayer, false},
               {"another enemy", other, false},
               {"its own container", e->getDropContainer(), true}};
  NetRole& client = *f.h.clients[0];
  for (auto c : cases) {
    OxaBase* own = e->getDropContainer();
    Packet p;
    f.asServer([&] {
      e->dropContainer.setTarget(c.named);
      e->serializeState(&p);
      e->dropContainer.setTarget(own);
    });
    p.rewindToRead();
    client.makeCurrent();
    {
      TestEnemy copy;
      copy.serializeState(&p);
      EXPECT_TRUE(p.ok()) << c.name;
      OxaBase* expected = c.bTaken ? f.h.on(client, own) : nullptr;
      EXPECT_EQ(copy.getDropContainer(), expected) << c.name;
      // The parts the copy took are the session's enemy's: they stay its own.
      for (ObjectRef* part : {&copy.dropContainer, &copy.moverSequence, &copy.keyCarrierGlow}) part->setTarget(nullptr);
    }
    NetRole::clearCurrent();
    EXPECT_NE(f.h.on(client, c.named), nullptr) << c.name << ": lives on";
  }
  f.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}
