// Wave 2 on a server and two clients: the anchor and its figure-eight, eight spokes and eight
// columns of four in a checkerboard, every peer holding the same objects under the same ids;
// the numbers of the fan at both zooms; the columns' spread, gathering and closing of gaps;
// and the end once every bird is dead, while the anchor still flies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveSector.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::playAt;
using wavetest::pointsOf;
using wavetest::roster;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

// The fan at zoom 1: per column its kinds, chicken skins, spoke rim point and top end (in the
// anchor's frame) and its start point above the top edge; at zoom 1.5 the rim circle keeps its
// radius and its handles, its centre rises with the field, and the spoke ends and start points
// spread with the field's width.
TEST(WaveSectorScript, FanOfEightColumnsBuiltInOneOrderFromTheField) {
  const struct {
    const char* kinds;
    float rimX, rimY, topX, startX;
  } columns[] = {
      {"VcVc", -318.2f, 26.8f, -133.3f, -100.0f}, {"cVcV", -239.4f, -36.0f, -95.2f, -71.4f},
      {"VcVc", -148.6f, -79.8f, -57.1f, -42.9f},  {"cVcV", -50.4f, -102.2f, -19.0f, -14.3f},
      {"VcVc", 50.4f, -102.2f, 19.0f, 14.3f},     {"cVcV", 148.6f, -79.8f, 57.1f, 42.9f},
      {"VcVc", 239.4f, -36.0f, 95.2f, 71.4f},     {"cVcV", 318.2f, 26.8f, 133.3f, 100.0f},
  };
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    const float h = 300.0f * zoom;
    WaveField f(2);
    // Nothing but the birds' constructions draws: two for each chicken, one for each chick.
    ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, 2, zoom, 16 * 2 + 16));
    for (WaveSector* w : wavesOnEveryPeer<WaveSector>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVESECTOR);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus);
    }
    const auto anchors = childrenOf<EnemyAnchor>(f.gc->enemyLayer);
    const auto groups = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
    const auto spokes = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(anchors.size(), 1u);
    ASSERT_EQ(groups.size(), 8u);
    ASSERT_EQ(spokes.size(), 8u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), anchors[0]) << "the anchor first, then the columns";
    EnemyAnchor* carrier = anchors[0];
    EXPECT_EQ(carrier->getMoverSequence()->facingMode, 1);
    EXPECT_EQ(carrier->getMoverSequence()->loopMode, 1);
    auto* eight = dynamic_cast<MoverPath*>(carrier->getMoverSequence()->getCurrent());
    ASSERT_NE(eight, nullptr);
    EXPECT_TRUE(eight->path.bLooping);
    const auto eightPoints = pointsOf(eight->path);
    ASSERT_EQ(eightPoints.size(), 3u) << "two points and the closing segment";
    EXPECT_FLOAT_EQ(eightPoints[0].first.x, 100.0f);
    EXPECT_FLOAT_EQ(eightPoints[1].first.x, -100.0f);
    EXPECT_FLOAT_EQ(eightPoints[1].first.y, 100.0f);
    EXPECT_FLOAT_EQ(eightPoints[1].second.y, -100.0f);

    for (size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const auto& c = columns[i];
      const auto spoke = pointsOf(spokes[i]->path);
      ASSERT_EQ(spoke.size(), 2u);
      EXPECT_NEAR(spoke[0].first.x, c.rimX, 0.06f);
      EXPECT_NEAR(spoke[0].first.y, c.rimY + 1.15f * (h - 300.0f), 0.06f);
      // The handle points back at the circle's centre, 100 long.
      const Vector3 toCentre(-spoke[0].first.x, 1.15f * h - spoke[0].first.y, 0.0f);
      EXPECT_NEAR(spoke[0].second.x, toCentre.x * 100.0f / 450.0f, 1e-3f);
      EXPECT_NEAR(spoke[0].second.y, toCentre.y * 100.0f / 450.0f, 1e-3f);
      EXPECT_NEAR(spoke[1].first.x, c.topX * zoom, 0.06f * zoom);
      EXPECT_NEAR(spoke[1].first.y, 0.8f * h, 1e-3f);
      EXPECT_FLOAT_EQ(spoke[1].second.x, 0.0f);
      EXPECT_FLOAT_EQ(spoke[1].second.y, 100.0f);

      EXPECT_EQ(groups[i]->maxActive, 4);
      const std::vector<Enemy*> members = membersOf(groups[i]);
      ASSERT_EQ(members.size(), 4u);
      EXPECT_EQ(childrenOf<Enemy>(groups[i]).size(), 4u) << "all four released at the first tick";
      for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        Enemy* e = members[j];
        auto* chicken = dynamic_cast<Viruvor*>(e);
        EXPECT_EQ(chicken ? 'V' : dynamic_cast<Chick*>(e) ? 'c' : '?', c.kinds[j]);
        if (chicken) {
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, 14 - int(j));
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        }
        MoverSequence* s = e->getMoverSequence();
        EXPECT_EQ(s->facingMode, 1);
        EXPECT_EQ(s->loopMode, 3);
        auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->position.x, c.startX * zoom, 0.06f * zoom);
        EXPECT_NEAR(start->position.y, 1.15f * h, 1e-3f);
        EXPECT_FLOAT_EQ(start->rotation, -1.5707964f);
        EXPECT_EQ(start->parent.get(), nullptr);
        auto* wait = dynamic_cast<MoverWait*>(s->getCurrent());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->lifetime, 1.0);
        const auto slots = childrenOf<MoverNetPathSlot>(s);
        ASSERT_EQ(slots.size(), 2u);
        const float spacing[2] = {1.0f / 3.0f, 1.0f / 6.0f};
        for (size_t k = 0; k < 2; ++k) {
          EXPECT_EQ(slots[k]->getNetPath(), spokes[i]);
          EXPECT_FLOAT_EQ(slots[k]->baseT, 0.0f);
          EXPECT_FLOAT_EQ(slots[k]->spacing, spacing[k]);
          EXPECT_EQ(slots[k]->blendStyle, 6);
          EXPECT_FLOAT_EQ(slots[k]->blendRate, 0.5f);
          EXPECT_EQ(slots[k]->lifetime, 2.0);
          EXPECT_EQ(slots[k]->parent.get(), carrier);
        }
      }
    }
    EXPECT_EQ(f.gc->primaryEnemies, 32) << "the birds count; the anchor and the columns do not";
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Each column spreads over its whole spoke (thirds), then gathers on its outer half (sixths);
// both slots then take turns, every two seconds, and each restart recounts the member's place
// among the living: when a member dies the survivors close the gap (places 0, 1, 2) at the
// next restart.
TEST(WaveSectorScript, ColumnsSpreadThenGatherAndCloseTheirGaps) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 2));
  const auto groups = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(groups.size(), 8u);
  // Per living member of the column, its current slot: the spacing and the place it took.
  struct Slot {
    float spacing, place;
  };
  auto slotsOf = [](EnemyGroupCappedQueue* column) {
    std::vector<Slot> out;
    for (Enemy* e : childrenOf<Enemy>(column))
      if (auto* slot = dynamic_cast<MoverNetPathSlot*>(e->getMoverSequence()->getCurrent()))
        out.push_back({slot->spacing, slot->t / slot->spacing});
    return out;
  };
  const struct {
    double after;
    float spacing;
  } phases[] = {{1.5, 1.0f / 3.0f}, {2.0, 1.0f / 6.0f}, {2.0, 1.0f / 3.0f}};
  for (const auto& phase : phases) {
    f.h.run(phase.after);
    for (EnemyGroupCappedQueue* column : groups) {
      const std::vector<Slot> slots = slotsOf(column);
      ASSERT_EQ(slots.size(), 4u);
      for (size_t j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(slots[j].spacing, phase.spacing) << phase.after << " " << j;
        EXPECT_NEAR(slots[j].place, float(j), 1e-3f) << phase.after << " " << j;
      }
    }
  }
  // Every peer's birds hold the same slots, and their shots in flight fly alike.
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  // Column 3 loses its front member and column 5 its second.
  const struct {
    size_t column, lost;
  } losses[] = {{3, 0}, {5, 1}};
  f.h.asServer([&] {
    for (auto l : losses) Enemy::die(childrenOf<Enemy>(groups[l.column])[l.lost], nullptr);
  });
  f.h.run(2.2);
  for (auto l : losses) {
    const std::vector<Slot> slots = slotsOf(groups[l.column]);
    ASSERT_EQ(slots.size(), 3u) << l.column;
    for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(slots[j].place, float(j), 1e-3f) << l.column << " " << j;
  }
  wavetest::letEffectsPlayOut(f, 10.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
