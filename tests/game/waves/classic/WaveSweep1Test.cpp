// Waves 14 and 84 on a server and two clients: the eight levels of arcs as fractions of the
// half-height; the sixteen shared paths, eight queues and sixty-four chickens with their cycle
// of four sweeps and four waits, by the variant (kind, body, sweep rate, zoom); the safe-zone
// ring at the centre; the release beat; a chicken left alone cycling every 15.43 s (12 s in
// the second use) without ever leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/waves/WobbleSwimSweepProbes.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveSweep1.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;
using wavetest::playToItsScript;

using wavetest::SweepProbe;

namespace {

// A chicken's movers in the order of its cycle (the current one heads the queue).
std::vector<Mover*> cycleOf(MoverSequence* s) { return childrenOf<Mover>(s); }

}  // namespace

// The levels: the lower side (k < 4) on the even sevenths, the upper on the odd ones; the
// ends and the middles as fractions of the half-height; each queue's partner four away.
TEST(WaveSweep1Levels, EndsAndMiddlesAsFractionsOfTheHalfHeight) {
  const struct {
    int k;
    float side, g, end, middle;
    int partner;
  } levels[] = {
      {0, -1, 0.0f, -0.05f, -0.4f, 4},           {1, -1, 2 / 7.0f, -5 / 28.0f, -19 / 35.0f, 5},
      {2, -1, 4 / 7.0f, -43 / 140.0f, -24 / 35.0f, 6}, {3, -1, 6 / 7.0f, -61 / 140.0f, -29 / 35.0f, 7},
      {4, 1, 1 / 7.0f, 4 / 35.0f, 33 / 70.0f, 0},  {5, 1, 3 / 7.0f, 17 / 70.0f, 43 / 70.0f, 1},
      {6, 1, 5 / 7.0f, 13 / 35.0f, 53 / 70.0f, 2}, {7, 1, 1.0f, 0.5f, 0.9f, 3},
  };
  for (float hh : {300.0f, 450.0f}) {
    for (const auto& l : levels) {
      SCOPED_TRACE("level " + std::to_string(l.k) + " of half-height " + std::to_string(hh));
      const WaveSweep1::Level got = WaveSweep1::levelOf(l.k, hh);
      EXPECT_EQ(got.side, l.side);
      EXPECT_NEAR(got.g, l.g, 1e-6f);
      EXPECT_NEAR(got.end, l.end * hh, 1e-3f);
      EXPECT_NEAR(got.middle, l.middle * hh, 1e-3f);
      EXPECT_EQ(WaveSweep1::partnerOf(l.k), l.partner);
    }
  }
  EXPECT_NEAR(WaveSweep1::cycleSecondsOf(0), 15.4286, 1e-3);
  EXPECT_NEAR(WaveSweep1::cycleSecondsOf(1), 12.0, 1e-6);
}

