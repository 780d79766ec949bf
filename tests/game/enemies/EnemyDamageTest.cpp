#include <gtest/gtest.h>

#include <memory>

#include "EnemyTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/FontQuad.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/NetRole.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/core/HitSphere.h"

using enemytest::EnemyField;
using enemytest::TestEnemy;

namespace {

HitSphere* sphereOf(GameObject* o) { return static_cast<HitSphere*>(o->hitSpheres.getFirstChild()); }

// Damage through the sphere runs the enemy's damage rule on every peer, as a shot's impact does.
void hit(EnemyField& f, Enemy* e, int32_t damage, int32_t kind) {
  f.asServer([&] { HitSphere::damageOwner(sphereOf(e), nullptr, damage, kind, e->position.x, e->position.y, 0); });
}

}  // namespace

// The damage rule: the sphere's factor, the kind masks (each applied on its own), the
// difficulty, truncation toward zero and the cap of one hit (0 is no cap).
TEST(EnemyDamageRule, DealtByFactorKindDifficultyAndCap) {
  const struct {
    const char* name;
    int32_t damage, kind;
    uint32_t immune, resistant, weak;
    float factor;
    int32_t difficulty, cap, dealt;
  } cases[] = {
      {"plain", 10, 2, 0, 0, 0, 1.0f, 0, -1, 10},
      {"immune", 100, 2, 2, 0, 0, 1.0f, 0, -1, 0},
      {"immune to another kind", 100, 2, 4, 0, 0, 1.0f, 0, -1, 100},
      {"resistant", 100, 8, 0, 8, 0, 1.0f, 0, -1, 85},
      {"weak", 100, 8, 0, 0, 8, 1.0f, 0, -1, 125},
      {"resistant and weak", 100, 8, 0, 8, 8, 1.0f, 0, -1, 106},
      {"difficulty 1", 10, 2, 0, 0, 0, 1.0f, 1, -1, 5},
      {"difficulty 2 truncates", 10, 2, 0, 0, 0, 1.0f, 2, -1, 3},
      {"half factor", 11, 2, 0, 0, 0, 0.5f, 0, -1, 5},
      {"factor 0", 100, 2, 0, 0, 0, 0.0f, 0, -1, 0},
      {"capped", 100, 2, 0, 0, 0, 1.0f, 0, 7, 7},
      {"cap 0 is none", 100, 2, 0, 0, 0, 1.0f, 0, 0, 100},
  };
  for (const auto& c : cases) {
    EnemyField f(1);
    TestEnemy* e = f.spawn({0, 0, 0}, 1000);
    f.frames(2);
    for (GameController* gc : f.controllers()) gc->difficulty = c.difficulty;
    for (TestEnemy* copy : f.copies(e)) {
      // Masks, cap and sphere factors are the kind's code on every peer.
      copy->immuneKinds = c.immune;
      copy->resistantKinds = c.resistant;
      copy->weakKinds = c.weak;
      copy->maxDamagePerHit = c.cap;
    }
    f.asServer([&] { HitSphere::setParam(sphereOf(e), c.factor); });
    hit(f, e, c.damage, c.kind);
    f.frames(2);
    for (TestEnemy* copy : f.copies(e)) {
      EXPECT_EQ(copy->hitPoints, 1000 - c.dealt) << c.name;
      EXPECT_EQ(copy->hits, c.dealt > 0 ? 1 : 0) << c.name;
      EXPECT_EQ(copy->noDamageHits, c.dealt > 0 ? 0 : 1) << c.name;
    }
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.progressDone, c.dealt) << c.name;
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// The hit that kills counts only the hit points that were left in the wave's damage, yet
// reports what it dealt; the enemy dies once and later hits deal nothing.
TEST(EnemyDamageRule, KillingHitCountsWhatWasLeftAndDiesOnce) {
  {
    EnemyField f(0);
    TestEnemy* e = f.spawn({0, 0, 0}, 30);
    f.frames(2);
    int32_t dealt[3] = {};
    f.asServer([&] {
      for (int32_t i = 0; i < 3; ++i) dealt[i] = e->takeDamage(nullptr, i == 0 ? 20 : 50, 0, e->position, sphereOf(e));
    });
    EXPECT_EQ(dealt[0], 20);
    EXPECT_EQ(dealt[1], 50);
    EXPECT_EQ(dealt[2], 0);
    EXPECT_EQ(f.gc->waveStats.progressDone, 30);
  }
  EnemyField f(2);
  TestEnemy* e = f.spawn({0, 0, 0}, 30);
  f.frames(2);
  const auto uid = static_cast<uint32_t>(e->objectUID);
  hit(f, e, 20, 0);
  f.frames(1);
  for (TestEnemy* copy : f.copies(e)) EXPECT_EQ(copy->hitPoints, 10);
  hit(f, e, 50, 0);
  hit(f, e, 50, 0);
  EXPECT_EQ(e->hits, 2);
  EXPECT_EQ(e->kills, 1);
  EXPECT_EQ(e->deaths, 1);
  f.frames(3);
  for (NetRole* r : f.roles()) EXPECT_EQ(r->findObject(uid), nullptr);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->waveStats.enemiesKilled, 1);
    EXPECT_EQ(gc->waveStats.progressDone, 30);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A death sent while hit points remain (a group's verdict) leaves nothing for a hit in the
// same frame: the enemy dies and counts once.
TEST(EnemyDamageRule, DeathWithHitPointsLeftIsTheOnlyDeath) {
  EnemyField f(1);
  TestEnemy* e = f.spawn({0, 0, 0}, 100);
  f.frames(2);
  f.asServer([&] {
    Enemy::die(e, nullptr);
    HitSphere::damageOwner(sphereOf(e), nullptr, 500, 0, 0, 0, 0);
  });
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->hitPoints, 0);
  f.frames(3);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled, 1);
  EXPECT_EQ(f.h.divergence(), "");
}

