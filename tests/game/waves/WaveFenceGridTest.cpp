// Waves 53 and 85 on a server and two clients: the rows' widths, the cells (240 and 216 wide)
// and the draws (142 and 215); one queue of ten rows, each of chickens placed in their cells
// from the shared generator, sinking straight down at 100 a second and removed below the
// field, with the two row fences and the column fences drawn at 0.9, all always on; the last
// row's second fence running to the chicken the row before left in column 2, and dying at once
// when that chicken is gone, also while the row still waits; a fence with a missing end never
// made; rows left alone sinking through without a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/waves/WaveFenceGrid.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::membersOf;
using wavetest::playAt;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

namespace {

// A row as the script's draws from the generator make it: each chicken's place and height
// offset (its construction's two draws skipped), then, from the second row on, whether each
// column's fence to the row before was drawn.
struct Row {
  std::vector<float> x, d;
  std::vector<bool> columnFence;
};
std::vector<Row> expectedRows(NetRandom& r, int32_t variant, float w, float h) {
  std::vector<Row> rows;
  const float c = 0.9f * w / float(variant == 0 ? 3 : 5);
  for (int row = 0; row < 10; ++row) {
    const int n = WaveFenceGrid::chickensInRow(variant, row);
    Row out;
    for (int k = 0; k < n; ++k) {
      out.x.push_back((float(k) - float(n) / 2.0f + 0.5f) * c + drawF(r, c) - 0.5f * c);
      out.d.push_back((drawF(r, 2.0f) - 1.0f) * h / 12.0f);
      r.next();
      r.next();
    }
    if (row > 0)
      for (int k = 0; k < n; ++k) out.columnFence.push_back(drawF(r, 1.0f) < 0.9f);
    rows.push_back(out);
  }
  return rows;
}

std::vector<EnemyGroup*> rowsOf(WaveField& f) {
  const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  std::vector<EnemyGroup*> rows;
  if (queues.size() != 1) return rows;
  for (Enemy* e : membersOf(queues[0])) rows.push_back(dynamic_cast<EnemyGroup*>(e));
  return rows;
}

bool released(WaveField& f, EnemyGroup* row) { return row->getParent() && row->getParent()->getParent() == f.gc->enemyLayer; }

// Every peer's copy of the fence joins every peer's copies of the two ends.
void expectEnds(WaveField& f, Fence* fence, Enemy* a, Enemy* b) {
  const std::vector<Fence*> fences = f.copies(fence);
  const std::vector<Enemy*> as = f.copies(a), bs = f.copies(b);
  for (size_t peer = 0; peer < fences.size(); ++peer) {
    EXPECT_EQ(fences[peer]->getEndpointA(), as[peer]) << "peer " << peer;
    EXPECT_EQ(fences[peer]->getEndpointB(), bs[peer]) << "peer " << peer;
  }
}

}  // namespace

