// The big chick: its bob and squash by phase, its tint by index and its class tree; on a server
// and two clients its construction, the bob of a chick never hit, the first egg 3 s after it
// starts and the eggs after, the head that shows the flash of a hit (nothing from a head without
// frames), the drops and points of its death by difficulty, and a fight of two chicks flown to
// their deaths under two seeds; and calls no honest server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/bigchick/BossChickB.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/core/HitSphere.h"
#include "game/enemies/ChickenField.h"
#include "game/enemies/Egg.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

using enemytest::ChickenField;
using hostilecall::Field;

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;

template <class T>
std::vector<T*> all(OxaBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<T*>(it.current)) found.push_back(o);
  return found;
}

struct BigChickField : ChickenField {
  BigChickField() { gameState->settings.detail = 0; }
  // Under a seed of the test's: both generators, the shared one through its call.
  explicit BigChickField(uint32_t seed) : BigChickField() {
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(session->root(), NetRandomSeedRPC::drawSeed()); });
    frames(2);
  }

  // Server code as the multiplicity group makes one (here straight into the enemy layer):
  // registered, constructed with its index, post-replicated, post-spawned, then placed.
  BossChickB* makeChick(int32_t index, Vector3 at) {
    BossChickB* boss = nullptr;
    asServer([&] {
      boss = new BossChickB();
      h.server->registerObject(boss);
      BossChickB::construct(boss, index);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      MoverSequence::placeAt(boss->getMoverSequence(), at, 0.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    frames(1);
    return boss;
  }
  // The plain chick, as a peer may make it from its class.
  BossChick* makePlain(Vector3 at) {
    BossChick* boss = nullptr;
    asServer([&] {
      boss = new BossChick();
      h.server->registerObject(boss);
      BossChick::construct(boss);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      MoverSequence::placeAt(boss->getMoverSequence(), at, 0.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    frames(1);
    return boss;
  }
  static HitSphere* sphereOf(Enemy* e) { return static_cast<HitSphere*>(e->hitSpheres.getFirstChild()); }
  void hit(Enemy* e, GameObject* by, int32_t damage, int32_t kind = 0) {
    asServer([&] { HitSphere::damageOwner(sphereOf(e), by, damage, kind, e->position.x, e->position.y, 0); });
  }
  // Every peer's copy of an egg the server holds, by id.
  static std::set<int32_t> eggIds(GameController* gc) {
    std::set<int32_t> ids;
    for (Egg* egg : all<Egg>(gc->enemyShotLayer)) ids.insert(egg->objectUID);
    return ids;
  }
  Texture* headOf(int frames) {
    auto* head = new Texture();
    for (int i = 0; i < frames; ++i) head->skins.push_back(new Skin());
    stand.emplace_back(head);
    session->media->replace("bosschickHead", head);
    return head;
  }
};

}  // namespace

// 16 units below the mover's point at phase 0, on it at a quarter, 16 above at half; the width
// factor 33/32 at the bottom, 31/32 at the top, and the hurt's wobble 0.05 h sin(4 pi h) on top.
TEST(BigChick, BobAndSquashFollowThePhase) {
  const struct {
    float phase, hurt, offset, k;
  } cases[] = {
      {0.0f, 0.0f, -16.0f, 33.0f / 32.0f}, {0.25f, 0.0f, 0.0f, 1.0f},          {0.5f, 0.0f, 16.0f, 31.0f / 32.0f},
      {0.75f, 0.0f, 0.0f, 1.0f},          {0.125f, 0.0f, -11.3137f, 1.0221f}, {0.25f, 0.125f, 0.0f, 1.00625f},
      {0.25f, 0.375f, 0.0f, 0.98125f},     {0.25f, 1.0f, 0.0f, 1.0f},           {0.0f, 0.125f, -16.0f, 33.0f / 32.0f + 0.00625f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(BossChick::bobOffset(c.phase), c.offset, 1e-3f) << c.phase;
    EXPECT_NEAR(BossChick::squash(c.phase, c.hurt), c.k, 1e-4f) << c.phase << " hurt " << c.hurt;
  }
}

// Sky blue, orange, lime and violet by the index modulo 4, round again from 4; a negative
// remainder keeps what the layer had.
TEST(BigChick, TintFollowsTheIndexModuloFour) {
  const uint32_t kept = 0x12345678;
  const struct {
    int32_t index;
    uint32_t tint;
  } cases[] = {{0, 0xFF00C0FF}, {1, 0xFFFF4000}, {2, 0xFF80FF00}, {3, 0xFF8000FF}, {4, 0xFF00C0FF},
               {5, 0xFFFF4000}, {6, 0xFF80FF00}, {7, 0xFF8000FF}, {1001, 0xFFFF4000}, {-4, 0xFF00C0FF},
               {-1, kept},      {-5, kept},      {-2, kept},      {std::numeric_limits<int32_t>::min(), 0xFF00C0FF}};
  for (const auto& c : cases) EXPECT_EQ(BossChickB::tintOf(c.index, kept), c.tint) << c.index;
}

// The variant is a big chick; both stand under the enemy base, apart from the superchick and the
// infinichick, under the names their messages carry.
TEST(BigChick, ClassTreeAndNames) {
  RuntimeClassManager::getInstance()->build();
  RuntimeClass* plain = BossChick::staticRuntimeClass();
  RuntimeClass* variant = BossChickB::staticRuntimeClass();
  EXPECT_EQ(plain->parent, Enemy::staticRuntimeClass());
  EXPECT_EQ(variant->parent, plain);
  EXPECT_EQ(plain->name, "_1e4237d9");
  EXPECT_EQ(variant->name, "_e689333a");
  for (RuntimeClass* other : {BossSuperchick::staticRuntimeClass(), BossInfinichick::staticRuntimeClass()}) {
    EXPECT_FALSE(variant->isKindOf(other)) << other->name;
    EXPECT_FALSE(other->isKindOf(plain)) << other->name;
  }
}

// Built alike on every peer: 25,000 hit points (in the wave's total too), 50,000 points, weak to
// kind 0x40 alone, three spheres, tilted by the flight at mode 1, one bob phase from the shared
// generator, state 0, its index and, from it, the tint of its second body layer; the timer's
// first attack 3 s after the start and pauses of 0.25 to 1.5 s; a power-up and ten plain foods.
// A hit of kind 0x40 takes a quarter more.
TEST(BigChickPeers, IsBuiltAlikeOnEveryPeer) {
  BigChickField f;
  f.giveShips({{-300, -250, 0}, {300, -250, 0}});
  int32_t before = 0;
  f.asServer([&] { before = enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED); });
  const uint32_t tints[] = {0xFF00C0FF, 0xFFFF4000, 0xFF80FF00, 0xFF8000FF, 0xFF00C0FF};
  std::vector<BossChickB*> chicks;
  for (int32_t i = 0; i < 5; ++i) chicks.push_back(f.makeChick(i, {-300.0f + 150.0f * float(i), 100.0f, 0.0f}));
  f.asServer([&] { EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED) - before, 5 * 25000); });
  for (int32_t i = 0; i < 5; ++i)
    for (BossChickB* copy : f.copies(chicks[size_t(i)])) {
      ASSERT_NE(copy, nullptr);
      SCOPED_TRACE(i);
      EXPECT_EQ(copy->colourIndex, i);
      EXPECT_EQ(copy->bodyTint.color, tints[i]);
      EXPECT_EQ(copy->body.color, 0xFFFFFFFFu) << "the yellow layer stays as drawn";
      EXPECT_EQ(copy->hitPoints, 25000);
      EXPECT_EQ(copy->basePoints, 50000);
      EXPECT_EQ(copy->weakKinds, 0x40u);
      EXPECT_EQ(copy->resistantKinds, 0u);
      EXPECT_EQ(copy->bodyScale, 1.0f);
      EXPECT_EQ(copy->state, 0);
      EXPECT_EQ(copy->bobPhase, chicks[size_t(i)]->bobPhase);
      EXPECT_EQ(copy->getMoverSequence()->facingMode, 1);
      EXPECT_EQ(copy->firstAttackDelay, 3.0);
      EXPECT_EQ(copy->attackIntervalMin, 0.25);
      EXPECT_EQ(copy->attackIntervalMax, 1.5);
      EXPECT_EQ(copy->dropChance[Enemy::DROP_POWERUP], 1.0f);
      EXPECT_EQ(copy->dropCount[Enemy::DROP_POWERUP], 1);
      EXPECT_EQ(copy->dropChance[16], 1.0f);
      EXPECT_EQ(copy->dropCount[16], 10);
      EXPECT_TRUE(copy->bPrimary);
      const struct {
        float x, y, radius;
      } spheres[] = {{0.0f, -32.0f, 56.0f}, {64.0f, 0.0f, 32.0f}, {-64.0f, 0.0f, 32.0f}};
      std::vector<HitSphere*> mine = all<HitSphere>(&copy->hitSpheres);
      ASSERT_EQ(mine.size(), 3u);
      for (size_t k = 0; k < mine.size(); ++k) {
        EXPECT_EQ(mine[k]->localOffset.x, spheres[k].x);
        EXPECT_EQ(mine[k]->localOffset.y, spheres[k].y);
        EXPECT_EQ(mine[k]->localRadius, spheres[k].radius);
      }
    }
  std::set<float> phases;
  for (BossChickB* c : chicks) phases.insert(c->bobPhase);
  EXPECT_GT(phases.size(), 1u) << "each draws its own phase";
  // Two players divide a hit by 1.3; kind 0x40 takes a quarter more, another kind not.
  const struct {
    int32_t damage, kind, dealt;
  } hits[] = {{1300, 0, 1000}, {1300, 0x40, 1250}, {1300, 0x20, 1000}, {1300, 0x41, 1250}};
  int32_t left = chicks[0]->hitPoints;
  for (const auto& c : hits) {
    f.hit(chicks[0], nullptr, c.damage, c.kind);
    EXPECT_EQ(left - chicks[0]->hitPoints, c.dealt) << c.kind;
    left = chicks[0]->hitPoints;
  }
  f.frames(2);
  for (BossChickB* copy : f.copies(chicks[0])) EXPECT_EQ(copy->hitPoints, left);
  // The clients' flash wobbles their chick (and its spheres) a while: compared once it is over.
  f.run(0.6);
  EXPECT_EQ(f.h.divergence(), "");
}

// Never hit, it rides 16 units either way of its mover's point, a cycle every 2 s, its width
// between 31/32 and 33/32 of its size and its height the inverse; alike on every peer.
TEST(BigChickPeers, BobsAndSquashesWhileNeverHit) {
  BigChickField f;
  const Vector3 at(100.0f, 50.0f, 0.0f);
  BossChickB* boss = f.makeChick(0, at);
  const float start = boss->bobPhase;
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < int(2.0 / FRAME); ++i) {
    f.frames(1);
    for (BossChickB* copy : f.copies(boss)) {
      const float dy = copy->position.y - at.y;
      ASSERT_LE(std::abs(dy), 16.0f + 1e-3f);
      EXPECT_EQ(copy->position.x, at.x);
      EXPECT_NEAR(dy, BossChick::bobOffset(copy->bobPhase), 1e-3f);
      ASSERT_GE(copy->scale.x, 31.0f / 32.0f - 1e-6f);
      ASSERT_LE(copy->scale.x, 33.0f / 32.0f + 1e-6f);
      EXPECT_NEAR(copy->scale.x * copy->scale.y, 1.0f, 1e-5f);
      EXPECT_EQ(copy->position.y, boss->position.y);
      EXPECT_EQ(copy->scale.x, boss->scale.x);
    }
    lowest = std::min(lowest, boss->position.y - at.y);
    highest = std::max(highest, boss->position.y - at.y);
  }
  EXPECT_LT(lowest, -15.9f);
  EXPECT_GT(highest, 15.9f);
  EXPECT_NEAR(std::remainder(boss->bobPhase - start, 1.0f), 0.0f, 1e-3f) << "one cycle in 2 s";
  EXPECT_EQ(f.h.divergence(), "");
}

// The first egg falls 3 s after the chick starts (each step at most a frame late), the next
// ones 0.25 to 1.5 s apart; every egg is the same object on every peer, from within 50 units to
// either side of the chick and up to 50 below it, falling at 100 to 200 units a second. The
// plain chick's timer fires alike, but it lays nothing.
TEST(BigChickPeers, LaysItsFirstEggThreeSecondsAfterItStarts) {
  BigChickField f;
  const Vector3 at(0.0f, 150.0f, 0.0f);
  f.makeChick(2, at);
  BossChick* plain = f.makePlain({-250.0f, 150.0f, 0.0f});
  const std::vector<GameController*> gcs = f.controllers();
  std::vector<std::vector<double>> laid(gcs.size());
  std::vector<std::set<int32_t>> seen(gcs.size());
  for (int i = 0; i < int(15.0 / FRAME); ++i) {
    f.frames(1);
    const double now = double(i + 2) * FRAME;
    for (size_t k = 0; k < gcs.size(); ++k)
      for (Egg* egg : all<Egg>(gcs[k]->enemyShotLayer)) {
        if (!seen[k].insert(egg->objectUID).second) continue;
        laid[k].push_back(now);
        // Laid from where the chick was in its bob, 16 either way of its point; seen a frame or
        // two after.
        EXPECT_LE(std::abs(egg->position.x - at.x), 50.0f + 1e-3f) << "peer " << k << ": none from the plain chick";
        EXPECT_LE(egg->position.y, at.y + 16.0f) << "peer " << k;
        EXPECT_GE(egg->position.y, at.y - 16.0f - 50.0f - 2.0f * 200.0f * float(FRAME)) << "peer " << k;
        EXPECT_NEAR(egg->velocity.x, 0.0f, 1e-3f) << "peer " << k;
        EXPECT_LE(egg->velocity.y, -100.0f + 1e-3f) << "peer " << k;
        EXPECT_GE(egg->velocity.y, -200.0f - 1e-3f) << "peer " << k;
      }
  }
  ASSERT_GE(laid[0].size(), 8u) << "at most 1.5 s between eggs";
  EXPECT_LE(laid[0].size(), 48u) << "at least 0.25 s between eggs";
  EXPECT_GE(laid[0][0], 3.0);
  EXPECT_LE(laid[0][0], 3.0 + 3 * FRAME);
  for (size_t s = 1; s < laid[0].size(); ++s) {
    EXPECT_GE(laid[0][s] - laid[0][s - 1], 0.25 - 0.005) << s;
    EXPECT_LE(laid[0][s] - laid[0][s - 1], 1.5 + FRAME + 0.005) << s;
  }
  for (size_t k = 1; k < gcs.size(); ++k) {
    EXPECT_EQ(seen[k], seen[0]) << "peer " << k;
    EXPECT_EQ(laid[k], laid[0]) << "peer " << k;
  }
  EXPECT_GT(plain->nextAttackTime, 3.0) << "the plain chick's timer runs";
  EXPECT_EQ(f.h.divergence(), "");
}

// Its death by a ship's shot, at each difficulty: the ship's player gets 50,000 points times 1,
// 3 or 9 on every peer; a power-up and ten foods of type 0 drop; every egg on screen goes.
TEST(BigChickPeers, DeathPaysByDifficultyAndDropsItsFood) {
  const struct {
    int32_t difficulty, points;
  } cases[] = {{0, 50000}, {1, 150000}, {2, 450000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    BigChickField f;
    for (GameController* gc : f.controllers()) gc->difficulty = c.difficulty;
    std::vector<sessiontest::TestGameObject*> ships = f.giveShips({{-380, -280, 0}, {380, -280, 0}}, 5.0f);
    PlayerInfo* player = f.players()[0];
    BossChickB* boss = f.makeChick(1, {0.0f, 100.0f, 0.0f});
    f.run(5.0);
    for (GameController* gc : f.controllers()) ASSERT_FALSE(all<Egg>(gc->enemyShotLayer).empty()) << "eggs fall";
    const int32_t before = player->score;
    const auto id = static_cast<uint32_t>(boss->objectUID);
    f.hit(boss, ships[0], 1 << 30);
    f.frames(2);
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
    for (PlayerInfo* copy : f.copies(player)) EXPECT_EQ(copy->score - before, c.points);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(BasicLink::count(gc->enemyShotLayer), 0) << "every egg went";
      EXPECT_EQ(all<CollectiblePowerup>(gc->collectibleLayer).size(), 1u);
      const std::vector<CollectibleFood*> food = all<CollectibleFood>(gc->collectibleLayer);
      EXPECT_EQ(food.size(), 10u);
      for (CollectibleFood* item : food) EXPECT_EQ(item->foodType, 0);
    }
    f.run(3.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A hit shows on the clients' head: the last frame for the first 0.1 s, back to the first as
// the flash fades; the server's head shows nothing. A head of one frame shows that frame; a
// head without frames shows nothing, on every peer, and the fight goes on.
TEST(BigChickPeers, HeadShowsTheFlashOfAHit) {
  const struct {
    int frames;
    int justHit, calm;
  } cases[] = {{4, 3, 0}, {2, 1, 0}, {1, 0, 0}, {0, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    BigChickField f;
    Texture* head = f.headOf(c.frames);
    BossChickB* boss = f.makeChick(0, {0.0f, 100.0f, 0.0f});
    f.frames(2);
    const std::vector<BossChickB*> copies = f.copies(boss);
    const auto shown = [&](int frame) { return frame < 0 ? nullptr : head->skins[size_t(frame)]; };
    for (size_t k = 1; k < copies.size(); ++k) EXPECT_EQ(copies[k]->head.pSkin, shown(c.calm)) << "at rest";
    f.hit(boss, nullptr, 100);
    f.frames(2);
    EXPECT_EQ(copies[0]->hurt, 0.0f) << "the server has no flash";
    EXPECT_EQ(copies[0]->head.pSkin, nullptr);
    for (size_t k = 1; k < copies.size(); ++k) {
      EXPECT_GT(copies[k]->hurt, 0.9f);
      EXPECT_EQ(copies[k]->head.pSkin, shown(c.justHit)) << "peer " << k << " just hit";
    }
    f.run(0.6);
    for (size_t k = 1; k < copies.size(); ++k) {
      EXPECT_EQ(copies[k]->hurt, 0.0f);
      EXPECT_EQ(copies[k]->head.pSkin, shown(c.calm)) << "peer " << k << " calm again";
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Two chicks fly random curves while the first player's ship shoots them down one after the
// other, under two seeds: the peers agree on every egg, on the poses every second, on the score
// and the drops, and on the ids and generators to the end.
TEST(BigChickPeers, TwoChicksFlownToTheirDeaths) {
  for (const uint32_t seed : {7u, 20261229u}) {
    SCOPED_TRACE(seed);
    BigChickField f(seed);
    std::vector<sessiontest::TestGameObject*> ships = f.giveShips({{-380, -280, 0}, {380, -280, 0}}, 5.0f);
    PlayerInfo* killer = f.players()[0];
    std::vector<BossChickB*> chicks = {f.makeChick(0, {-200.0f, 150.0f, 0.0f}), f.makeChick(1, {200.0f, 150.0f, 0.0f})};
    std::vector<ObjectRef> alive(chicks.size());
    for (size_t i = 0; i < chicks.size(); ++i) alive[i].setTarget(chicks[i]);
    const std::vector<GameController*> gcs = f.controllers();
    std::vector<std::set<int32_t>> eggs(gcs.size());
    int frames = 0, deaths = 0;
    const auto living = [&] {
      std::vector<BossChickB*> out;
      for (ObjectRef& r : alive)
        if (auto* c = dynamic_cast<BossChickB*>(r.get())) out.push_back(c);
      return out;
    };
    while (!living().empty() && frames < int(90.0 / FRAME)) {
      for (BossChickB* c : living())
        if (c->isMoverSequenceIdle()) f.asServer([&] { c->addRandomCurve(); });
      // From 5 s on, a shot every tenth of a second at the first living chick.
      const size_t flying = living().size();
      const int32_t scored = killer->score;
      if (frames >= int(5.0 / FRAME) && frames % 10 == 0) f.hit(living()[0], ships[0], 1500);
      f.frames(1);
      ++frames;
      // A death pays the killer's player its points on every peer, at once.
      if (living().size() < flying) {
        ++deaths;
        for (PlayerInfo* copy : f.copies(killer)) EXPECT_EQ(copy->score - scored, 50000) << "death " << deaths;
      }
      for (size_t k = 0; k < gcs.size(); ++k)
        for (int32_t id : BigChickField::eggIds(gcs[k])) eggs[k].insert(id);
      if (frames % 100 != 0) continue;
      // The hit flash, the clients' alone, wobbles their chick's size: the clients agree on it.
      for (BossChickB* c : living()) {
        const std::vector<BossChickB*> copies = f.copies(c);
        for (BossChickB* copy : copies) {
          ASSERT_NE(copy, nullptr);
          EXPECT_EQ(copy->position.x, c->position.x);
          EXPECT_EQ(copy->position.y, c->position.y);
          EXPECT_EQ(copy->rotation.z, c->rotation.z);
          EXPECT_EQ(copy->hitPoints, c->hitPoints);
        }
        for (size_t k = 2; k < copies.size(); ++k) EXPECT_EQ(copies[k]->scale.x, copies[1]->scale.x);
      }
    }
    ASSERT_TRUE(living().empty()) << "both shot down";
    EXPECT_GT(frames, int(5.0 / FRAME) + 2 * 25000 / 1500 * 10 / 2) << "each took its many hits";
    EXPECT_GT(eggs[0].size(), 2u);
    for (size_t k = 1; k < gcs.size(); ++k) EXPECT_EQ(eggs[k], eggs[0]) << "peer " << k;
    EXPECT_EQ(deaths, 2) << "one at a time";
    for (PlayerInfo* copy : f.copies(killer)) EXPECT_EQ(copy->score, killer->score);
    for (GameController* gc : gcs) EXPECT_EQ(BasicLink::count(gc->enemyShotLayer), 0) << "the last death took the eggs";
    f.run(5.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

namespace {
class BigChickMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    chick = new BossChickB();
    server.registerObject(chick);
    superchick = new BossSuperchickB();
    server.registerObject(superchick);
    bolt = new BulletBolt2();
    server.registerObject(bolt);
  }
  BossChickB* chick = nullptr;
  BossSuperchickB* superchick = nullptr;
  BulletBolt2* bolt = nullptr;
};
}  // namespace

// The big chick's messages are the server's alone, go to big chicks only (not to another of the
// chicken bosses) and to one that is there: each dropped with a warning, and nothing of the
// chick is built or killed by them.
TEST_F(BigChickMessageTest, CallsFromClientsOrToOtherObjectsAreDropped) {
  const struct {
    const char* call;
    std::vector<Field> fields;
  } calls[] = {
      {"BossChickConstructRPC", {}},
      {"BossChickOnHitRPC", {Field::pointer(nullptr), Field::half(0), Field::half(0), Field::bit(false)}},
      {"BossChickDieRPC", {Field::pointer(nullptr)}},
      {"BossChickBConstructRPC", {Field::integer(2)}},
      {"BossChickBAttackRPC", {Field::half(0), Field::half(0), Field::integer(0)}},
  };
  const auto send = [&](const char* call, OxaBase* target, const std::vector<Field>& fields) {
    deliverWritten(call, target, [&](Packet& p) {
      for (Field f : fields) {
        if (f.kind == Field::INT) p.doInt(f.i);
        if (f.kind == Field::HALF) p.doHalfFloat(f.f);
        if (f.kind == Field::POINTER) p.doPointer2(f.object);
        if (f.kind == Field::BIT) {
          uint8_t b = static_cast<uint8_t>(f.i);
          p.doBit(b, 0);
        }
      }
    });
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    int warnings = env.countInLog("WARNING: ");
    deliverFromClient(c.call, chick);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
    for (OxaBase* other : {static_cast<OxaBase*>(superchick), static_cast<OxaBase*>(bolt)}) {
      warnings = env.countInLog("WARNING: ");
      send(c.call, other, c.fields);
      EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << "to another class";
    }
    server.makeCurrent();
    auto* gone = new BossChickB();
    server.registerObject(gone);
    warnings = env.countInLog("WARNING: ");
    send(c.call, gone, c.fields);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << "to an object the client has not";
  }
  BossChickB* mine = onClient(chick);
  EXPECT_EQ(mine->hitPoints, 0) << "no construct ran";
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 0);
  EXPECT_EQ(mine->colourIndex, BossChickB::NO_INDEX);
  EXPECT_FALSE(mine->bDeleted) << "no death ran";
  EXPECT_EQ(onClient(superchick)->hitPoints, 0);
}

// A construct with a negative index is refused by a line naming the argument; the honest one
// builds the chick with its index.
TEST_F(BigChickMessageTest, ConstructWithANegativeIndexIsRefused) {
  BossChickB* mine = onClient(chick);
  for (const int32_t index : {-1, -4, std::numeric_limits<int32_t>::min()}) {
    const std::string line =
        "WARNING: BossChickBConstructRPC::serializeArgs(): colour index " + std::to_string(index) + " refused.";
    const int before = env.countInLog(line);
    deliver("BossChickBConstructRPC", chick, {Field::integer(index)});
    EXPECT_EQ(env.countInLog(line) - before, 1) << index;
    EXPECT_EQ(mine->colourIndex, BossChickB::NO_INDEX) << index;
    EXPECT_EQ(mine->hitPoints, 0) << index;
  }
  deliver("BossChickBConstructRPC", chick, {Field::integer(6)});
  EXPECT_EQ(mine->colourIndex, 6);
  EXPECT_EQ(mine->hitPoints, BossChick::HIT_POINTS);
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 3);
}

// A state copy with a state the chick has not, an index below -1 or a bob phase outside its
// cycle is refused whole; the copy keeps what it had. The honest copy is taken, -1 included.
TEST_F(BigChickMessageTest, StateOutOfRangeIsRefused) {
  BossChickB* mine = onClient(chick);
  mine->colourIndex = 3;
  mine->bobPhase = 0.5f;
  const struct {
    const char* what;
    int32_t state, index;
    float phase;
    bool bTaken;
  } cases[] = {{"state 1", 1, 2, 0.25f, false},       {"negative state", -1, 2, 0.25f, false},
               {"index -2", 0, -2, 0.25f, false},     {"phase past the cycle", 0, 2, 2.0f, false},
               {"phase no number", 0, 2, NAN, false}, {"no index", 0, -1, 0.25f, true},
               {"honest", 0, 9, 0.75f, true}};
  for (const auto& c : cases) {
    server.makeCurrent();
    chick->state = c.state;
    chick->colourIndex = c.index;
    chick->bobPhase = c.phase;
    Packet p;
    chick->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int32_t hadIndex = mine->colourIndex;
    const float hadPhase = mine->bobPhase;
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bTaken) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, c.bTaken ? 0 : 1) << c.what;
    EXPECT_EQ(mine->state, 0) << c.what;
    EXPECT_EQ(mine->colourIndex, c.bTaken ? c.index : hadIndex) << c.what;
    EXPECT_EQ(mine->bobPhase, c.bTaken ? c.phase : hadPhase) << c.what;
  }
}

// Eggs are its only attack: another kind lays nothing and says so, whichever message brings it.
TEST_F(BigChickMessageTest, UnknownAttackKindLaysNothing) {
  client.makeCurrent();
  const size_t objects = client.objectMap.size();
  for (const int32_t kind : {-1, 1, 7, 1000}) {
    int warnings = env.countInLog("WARNING: ");
    deliver("EnemyAttackRPC", chick, {Field::half(0), Field::half(0), Field::integer(kind)});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << kind;
    // The chick's own attack message refuses the argument as it reads it.
    const std::string refused =
        "WARNING: BossChickBAttackRPC::serializeArgs(): attack kind " + std::to_string(kind) + " refused.";
    warnings = env.countInLog(refused);
    deliver("BossChickBAttackRPC", chick, {Field::half(0), Field::half(0), Field::integer(kind)});
    EXPECT_EQ(env.countInLog(refused) - warnings, 1) << kind;
  }
  EXPECT_EQ(client.objectMap.size(), objects) << "no egg made";
}
