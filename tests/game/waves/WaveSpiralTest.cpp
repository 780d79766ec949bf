// Wave 6 on a server and two clients: one spiral and one queue of sixty-five, every eighth a
// chicken; the spiral's points at both zooms; the train's release beat; and a train left alone
// winding out of the field, where the survivors leave without a kill.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/WaveSpiral.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::playAt;
using wavetest::pointsOf;
using wavetest::roster;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

// The spiral at zoom 1 (x and the entry and exit heights scale with the field at 1.5, the
// handles do not); the queue's beat; the sixty-five members in order with their trip and
// their removal; the generator drawn by the birds' constructions alone.
TEST(WaveSpiralScript, OneSpiralAndATrainOfSixtyFive) {
  const struct {
    float x, y, hy;
  } points[] = {
      {-360, 600, -1}, {-360, 0, -400}, {328, 0, 365},  {-296, 0, -330}, {264, 0, 295},
      {-232, 0, -260}, {200, 0, 225},   {-168, 0, -190}, {136, 0, 155},   {-104, 0, -120},
      {72, 0, 85},     {-40, 0, -50},   {-40, -345, -50},
  };
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    // Two draws for each of the nine chickens, one for each of the 56 chicks.
    ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, 6, zoom, 9 * 2 + 56));
    for (WaveSpiral* w : wavesOnEveryPeer<WaveSpiral>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVESPIRAL);
      EXPECT_TRUE(w->bKillBonus);
    }
    const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 1u);
    const auto spiral = pointsOf(paths[0]->path);
    ASSERT_EQ(spiral.size(), 13u);
    for (size_t k = 0; k < spiral.size(); ++k) {
      EXPECT_NEAR(spiral[k].first.x, points[k].x * zoom, 1e-3f) << k;
      EXPECT_NEAR(spiral[k].first.y, points[k].y * zoom, 1e-3f) << k;
      EXPECT_FLOAT_EQ(spiral[k].second.x, 0.0f) << k;
      EXPECT_NEAR(spiral[k].second.y, points[k].hy, 1e-3f) << k;
    }
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), queues[0]) << "the queue alone in the layer";
    EXPECT_EQ(queues[0]->releaseIntervalMin, 0.25);
    EXPECT_EQ(queues[0]->releaseIntervalMax, 0.25);
    const std::vector<Enemy*> train = membersOf(queues[0]);
    ASSERT_EQ(train.size(), 65u);
    for (size_t n = 0; n < train.size(); ++n) {
      SCOPED_TRACE(n);
      auto* chicken = dynamic_cast<Viruvor*>(train[n]);
      EXPECT_EQ(chicken != nullptr, n % 8 == 0);
      if (chicken) {
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(chicken->skinVariant, int(n));
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      } else {
        EXPECT_NE(dynamic_cast<Chick*>(train[n]), nullptr);
      }
      MoverSequence* s = train[n]->getMoverSequence();
      EXPECT_EQ(s->loopMode, 2);
      EXPECT_EQ(s->facingMode, 5) << "the sequence's own";
      // The trip and the removal; a released member is on its trip already.
      const std::vector<Mover*> steps = childrenOf<Mover>(s);
      ASSERT_EQ(steps.size(), 2u);
      auto* trip = dynamic_cast<MoverAlongNetPath*>(steps[0]);
      ASSERT_NE(trip, nullptr);
      EXPECT_EQ(trip->getNetPath(), paths[0]);
      EXPECT_EQ(trip->tFrom, 0.0f);
      EXPECT_EQ(trip->tTo, 1.0f);
      EXPECT_EQ(trip->t.type, 0);
      EXPECT_NEAR(trip->t.rate, 0.05f, 1e-4f);
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr);
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone: the first member leaves the queue at its first tick, each next one a quarter
// second later (a whole number of frames, never early), the last about 16 s after the first;
// each rides the spiral for 20 s and is removed below the field without dying. The wave ends
// with no kill, no points and no bonus, within 36 s of the first release.
TEST(WaveSpiralScript, TrainWindsOutAndTheSurvivorsLeaveWithoutAKill) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 6));
  EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer)[0];
  const std::vector<Enemy*> train = membersOf(queue);
  const std::vector<int32_t> ids = [&] {
    std::vector<int32_t> v;
    for (Enemy* e : train) v.push_back(e->objectUID);
    return v;
  }();
  std::map<int32_t, double> released, gone;
  const double start = f.gc->time;
  const double frame = gametest::SessionHarness::FRAME;
  for (int i = 0; i < int(60.0 / frame) && f.gc->state == 7; ++i) {
    for (int32_t id : ids) {
      OxaBase* e = f.h.server->findObject(uint32_t(id));
      if (!e) {
        if (!gone.count(id)) gone[id] = f.gc->time;
      } else if (e->getParent() == queue && !released.count(id)) {
        released[id] = f.gc->time;
      }
    }
    f.h.frame();
  }
  ASSERT_EQ(f.gc->state, 8) << "the wave ends by itself";
  ASSERT_EQ(released.size(), 65u);
  // The queue ticks from the script on, 0.1 s before play: the first member was out when
  // play began, the second follows 0.25 s after it.
  EXPECT_EQ(released[ids[0]], start) << "the first at the queue's first tick";
  EXPECT_NEAR(released[ids[1]] - start, 0.15, frame + 1e-9);
  for (size_t n = 2; n < ids.size(); ++n) {
    const double gap = released[ids[n]] - released[ids[n - 1]];
    EXPECT_GE(gap, 0.25 - 1e-9) << n;
    EXPECT_LE(gap, 0.25 + frame + 1e-9) << n;
  }
  EXPECT_NEAR(released[ids[64]] - released[ids[1]], 15.75, 63 * frame + 1e-6);
  for (size_t n = 1; n < ids.size(); ++n) EXPECT_NEAR(gone[ids[n]] - released[ids[n]], 20.0, 3 * frame) << n;
  EXPECT_NEAR(gone[ids[0]] - start, 19.9, 3 * frame);
  EXPECT_LT(f.gc->time - start, 36.0 + 64 * frame + 0.5);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 65);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