// What an enemy counts in the wave: spawned and its hit points (or the figure its wave asks
// for), per enemy that counts in the statistics.
TEST(EnemyDamageRule, ConstructionCountsInTheWave) {
  EnemyField f(1);
  f.spawn({0, 0, 0}, 40);
  f.spawn({0, 0, 0}, 40, 10, nullptr, 0);
  f.spawn({0, 0, 0}, 40, 10, nullptr, 25);
  f.spawn<EnemyAnchor>({0, 0, 0}, 40, 0);
  f.frames(2);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->waveStats.enemiesSpawned, 3);
    EXPECT_EQ(gc->waveStats.progressTotal, 40 + 0 + 25);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A kill gives the killer's player the enemy's points times 1, 3 or 9 by the difficulty and
// counts a kill for it; a killer without a player (an enemy's own shot) gives nothing.
TEST(EnemyDeathPoints, PointsByDifficultyToTheKillersPlayer) {
  const struct {
    int32_t difficulty, points;
  } cases[] = {{0, 250}, {1, 750}, {2, 2250}};
  for (auto c : cases) {
    EnemyField f(1, true);
    for (GameController* gc : f.controllers()) gc->difficulty = c.difficulty;
    PlayerInfo* player = f.players()[0];
    sessiontest::TestGameObject* ship = f.ship({0, -250, 0}, 10, player);
    TestEnemy* e = f.spawn({0, 100, 0}, 10);
    TestEnemy* other = f.spawn({100, 100, 0}, 10);
    f.frames(2);
    for (TestEnemy* copy : f.copies(e)) copy->basePoints = 250;
    for (TestEnemy* copy : f.copies(other)) copy->basePoints = 250;
    f.gc->waveStats.time = 10.0;  // past the early bird's first seconds
    f.asServer([&] {
      HitSphere::damageOwner(sphereOf(e), ship, 1000, 0, 0, 0, 0);
      HitSphere::damageOwner(sphereOf(other), nullptr, 1000, 0, 0, 0, 0);
    });
    f.frames(3);
    for (PlayerInfo* copy : f.copies(player)) EXPECT_EQ(copy->score, c.points) << c.difficulty;
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled, 2);
    EXPECT_EQ(f.h.divergence(), "") << c.difficulty;
  }
}

