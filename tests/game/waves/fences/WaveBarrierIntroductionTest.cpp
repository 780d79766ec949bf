// Wave 11 on a server and two clients: three rings of barrier blocks (10, 9 and 8) in three
// queues with one chicken behind the inner ring; each block's flight onto its arc; the chicken's
// random curves; and the end: the blocks vanish two seconds after the chicken dies, which
// withholds the clean sweep on every peer, while a wave whose blocks were all shot down first
// keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/fences/WaveBarrierIntroduction.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::playAt;
using wavetest::pointsOf;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

namespace {
constexpr float H = 300.0f;  // half the field's height at zoom 1
constexpr float CENTRE_Y = 2.0f * H;
}  // namespace

// The blocks' places on the field of half height 300: the ends of each ring, ring 1 laid from
// its right end to its left; every block on its ring's circle about (0, 2h), evenly spread.
TEST(WaveBarrierIntroductionScript, RingPlacesOnTheirArcs) {
  const struct {
    int ring, block;
    float x, y;
  } ends[] = {
      {0, 0, -340.49f, -68.25f}, {0, 9, 340.49f, -68.25f}, {1, 0, 293.06f, -35.70f},
      {1, 8, -293.06f, -35.70f}, {2, 0, -248.74f, -0.52f}, {2, 7, 248.74f, -0.52f},
  };
  for (const auto& e : ends) {
    const Vector3 p = WaveBarrierIntroduction::blockPlace(e.ring, e.block, H);
    EXPECT_NEAR(p.x, e.x, 0.05f) << "ring " << e.ring << " block " << e.block;
    EXPECT_NEAR(p.y, e.y, 0.05f) << "ring " << e.ring << " block " << e.block;
  }
  for (int k = 0; k < 3; ++k) {
    const int n = WaveBarrierIntroduction::blocksOf(k);
    EXPECT_EQ(n, 10 - k);
    const float step = WaveBarrierIntroduction::blockAngle(k, 1) - WaveBarrierIntroduction::blockAngle(k, 0);
    EXPECT_EQ(step < 0.0f, k == 1) << "ring " << k;
    for (int i = 0; i < n; ++i) {
      const Vector3 p = WaveBarrierIntroduction::blockPlace(k, i, H);
      EXPECT_NEAR(std::hypot(p.x, p.y - CENTRE_Y), 2.5f * H - 50.0f * float(k), 0.05f);
      if (i > 0) {
        const float d = WaveBarrierIntroduction::blockAngle(k, i) - WaveBarrierIntroduction::blockAngle(k, i - 1);
        EXPECT_NEAR(d, step, 1e-5f);
      }
    }
  }
}