// The rows by the variant: three columns (the last row two), five (the last three rows 4, 3
// and 2); the cell 0.9 of the field's width split by the columns; the column fences' insets.
TEST(WaveFenceGridRows, WidthsCellsAndInsetsByTheVariant) {
  const struct {
    int32_t variant;
    int widths[10];
    int chickens;
    float fieldWidth, cell, inset;
  } cases[] = {{0, {3, 3, 3, 3, 3, 3, 3, 3, 3, 2}, 29, 800.0f, 240.0f, 35.0f},
               {1, {5, 5, 5, 5, 5, 5, 5, 4, 3, 2}, 44, 1200.0f, 216.0f, 50.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    int all = 0;
    for (int r = 0; r < 10; ++r) {
      EXPECT_EQ(WaveFenceGrid::chickensInRow(c.variant, r), c.widths[r]) << "row " << r;
      all += WaveFenceGrid::chickensInRow(c.variant, r);
    }
    EXPECT_EQ(all, c.chickens);
    EXPECT_NEAR(WaveFenceGrid::cellWidth(c.variant, c.fieldWidth), c.cell, 1e-3f);
    EXPECT_EQ(WaveFenceGrid::columnInset(c.variant), c.inset);
  }
}

// Both variants: the class, its zoom and bonus flag, the draws (142, 215: four per chicken and
// one per column from the second row on), the queue's beat, and each row: its chickens' class,
// look, hit points, place in its cell above the field and straight descent at 100 a second to
// 0.8 of the height below the centre, then the removal; the row fences from columns 0-1 and
// 1-2 (the last row's second to the row before's column-2 chicken) and the column fences
// where drawn, all on from the start for the wave.
TEST(WaveFenceGridScript, TenRowsOfChickensAndTheirFencesFromTheSharedDraws) {
  const struct {
    int32_t wave, variant;
    float zoom;
    int draws;
    int32_t hitPoints;
  } cases[] = {{53, 0, 1.0f, 142, 600}, {85, 1, 1.5f, 215, 1350}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveFenceGrid* w : wavesOnEveryPeer<WaveFenceGrid>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEFENCEGRID);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    const float w = 800.0f * c.zoom, h = 600.0f * c.zoom;
    NetRandom drawn = before;
    const std::vector<Row> rows = expectedRows(drawn, c.variant, w, h);
    EXPECT_TRUE(after == drawn) << "the script draws these numbers and no more";
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(queues[0]->releaseIntervalMin, 2.0);
    EXPECT_EQ(queues[0]->releaseIntervalMax, 2.0);
    const std::vector<EnemyGroup*> groups = rowsOf(f);
    ASSERT_EQ(groups.size(), 10u);
    std::vector<Enemy*> previous;
    Enemy* lastColumnTwo = nullptr;
    for (size_t r = 0; r < groups.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      ASSERT_NE(groups[r], nullptr);
      const std::vector<Enemy*> members = childrenOf<Enemy>(groups[r]);
      const size_t n = rows[r].x.size();
      const size_t columnFences = size_t(std::count(rows[r].columnFence.begin(), rows[r].columnFence.end(), true));
      ASSERT_EQ(members.size(), n + 2 + columnFences) << "the chickens, the row fences, the column fences";
      for (size_t k = 0; k < n; ++k) {
        auto* chicken = dynamic_cast<Viruvor*>(members[k]);
        ASSERT_NE(chicken, nullptr);
        EXPECT_EQ(dynamic_cast<ViruvorRicochet*>(chicken) != nullptr, c.variant != 0);
        EXPECT_EQ(chicken->skinStyle, c.variant == 0 ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL);
        EXPECT_EQ(chicken->skinVariant, 24 + int32_t(r));
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->hitPoints, c.hitPoints);
        const float cell = WaveFenceGrid::cellWidth(c.variant, w);
        const float centre = (float(k) - float(n) / 2.0f + 0.5f) * cell;
        EXPECT_GE(rows[r].x[k], centre - 0.5f * cell);
        EXPECT_LT(rows[r].x[k], centre + 0.5f * cell);
        MoverSequence* s = chicken->getMoverSequence();
        EXPECT_EQ(s->facingMode, MoverSequence::FACING_HEADING);
        EXPECT_EQ(s->loopMode, 0);
        // The placing is the pose the sequence's first mover begins from.
        auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->position.x, rows[r].x[k], 0.5f);
        EXPECT_NEAR(start->position.y, 0.8f * h + rows[r].d[k], 0.5f);
        EXPECT_NEAR(start->rotation, float(M_PI / 2.0), 1e-3f);
        const std::vector<Mover*> steps = childrenOf<Mover>(s);
        ASSERT_EQ(steps.size(), 2u) << "the descent, the removal";
        auto* sink = dynamic_cast<MoverToPoint*>(steps[0]);
        ASSERT_NE(sink, nullptr);
        EXPECT_FALSE(sink->bValueIsRate);
        EXPECT_NEAR(sink->value, 100.0f, 0.1f);
        EXPECT_NEAR(sink->to.x, rows[r].x[k], 0.5f);
        EXPECT_NEAR(sink->to.y, -0.8f * h, 0.5f);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr);
      }
      // Column 2 holds this row's chicken, or the one a wider row before left there.
      Enemy* columnTwo = n > 2 ? members[2] : lastColumnTwo;
      ASSERT_NE(columnTwo, nullptr);
      std::vector<Fence*> fences;
      for (size_t i = n; i < members.size(); ++i) {
        fences.push_back(dynamic_cast<Fence*>(members[i]));
        ASSERT_NE(fences.back(), nullptr);
      }
      expectEnds(f, fences[0], members[0], members[1]);
      expectEnds(f, fences[1], members[1], columnTwo);
      size_t next = 2;
      for (size_t k = 0; k < rows[r].columnFence.size(); ++k)
        if (rows[r].columnFence[k]) expectEnds(f, fences[next++], members[k], previous[k]);
      for (size_t i = 0; i < fences.size(); ++i)
        for (Fence* copy : f.copies(fences[i])) {
          EXPECT_EQ(copy->state, Fence::STATE_ON) << "on from the start";
          EXPECT_FLOAT_EQ(copy->endpointRadius, i < 2 ? 35.0f : WaveFenceGrid::columnInset(c.variant)) << i;
          EXPECT_DOUBLE_EQ(copy->onTime, 999.0);
          EXPECT_DOUBLE_EQ(copy->offTime, 1.0);
          EXPECT_FLOAT_EQ(copy->scale.x, 1.0f);
        }
      // The table of the row before: this row's columns over the older entries.
      for (size_t k = 0; k < n; ++k) {
        if (previous.size() <= k) previous.resize(k + 1, nullptr);
        previous[k] = members[k];
      }
      lastColumnTwo = previous.size() > 2 ? previous[2] : nullptr;
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// A fence of the row is made only between two chickens: with either end missing (a row whose
// table has no chicken there) nothing is made, registered or drawn, and the row keeps no member
// for it.
TEST(WaveFenceGridScript, AFenceWithAMissingEndIsNotMade) {
  WaveField f(2);
  EnemyGroup* row = nullptr;
  Viruvor* a = nullptr;
  Viruvor* b = nullptr;
  Fence* made[3] = {};
  MoverIdle* mark = nullptr;
  wavetest::asEveryPeer(f, [&] {
    row = spawn<EnemyGroup>(f.gc->enemyLayer, [](EnemyGroup* g) { Enemy::construct(g); });
    a = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, 24, Viruvor::EYES_ON_PLAYER);
    b = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, 24, Viruvor::EYES_ON_PLAYER);
    // The last object registered before the attempts: what comes next takes the next id.
    mark = new MoverIdle();
    f.h.server->registerObject(mark);
    const NetRandom drawsBefore = f.h.server->random;
    made[0] = WaveFenceGrid::fenceBetween(row, a, nullptr, 35.0f);
    made[1] = WaveFenceGrid::fenceBetween(row, nullptr, b, 35.0f);
    EXPECT_TRUE(f.h.server->random == drawsBefore) << "nothing drawn";
    made[2] = WaveFenceGrid::fenceBetween(row, a, b, 35.0f);
  });
  EXPECT_EQ(made[0], nullptr);
  EXPECT_EQ(made[1], nullptr);
  ASSERT_NE(made[2], nullptr) << "with both ends it is made";
  EXPECT_EQ(made[2]->objectUID, mark->objectUID + 1) << "nothing registered for the two without an end";
  EXPECT_EQ(childrenOf<Fence>(row), std::vector<Fence*>{made[2]});
  EXPECT_EQ(made[2]->getEndpointA(), a);
  EXPECT_EQ(made[2]->getEndpointB(), b);
}

