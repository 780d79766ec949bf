// Waves 15 and 104 on a server and two clients: one queue of twenty rows, each of two chickens
// and a fence (three armoured chickens and two fences in variant 1, on the wider field), their
// columns and speeds from the shared generator in the script's order, the fall from column to
// column with the hold below and the removal, always-on fences, and a shot chicken breaking the
// fences that touch it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/waves/fences/WaveDescendingFencePairs.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::membersOf;
using wavetest::playAt;
using wavetest::pointsOf;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

namespace {

// What a row is made of, in the script's order of draws from the generator as it stood before
// the script: the columns (each after the first drawn again while closer than 0.4 to the one
// before it), then for each chicken its speed and the two draws of its construction.
struct Row {
  std::vector<float> x, speed;
};
// The rows, and the generator as it stands after them.
std::vector<Row> expectedRows(NetRandom& r, int n) {
  std::vector<Row> rows;
  for (int row = 0; row < WaveDescendingFencePairs::ROWS; ++row) {
    Row out;
    out.x.push_back(drawF(r, 1.8f) - 0.9f);
    for (int i = 1; i < n; ++i) {
      float x = 0.0f;
      do x = drawF(r, 1.8f) - 0.9f;
      while (std::abs(x - out.x.back()) < 0.4f);
      out.x.push_back(x);
    }
    for (int i = 0; i < n; ++i) {
      out.speed.push_back(drawF(r, 150.0f) + 50.0f);
      r.next();
      r.next();
    }
    rows.push_back(out);
  }
  return rows;
}

}  // namespace