// Wave 11 makes this class; its script builds three queues of blocks and the chicken in one
// order on every peer, drawing only the chicken's two construction numbers.
TEST(WaveBarrierIntroductionScript, ThreeQueuesOfBlocksAndOneChicken) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 11, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 2);
  for (WaveBarrierIntroduction* w : wavesOnEveryPeer<WaveBarrierIntroduction>(f)) {
    ASSERT_NE(w, nullptr) << "wave 11 plays its own class";
    EXPECT_EQ(w->titleText, tid::WAVEBARRIERINTRODUCTION);
    EXPECT_TRUE(w->bKillBonus);
    EXPECT_FALSE(w->bKillBonusVoid);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(queues.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EnemyGroupTimedQueue* q = queues[size_t(k)];
    EXPECT_NEAR(q->releaseIntervalMin, 0.3, 1e-3);
    EXPECT_NEAR(q->releaseIntervalMax, 0.3, 1e-3);
    const std::vector<Enemy*> members = membersOf(q);
    const int n = WaveBarrierIntroduction::blocksOf(k);
    ASSERT_EQ(members.size(), size_t(n + (k == 2 ? 1 : 0)));
    for (int i = 0; i < n; ++i) {
      auto* block = dynamic_cast<BarrierE*>(members[size_t(i)]);
      ASSERT_NE(block, nullptr) << i;
      for (BarrierE* copy : f.copies(block)) {
        EXPECT_EQ(copy->hitPoints, 600) << "500 and 100 for the second planet";
        EXPECT_FALSE(copy->bPrimary);
        EXPECT_TRUE(copy->bSecondary);
        EXPECT_FALSE(copy->bLinked);
        EXPECT_FLOAT_EQ(copy->scale.x, 1.0f);
        EXPECT_EQ(copy->arcAngle, 0.0f);
        MoverSequence* s = copy->getMoverSequence();
        EXPECT_EQ(s->facingMode, 5);
        auto* flight = wavetest::moverOf<MoverPath>(s);
        ASSERT_NE(flight, nullptr);
        EXPECT_TRUE(flight->bValueIsRate);
        EXPECT_FLOAT_EQ(flight->value, 0.5f);
        const auto points = pointsOf(flight->path);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first.x, 0.0f, 1e-3f);
        EXPECT_NEAR(points[0].first.y, 1.15f * H, 0.2f);
        EXPECT_NEAR(points[0].second.y, -200.0f, 0.2f);
        const Vector3 place = WaveBarrierIntroduction::blockPlace(k, i, H);
        const float a = WaveBarrierIntroduction::blockAngle(k, i);
        EXPECT_NEAR(points[1].first.x, place.x, 0.3f);
        EXPECT_NEAR(points[1].first.y, place.y, 0.3f);
        EXPECT_NEAR(points[1].second.x, 200.0f * std::cos(a), 0.3f);
        EXPECT_NEAR(points[1].second.y, 200.0f * std::sin(a), 0.3f);
      }
    }
  }
  auto* chicken = dynamic_cast<Viruvor*>(membersOf(queues[2]).back());
  ASSERT_NE(chicken, nullptr) << "the chicken waits last in the inner ring's queue";
  for (Viruvor* copy : f.copies(chicken)) {
    EXPECT_EQ(copy->hitPoints, 200);
    EXPECT_TRUE(copy->bPrimary);
    EXPECT_EQ(copy->mode, Viruvor::EYES_AROUND);
    EXPECT_EQ(copy->skinStyle, Viruvor::SKIN_STRIPES);
    EXPECT_EQ(copy->skinVariant, 8);
    MoverSequence* s = copy->getMoverSequence();
    EXPECT_EQ(s->facingMode, 1);
    EXPECT_EQ(s->loopMode, 2);
    auto* roam = wavetest::moverOf<MoverRandomCurve>(s);
    ASSERT_NE(roam, nullptr);
    EXPECT_FLOAT_EQ(roam->value, 200.0f);
    EXPECT_FALSE(roam->bValueIsRate);
    EXPECT_FLOAT_EQ(roam->x1, -0.8f);
    EXPECT_FLOAT_EQ(roam->y1, 0.8f);
    EXPECT_FLOAT_EQ(roam->x2, 0.8f);
    EXPECT_FLOAT_EQ(roam->y2, 0.0f);
    EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The blocks enter a third of a second apart, ring 0 first, and each settles on its place two
// seconds after it leaves its queue, lying along its arc; the chicken comes out after the inner
// ring's eight blocks and flies its curves in the upper half of the field.
TEST(WaveBarrierIntroductionFlight, BlocksSettleOnTheirArcsAndTheChickenRoams) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 11));
  const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(queues.size(), 3u);
  std::vector<std::vector<Enemy*>> rings;
  for (EnemyGroupTimedQueue* q : queues) rings.push_back(membersOf(q));
  Enemy* chicken = rings[2].back();
  f.h.run(5.0);
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < WaveBarrierIntroduction::blocksOf(k); ++i) {
      const Vector3 place = WaveBarrierIntroduction::blockPlace(k, i, H);
      const float along = WaveBarrierIntroduction::blockAngle(k, i) + std::numbers::pi_v<float> / 2.0f;
      for (Enemy* copy : f.copies(rings[size_t(k)][size_t(i)])) {
        EXPECT_NEAR(copy->position.x, place.x, 0.5f) << "ring " << k << " block " << i;
        EXPECT_NEAR(copy->position.y, place.y, 0.5f) << "ring " << k << " block " << i;
        EXPECT_NEAR(std::remainder(copy->rotation.z - along, std::numbers::pi_v<float>), 0.0f, 0.02f)
            << "lying along the arc";
      }
    }
  }
  EXPECT_EQ(chicken->getParent(), queues[2]) << "out of its queue";
  EXPECT_FALSE(chicken->bIntangible);
  // Each curve ends at a target drawn in the upper half.
  float lowest = chicken->position.y;
  for (int i = 0; i < 1000; ++i) {
    f.h.frame();
    lowest = std::min(lowest, chicken->position.y);
  }
  EXPECT_GT(lowest, -0.3f * H) << "behind the walls";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Killed at once by nobody, the chicken leaves the blocks alone: two seconds later every block