// The last row's second fence ends at the row before's column-2 chicken. Shot while the last
// row still waits, that chicken leaves the fence no end: the fence stands unticked in the
// queue, and dies in its first tick once the row is out; shot once the row is out, the fence
// dies at once. The row's other fences, whose ends live, stay on; the peers agree.
TEST(WaveFenceGridPlay, TheLastRowsFenceToTheRowBeforeDiesWithItsChicken) {
  for (bool bWhileWaiting : {true, false}) {
    SCOPED_TRACE(bWhileWaiting ? "while the row waits" : "once it is out");
    WaveField f(2);
    ASSERT_TRUE(playAt(f, 53));
    wavetest::holdFire(f.gc->enemyLayer);
    const std::vector<EnemyGroup*> rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 10u);
    const std::vector<Fence*> fences = childrenOf<Fence>(rows[9]);
    ASSERT_GE(fences.size(), 2u);
    Enemy* stale = childrenOf<Viruvor>(rows[8])[2];
    ASSERT_EQ(fences[1]->getEndpointB(), stale);
    std::vector<uint32_t> others;
    for (size_t i = 0; i < fences.size(); ++i)
      if (i != 1) others.push_back(uint32_t(fences[i]->objectUID));
    const uint32_t doomed = uint32_t(fences[1]->objectUID);
    for (int k = 0; k < 2000 && !released(f, bWhileWaiting ? rows[8] : rows[9]); ++k) f.h.frame();
    ASSERT_TRUE(released(f, rows[8]));
    ASSERT_EQ(released(f, rows[9]), !bWhileWaiting);
    f.h.asServer([&] { Enemy::die(stale, nullptr); });
    if (bWhileWaiting) {
      f.h.run(1.0);
      ASSERT_FALSE(released(f, rows[9]));
      EXPECT_NE(f.h.server->findObject(doomed), nullptr) << "nobody ticks a waiting fence";
      for (NetRole* role : f.roles()) {
        auto* waiting = dynamic_cast<Fence*>(role->findObject(doomed));
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->getEndpointB(), nullptr) << "its end reads null";
      }
      for (int k = 0; k < 200 && !released(f, rows[9]); ++k) f.h.frame();
      ASSERT_TRUE(released(f, rows[9]));
    }
    f.h.frames(3);
    for (NetRole* role : f.roles()) {
      EXPECT_EQ(role->findObject(doomed), nullptr) << "the fence without its end has died";
      for (uint32_t id : others) EXPECT_NE(role->findObject(id), nullptr) << "fence " << id << " plays on";
    }
    for (uint32_t id : others) EXPECT_EQ(static_cast<Fence*>(f.h.server->findObject(id))->state, Fence::STATE_ON);
    f.clearLocalEffects();
    wavetest::letCoinsDriftOut(f, 20.0);
    wavetest::letEffectsPlayOut(f, 10.0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone, the rows come out two seconds apart; each chicken starts within a twelfth of the
// height of 0.8 of it above the centre and sinks to exactly 0.8 of it below (430 to 530, down to
// -480), where it is removed without dying, its fences with it. The wave ends by itself with no
// kill and no points.
TEST(WaveFenceGridPlay, RowsLeftAloneSinkThroughAndLeaveWithoutAKill) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 53));
  wavetest::holdFire(f.gc->enemyLayer);
  const std::vector<EnemyGroup*> rows = rowsOf(f);
  ASSERT_EQ(rows.size(), 10u);
  std::vector<double> out(10, -1.0);
  Viruvor* watched = childrenOf<Viruvor>(rows[4])[0];
  const uint32_t watchedId = uint32_t(watched->objectUID);
  float highest = -1e9f, lowest = 1e9f;
  for (int i = 0; i < 9000 && f.gc->state == GameController::PLAYING; ++i) {
    f.h.frame();
    for (size_t r = 0; r < rows.size(); ++r)
      if (out[r] < 0.0 && f.h.server->findObject(uint32_t(rows[r]->objectUID)) && released(f, rows[r]))
        out[r] = f.gc->time;
    if (f.h.server->findObject(watchedId) && released(f, rows[4])) {
      highest = std::max(highest, watched->position.y);
      lowest = std::min(lowest, watched->position.y);
    }
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "the wave ends by itself";
  // The first row is out in the queue's first tick, before the watch began.
  EXPECT_GE(out[0], 0.0);
  for (size_t r = 2; r < rows.size(); ++r)
    EXPECT_NEAR(out[r] - out[r - 1], 2.0, 2 * gametest::SessionHarness::FRAME) << "row " << r;
  EXPECT_GE(highest, 430.0f - 1.0f);
  EXPECT_LE(highest, 530.0f + 1.0f);
  EXPECT_NEAR(lowest, -480.0f, 1.0f) << "to 0.8 of the height below the centre";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 29) << "the chickens; fences count in no statistics";
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