// The attack timer, the server's: the first attack strictly after the first delay, the burst's
// attacks the burst interval apart, then a pause between the two bounds; no lower bound, no
// attacks.
TEST(EnemyAttackTimer, DelayBurstAndPause) {
  EnemyField f(1);
  TestEnemy* e = f.spawn({0, 100, 0}, 10);
  TestEnemy* idle = f.spawn({100, 100, 0}, 10);
  f.frames(1);
  f.asServer([&] {
    e->attackIntervalMin = 1.0;
    e->attackIntervalMax = 1.5;
    e->firstAttackDelay = 2.0;
    e->attacksPerBurst = 3;
    e->burstInterval = 0.2;
    idle->attacksPerBurst = 5;
    idle->firstAttackDelay = 0.1;
  });
  f.frames(1);
  const double start = e->now;
  f.run(6.0);
  ASSERT_GE(e->attackTimes.size(), 4u);
  const double dt = gametest::GameHarness::FRAME;
  EXPECT_GT(e->attackTimes[0] - start, 2.0);
  EXPECT_LE(e->attackTimes[0] - start, 2.0 + 2 * dt);
  for (int i = 1; i < 3; ++i) EXPECT_NEAR(e->attackTimes[i] - e->attackTimes[i - 1], 0.2, 1.5 * dt) << i;
  const double pause = e->attackTimes[3] - e->attackTimes[2];
  EXPECT_GE(pause, 1.0);
  EXPECT_LE(pause, 1.5 + 2 * dt);
  for (TestEnemy* copy : f.copies(e)) EXPECT_EQ(copy->attacks, static_cast<int32_t>(e->attackTimes.size()));
  for (TestEnemy* copy : f.copies(idle)) EXPECT_EQ(copy->attacks, 0);
  EXPECT_EQ(f.h.divergence(), "");
}

// An optional enemy vanishes once more than 2 s passed without primary enemies, and not in a
// frame in which a primary enemy ticked before it.
TEST(EnemyVanish, OptionalEnemyVanishesWithoutPrimaryEnemies) {
  const struct {
    const char* name;
    bool primaryFirst;
    double seconds;
    bool vanished;
  } cases[] = {{"alone, 2.5 s", false, 2.5, true}, {"alone, 1.5 s", false, 1.5, false},
               {"after a primary enemy", true, 4.0, false}};
  for (const auto& c : cases) {
    EnemyField f(1);
    if (c.primaryFirst) f.spawn({-100, 100, 0}, 10);
    TestEnemy* optional = f.spawn({0, 100, 0}, 10);
    f.asServer([&] { Enemy::setOptional(optional); });
    const auto uid = static_cast<uint32_t>(optional->objectUID);
    f.run(c.seconds);
    const bool gone = f.h.server->findObject(uid) == nullptr;
    EXPECT_EQ(gone, c.vanished) << c.name;
    if (!gone)
      for (TestEnemy* copy : f.copies(optional)) {
        EXPECT_TRUE(copy->bSecondary) << c.name;
        EXPECT_FALSE(copy->bPrimary) << c.name;
        EXPECT_EQ(copy->vanishes, 0) << c.name;
      }
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// With the option on, each client shows a hit's damage over the enemy as a local label; the
// server shows nothing, and a hit without damage shows nothing.
TEST(EnemyDamageIndicator, ClientsShowTheDamageOfAHit) {
  auto font = std::make_unique<FontQuad>();  // outlives the labels that print with it
  EnemyField f(1, true);
  if (!f.session->resources->find("fontSmallOutline", false))
    f.session->resources->addResource("fontSmallOutline", font.get());
  for (GameController* gc : f.controllers()) gc->unlockables[1] = true;
  TestEnemy* e = f.spawn({0, 100, 0}, 100);
  f.frames(2);
  for (TestEnemy* copy : f.copies(e)) copy->immuneKinds = 4;
  hit(f, e, 13, 0);
  hit(f, e, 13, 4);
  f.frames(2);
  const std::vector<GameController*> gcs = f.controllers();
  auto labels = [](GameController* gc) {
    int n = 0;
    for (ChildIterator it(gc->topEffectLayer); !it.bEnd; it.advance()) n += dynamic_cast<LabelDrawable*>(it.current) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(labels(gcs[0]), 0);
  EXPECT_EQ(labels(gcs[1]), 1);
  f.run(1.0);  // the label has gone, and with it the only local difference
  EXPECT_EQ(labels(gcs[1]), 0);
  EXPECT_EQ(f.h.divergence(), "");
}