// The script on every peer, per use: the zoom of its start (1.0, 1.5) carried by the bounds;
// sixteen paths, crossing then rising for each level, with their points beyond the edges and
// their handles; eight queues an eighth of a second apart releasing every quarter; in each,
// eight chickens of the use's kind and body frame, eyes on the player, hit points of the
// kind on the planet, looping their cycle: own crossing, wait, own rising, wait, the
// partner's crossing backwards, wait, the partner's rising backwards, wait, at the use's rate.
// The draws are the chickens' two each.
TEST(WaveSweep1Script, SixteenPathsEightQueuesAndTheirCycles) {
  const struct {
    int32_t wave;
    float zoom;
    const RuntimeClass* kind;
    int32_t skin, firstFrame;
    float rate;
    int32_t hitPoints;
  } cases[] = {
      {14, 1.0f, Viruvor::staticRuntimeClass(), Viruvor::SKIN_STRIPES, 0, 0.35f, 200},
      {84, 1.5f, ViruvorRicochet::staticRuntimeClass(), Viruvor::SKIN_METAL, 24, 0.5f, 1350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), 64 * 2);
    for (WaveSweep1* w : wavetest::wavesOnEveryPeer<WaveSweep1>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVESWEEP1);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 16u);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("level " + std::to_string(k));
      const WaveSweep1::Level l = WaveSweep1::levelOf(k, hh);
      NetBezierPath* crossing = paths[size_t(2 * k)];
      NetBezierPath* rising = paths[size_t(2 * k + 1)];
      for (NetBezierPath* p : {crossing, rising}) {
        EXPECT_EQ(p->style, 0);
        EXPECT_EQ(p->scrollSpeed, 0.0f);
        EXPECT_EQ(p->headingOffset, 0.0f);
        EXPECT_FALSE(p->bLooping);
      }
      const auto a = wavetest::pointsOf(crossing->path);
      ASSERT_EQ(a.size(), 3u);
      const float ax[3][4] = {{-1.1f * hw, l.end, 0.5f * hw, 0}, {0, l.middle, 0.25f * hw, 0}, {1.1f * hw, l.end, 0.5f * hw, 0}};
      const auto b = wavetest::pointsOf(rising->path);
      ASSERT_EQ(b.size(), 3u);
      const float bx[3][4] = {{l.end, -1.15f * hh, 0, 0.5f * hh}, {l.middle, 0, 0, 0.25f * hh}, {l.end, 1.15f * hh, 0, 0.5f * hh}};
      for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(a[size_t(n)].first.x, ax[n][0], 1e-3f) << n;
        EXPECT_NEAR(a[size_t(n)].first.y, ax[n][1], 1e-3f) << n;
        EXPECT_NEAR(a[size_t(n)].second.x, ax[n][2], 1e-3f) << n;
        EXPECT_NEAR(a[size_t(n)].second.y, ax[n][3], 1e-3f) << n;
        EXPECT_NEAR(b[size_t(n)].first.x, bx[n][0], 1e-3f) << n;
        EXPECT_NEAR(b[size_t(n)].first.y, bx[n][1], 1e-3f) << n;
        EXPECT_NEAR(b[size_t(n)].second.x, bx[n][2], 1e-3f) << n;
        EXPECT_NEAR(b[size_t(n)].second.y, bx[n][3], 1e-3f) << n;
      }
      EXPECT_LE(std::fabs(l.middle), 0.9f * hh + 1e-3f) << "the rising arcs keep inside the field";
    }
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 8u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), queues[0]) << "the queues alone in the layer";
    for (int q = 0; q < 8; ++q) {
      SCOPED_TRACE("queue " + std::to_string(q));
      EXPECT_EQ(queues[size_t(q)]->releaseIntervalMin, 0.25);
      EXPECT_EQ(queues[size_t(q)]->releaseIntervalMax, 0.25);
      const int p = (q + 4) % 8;
      const std::vector<Enemy*> chickens = membersOf(queues[size_t(q)]);
      ASSERT_EQ(chickens.size(), 8u);
      for (size_t j = 0; j < chickens.size(); ++j) {
        SCOPED_TRACE("chicken " + std::to_string(j));
        ASSERT_EQ(chickens[j]->getRuntimeClass(), c.kind);
        auto* chicken = static_cast<Viruvor*>(chickens[j]);
        EXPECT_EQ(chicken->skinStyle, c.skin);
        EXPECT_EQ(chicken->skinVariant, c.firstFrame + 2 * (q % 4));
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->hitPoints, c.hitPoints);
        MoverSequence* s = chicken->getMoverSequence();
        EXPECT_EQ(s->loopMode, 1);
        EXPECT_EQ(s->facingMode, 5) << "the sequence's own";
        const std::vector<Mover*> cycle = cycleOf(s);
        ASSERT_EQ(cycle.size(), 8u);
        const struct {
          NetBezierPath* path;
          float from, to;
          bool bReversed;
        } sweeps[4] = {{paths[size_t(2 * q)], 0, 1, false},
                       {paths[size_t(2 * q + 1)], 0, 1, false},
                       {paths[size_t(2 * p)], 1, 0, true},
                       {paths[size_t(2 * p + 1)], 1, 0, true}};
        for (int n = 0; n < 4; ++n) {
          auto* sweep = dynamic_cast<MoverAlongNetPath*>(cycle[size_t(2 * n)]);
          ASSERT_NE(sweep, nullptr) << n;
          EXPECT_EQ(sweep->getNetPath(), sweeps[n].path) << n;
          EXPECT_EQ(sweep->tFrom, sweeps[n].from) << n;
          EXPECT_EQ(sweep->tTo, sweeps[n].to) << n;
          EXPECT_EQ(sweep->t.type, 0) << n;
          EXPECT_NEAR(sweep->t.rate, c.rate, 1e-3f) << n;
          EXPECT_EQ(sweep->bReversed, sweeps[n].bReversed) << n;
          auto* wait = dynamic_cast<MoverWait*>(cycle[size_t(2 * n + 1)]);
          ASSERT_NE(wait, nullptr) << n;
          EXPECT_EQ(wait->lifetime, 1.0) << n;
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The start: the zoom by the variant and the green ring of radius 100 at the centre, on the
// clients only.
TEST(WaveSweep1Start, ZoomByTheVariantAndTheSafeZoneAtTheCentre) {
  for (int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    WaveField f(2);
    SweepProbe* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, variant == 0 ? 14 : 84);
      w = new SweepProbe();
      f.h.server->registerObject(w);
      Wave::setVariant(w, variant);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::startWave(w);
    });
    f.h.frames(2);
    for (SweepProbe* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->zoom, variant == 0 ? 1.0f : 1.5f);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, 125.0f) << "the fifth wave of its planet";
    }
    wavetest::expectRingOnClientsOnly(f, w, 0.0f, 0.0f, true);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left alone, per use: chicken j of queue q enters q / 8 + j / 4 s after the first (the last
// 2.625 s after it); a chicken cycles for ever, its first sweep beginning again every 15.43 s
// (12 s in the second use), and waits after each sweep beyond the edge it ended at: right,
// top, left, bottom. No chicken leaves; once all are shot the wave is won.
TEST(WaveSweep1Script, ChickensCycleWithoutEndUntilShot) {
  const struct {
    int32_t wave;
    float zoom;
    double cycle;
  } cases[] = {{14, 1.0f, 4.0 / 0.35 + 4.0}, {84, 1.5f, 12.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    ASSERT_TRUE(playToItsScript(f, c.wave, nullptr));
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 8u);
    std::vector<std::vector<Enemy*>> chickens;
    for (EnemyGroupTimedQueue* q : queues) chickens.push_back(membersOf(q));
    std::map<std::pair<int, int>, double> entered;
    const double frame = gametest::SessionHarness::FRAME;
    const double start = f.gc->time;
    // The first chicken of queue 0: when its first sweep begins, and where it waits.
    Enemy* watched = chickens[0][0];
    Mover* firstSweep = nullptr;
    std::vector<double> cycleStarts;
    std::vector<Vector3> waits;
    Mover* lastCurrent = nullptr;
    for (int k = 0; k < int((3.0 * c.cycle + 3.0) / frame); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      for (int q = 0; q < 8; ++q)
        for (int j = 0; j < 8; ++j)
          if (!entered.count({q, j}) && chickens[size_t(q)][size_t(j)]->getParent() == queues[size_t(q)])
            entered[{q, j}] = f.gc->time;
      Mover* now = watched->getMoverSequence()->getCurrent();
      if (!firstSweep && now) firstSweep = now;
      if (now != lastCurrent) {
        if (now == firstSweep) cycleStarts.push_back(f.gc->time);
        if (dynamic_cast<MoverWait*>(now) && waits.size() < 4) waits.push_back(watched->position);
        lastCurrent = now;
      }
      f.h.frame();
    }
    ASSERT_EQ(entered.size(), 64u);
    // Each within a frame of its time after the first release (queue 0's first tick, itself
    // within a frame of the script): the queues count down in whole frames.
    const double first = entered[{0, 0}];
    EXPECT_LE(first - start, frame + 1e-9);
    for (const auto& [at, time] : entered) {
      const double expected = at.first * 0.125 + at.second * 0.25;
      EXPECT_NEAR(time - first, expected, frame + 1e-9) << at.first << "," << at.second;
    }
    EXPECT_NEAR((entered[{7, 7}]) - first, 2.625, frame + 1e-9) << "the last";
    // Each of its eight movers ends in the first frame past its time.
    ASSERT_GE(cycleStarts.size(), 4u);
    for (size_t n = 1; n < cycleStarts.size(); ++n) {
      EXPECT_GE(cycleStarts[n] - cycleStarts[n - 1], c.cycle - 1e-9) << n;
      EXPECT_LE(cycleStarts[n] - cycleStarts[n - 1], c.cycle + 8 * frame + 1e-9) << n;
    }
    ASSERT_EQ(waits.size(), 4u);
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    EXPECT_GT(waits[0].x, hw) << "beyond the right edge";
    EXPECT_GT(waits[1].y, hh) << "above the top edge";
    EXPECT_LT(waits[2].x, -hw) << "beyond the left edge";
    EXPECT_LT(waits[3].y, -hh) << "below the bottom edge";
    EXPECT_EQ(f.gc->state, 7);
    int alive = 0;
    for (const auto& q : chickens)
      for (Enemy* e : q) alive += f.h.server->findObject(uint32_t(e->objectUID)) != nullptr;
    EXPECT_EQ(alive, 64) << "no chicken ever leaves";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    for (int k = 0; k < int(20.0 / frame) && f.gc->state == 7; ++k) {
      wavetest::killEveryEnemyInPlay(f);
      f.h.frame();
    }
    EXPECT_EQ(f.gc->state, 8);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 64);
  }
}