// vanishes on every peer, wherever it is, the wave's clean sweep is withheld everywhere and the
// wave ends paying none. Shot down first (in reverse order, so no formation pays either), the
// blocks leave the wave its clean sweep once the chicken dies.
TEST(WaveBarrierIntroductionEnd, VanishingBlocksWithholdTheCleanSweep) {
  for (bool bBlocksFirst : {false, true}) {
    SCOPED_TRACE(bBlocksFirst ? "blocks shot down first" : "blocks left to vanish");
    WaveField f(2);
    ASSERT_TRUE(playAt(f, 11));
    wavetest::holdFire(f.gc->enemyLayer);
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    std::vector<Enemy*> blocks;
    for (EnemyGroupTimedQueue* q : queues)
      for (Enemy* e : membersOf(q))
        if (dynamic_cast<BarrierE*>(e)) blocks.push_back(e);
    ASSERT_EQ(blocks.size(), 27u);
    Enemy* chicken = membersOf(queues[2]).back();
    for (int i = 0; i < 500 && chicken->getParent() != queues[2]; ++i) f.h.frame();
    ASSERT_EQ(chicken->getParent(), queues[2]) << "released";
    if (bBlocksFirst) {
      f.h.run(1.0);  // the last blocks out of their queues
      f.h.asServer([&] {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) Enemy::die(*it, nullptr);
      });
      f.h.frames(2);
    }
    std::vector<int32_t> before;
    for (PlayerInfo* p : f.players()) before.push_back(p->score);
    f.h.asServer([&] { Enemy::die(chicken, nullptr); });
    f.h.frames(2);
    if (!bBlocksFirst) {
      f.h.run(1.9);
      for (Enemy* b : blocks) EXPECT_NE(f.h.server->findObject(uint32_t(b->objectUID)), nullptr);
      for (GameController* gc : f.controllers()) EXPECT_FALSE(gc->getCurrentWave()->bKillBonusVoid);
      std::vector<uint32_t> ids;
      for (Enemy* b : blocks) ids.push_back(uint32_t(b->objectUID));
      f.h.run(0.2);
      for (NetRole* role : f.roles())
        for (uint32_t id : ids) EXPECT_EQ(role->findObject(id), nullptr) << "vanished";
      ASSERT_EQ(f.gc->wave, 11);
      for (GameController* gc : f.controllers()) EXPECT_TRUE(gc->getCurrentWave()->bKillBonusVoid);
    }
    ASSERT_TRUE(f.runToState(8, 100)) << "the wave ends";
    f.h.frames(2);
    const std::vector<PlayerInfo*> players = f.players();
    for (size_t i = 0; i < players.size(); ++i)
      for (PlayerInfo* copy : f.copies(players[i]))
        EXPECT_EQ(copy->score - before[i], bBlocksFirst ? 150 : 0) << "the clean sweep of one kill";
    f.holdStill();
    wavetest::letEffectsPlayOut(f, 6.0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