// Both variants: the class, its zoom, the queue's beat, and each of the twenty rows: its
// chickens' class, look and fall from column to column at their own speeds with the hold and
// the removal after it, and the fences between neighbours, on from the start for the wave.
TEST(WaveDescendingFencePairsScript, TwentyRowsOfChickensAndFences) {
  const struct {
    int32_t wave, variant, n;
    float zoom;
  } cases[] = {{15, 0, 2, 1.0f}, {104, 1, 3, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveDescendingFencePairs* w : wavesOnEveryPeer<WaveDescendingFencePairs>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEDESCENDINGFENCEPAIRS);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    NetRandom drawn = before;
    const std::vector<Row> rows = expectedRows(drawn, c.n);
    EXPECT_TRUE(after == drawn) << "the script draws these numbers and no more";
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_NEAR(queues[0]->releaseIntervalMin, 1.0, 1e-3);
    EXPECT_NEAR(queues[0]->releaseIntervalMax, 2.0, 1e-3);
    const std::vector<Enemy*> groups = membersOf(queues[0]);
    ASSERT_EQ(groups.size(), 20u);
    for (size_t r = 0; r < groups.size(); ++r) {
      SCOPED_TRACE(r);
      auto* row = dynamic_cast<EnemyGroup*>(groups[r]);
      ASSERT_NE(row, nullptr);
      const std::vector<Enemy*> members = childrenOf<Enemy>(row);
      ASSERT_EQ(members.size(), size_t(2 * c.n - 1)) << "the chickens, then the fences";
      for (int i = 0; i < c.n; ++i) {
        auto* chicken = dynamic_cast<Viruvor*>(members[size_t(i)]);
        ASSERT_NE(chicken, nullptr);
        EXPECT_EQ(dynamic_cast<ViruvorRicochet*>(chicken) != nullptr, c.variant != 0);
        EXPECT_EQ(chicken->skinStyle, c.variant == 0 ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL);
        EXPECT_EQ(chicken->skinVariant, 24);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->hitPoints, c.variant == 0 ? 200 : 1650);
        if (i > 0) {
          EXPECT_GE(std::abs(rows[r].x[size_t(i)] - rows[r].x[size_t(i - 1)]), 0.4f);
        }
        EXPECT_GE(rows[r].x[size_t(i)], -0.9f);
        EXPECT_LT(rows[r].x[size_t(i)], 0.9f);
        const std::vector<Mover*> steps = childrenOf<Mover>(chicken->getMoverSequence());
        ASSERT_EQ(steps.size(), 3u) << "fall, hold, removal";
        auto* fall = dynamic_cast<MoverPath*>(steps[0]);
        ASSERT_NE(fall, nullptr);
        EXPECT_FALSE(fall->bValueIsRate);
        EXPECT_NEAR(fall->value, rows[r].speed[size_t(i)], 0.1f);
        const auto points = pointsOf(fall->path);
        ASSERT_EQ(points.size(), 2u);
        const float to = rows[r].x[size_t((i + 1) % c.n)];
        EXPECT_NEAR(points[0].first.x, rows[r].x[size_t(i)] * hw, 0.5f);
        EXPECT_NEAR(points[0].first.y, 1.2f * hh, 0.5f);
        EXPECT_NEAR(points[0].second.y, -hh, 0.5f);
        EXPECT_NEAR(points[1].first.x, to * hw, 0.5f);
        EXPECT_NEAR(points[1].first.y, -1.2f * hh, 0.5f);
        EXPECT_NEAR(points[1].second.y, -hh, 0.5f);
        auto* hold = dynamic_cast<MoverWait*>(steps[1]);
        ASSERT_NE(hold, nullptr);
        EXPECT_NEAR(hold->lifetime, 3.0, 1e-3);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[2]), nullptr);
      }
      for (int k = 1; k < c.n; ++k) {
        auto* fence = dynamic_cast<Fence*>(members[size_t(c.n + k - 1)]);
        ASSERT_NE(fence, nullptr);
        const std::vector<Fence*> fenceCopies = f.copies(fence);
        const std::vector<Enemy*> aCopies = f.copies(members[size_t(k - 1)]);
        const std::vector<Enemy*> bCopies = f.copies(members[size_t(k)]);
        for (size_t peer = 0; peer < fenceCopies.size(); ++peer) {
          EXPECT_EQ(fenceCopies[peer]->getEndpointA(), aCopies[peer]) << "peer " << peer;
          EXPECT_EQ(fenceCopies[peer]->getEndpointB(), bCopies[peer]) << "peer " << peer;
        }
        for (Fence* copy : fenceCopies) {
          EXPECT_EQ(copy->state, Fence::STATE_ON) << "on from the start";
          EXPECT_FLOAT_EQ(copy->endpointRadius, 35.0f);
          EXPECT_DOUBLE_EQ(copy->onTime, 999.0);
          EXPECT_DOUBLE_EQ(copy->offTime, 1.0);
          EXPECT_FLOAT_EQ(copy->scale.x, 1.0f);
          EXPECT_FALSE(copy->bCountsInStatistics);
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// A released row falls, its fence on and following its chickens on every peer; shooting one
// chicken breaks at once every fence that touches it (both for the middle one of three, one for
// an outer one), and the other chickens fly on.
TEST(WaveDescendingFencePairsRows, AShotChickenBreaksTheFencesThatTouchIt) {
  const struct {
    const char* what;
    int32_t wave;
    int victim, fencesLeft;
  } cases[] = {{"the second of two", 15, 1, 0}, {"the middle of three", 104, 1, 0}, {"the first of three", 104, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    ASSERT_TRUE(playAt(f, c.wave));
    wavetest::holdFire(f.gc->enemyLayer);
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer)[0];
    auto* row = dynamic_cast<EnemyGroup*>(membersOf(queue)[0]);
    ASSERT_NE(row, nullptr);
    f.h.run(1.5);
    ASSERT_EQ(row->getParent(), queue) << "the first row is out";
    std::vector<Viruvor*> chickens = childrenOf<Viruvor>(row);
    std::vector<Fence*> fences = childrenOf<Fence>(row);
    ASSERT_FALSE(fences.empty());
    for (Fence* fence : fences) {
      auto* a = dynamic_cast<Enemy*>(fence->getEndpointA());
      ASSERT_NE(a, nullptr);
      for (Fence* copy : f.copies(fence)) {
        EXPECT_EQ(copy->state, Fence::STATE_ON);
        EXPECT_NEAR(copy->position.x, fence->position.x, 1.0f) << "following its ends alike";
        EXPECT_NEAR(copy->position.y, fence->position.y, 1.0f);
      }
    }
    std::vector<uint32_t> fenceIds;
    for (Fence* fence : fences) fenceIds.push_back(uint32_t(fence->objectUID));
    f.h.asServer([&] { Enemy::die(chickens[size_t(c.victim)], nullptr); });
    f.h.frames(3);
    for (NetRole* role : f.roles()) {
      int left = 0;
      for (uint32_t id : fenceIds) left += role->findObject(id) ? 1 : 0;
      EXPECT_EQ(left, c.fencesLeft);
    }
    for (size_t i = 0; i < chickens.size(); ++i)
      if (int(i) != c.victim) {
        EXPECT_NE(f.h.server->findObject(uint32_t(chickens[i]->objectUID)), nullptr);
      }
    f.clearLocalEffects();
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone, every row is released one to two seconds after the one before, each chicken falls
// through and is removed after its hold below the field without dying, its fence breaking with
// it; the wave ends with no kill and no points.
TEST(WaveDescendingFencePairsRows, RowsLeftAloneLeaveWithoutAKill) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 15));
  wavetest::holdFire(f.gc->enemyLayer);
  const double start = f.gc->time;
  for (int i = 0; i < 9000 && f.gc->state == 7; ++i) f.h.frame();
  ASSERT_EQ(f.gc->state, 8) << "the wave ends by itself";
  EXPECT_LT(f.gc->time - start, 38.0 + 12.0 + 3.5);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 40) << "the chickens; fences count in no statistics";
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
