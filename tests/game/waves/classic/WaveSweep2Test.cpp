// Waves 52 and 116 on a server and two clients: the eight nested loops as fractions of the
// half-width and half-height with their handles of fixed lengths times the zoom, mirrored in
// the second use; the eight paths, eight queues and sixty-four enemies with their one looping
// lap, by the variant (kinds, bodies, facing, lap rate, zoom); the safe-zone ring at the
// centre; the release beat; an enemy left alone lapping every 4 s (8 s in the second use)
// without ever leaving, until all are shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/SweepFenceGridProbes.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveSweep2.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::playToItsScript;
using wavetest::WaveField;

namespace {

// Loop k for the clockwise direction, in fractions of the half-width (x) and half-height (y),
// and the two handle lengths at zoom 1.
struct Loop {
  float x1, x2, y3, x4, narrow, wide;
};
const Loop LOOPS[8] = {
    {-1.0f, 1 / 2.0f, -1.0f, -1.0f, 200.0f, 100.0f},
    {-5 / 7.0f, 4 / 7.0f, -13 / 14.0f, -13 / 14.0f, 185.714f, 114.286f},
    {-3 / 7.0f, 9 / 14.0f, -6 / 7.0f, -6 / 7.0f, 171.429f, 128.571f},
    {-1 / 7.0f, 5 / 7.0f, -11 / 14.0f, -11 / 14.0f, 157.143f, 142.857f},
    {1 / 7.0f, 11 / 14.0f, -5 / 7.0f, -5 / 7.0f, 142.857f, 157.143f},
    {3 / 7.0f, 6 / 7.0f, -9 / 14.0f, -9 / 14.0f, 128.571f, 171.429f},
    {5 / 7.0f, 13 / 14.0f, -4 / 7.0f, -4 / 7.0f, 114.286f, 185.714f},
    {1.0f, 1.0f, -1 / 2.0f, -1 / 2.0f, 100.0f, 200.0f},
};

// The five points and handles of loop k, (x, y, dx, dy) each, on the field at the zoom and
// direction.
std::vector<std::vector<float>> expectedLoop(int k, float hw, float hh, float zoom, float d) {
  const Loop& l = LOOPS[k];
  const float n = zoom * l.narrow, w = zoom * l.wide;
  return {{d * l.x1 * hw, 1.15f * hh, 0, -n},
          {d * l.x2 * hw, 0, 0, -w},
          {0, l.y3 * hh, -d * n, 0},
          {d * l.x4 * hw, 0, 0, n},
          {d * l.x1 * hw, 1.15f * hh, 0, w}};
}

}  // namespace

// The loops by the helper, for both directions and zooms: the table of fractions and handle
// lengths; the start and end points spread evenly along the top, d hw (2k/7 - 1).
TEST(WaveSweep2Loops, PointsAsFractionsOfTheFieldAndHandlesTimesTheZoom) {
  const struct {
    float zoom, d;
  } cases[] = {{1.0f, 1.0f}, {1.5f, -1.0f}, {1.5f, 1.0f}};
  for (const auto& c : cases) {
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("loop " + std::to_string(k) + " at zoom " + std::to_string(c.zoom) + " direction " +
                   std::to_string(c.d));
      const auto want = expectedLoop(k, hw, hh, c.zoom, c.d);
      for (int i = 0; i < 5; ++i) {
        const WaveSweep2::LoopPoint p = WaveSweep2::loopPoint(k, i, hw, hh, c.zoom, c.d);
        EXPECT_NEAR(p.at.x, want[size_t(i)][0], 1e-2f) << i;
        EXPECT_NEAR(p.at.y, want[size_t(i)][1], 1e-2f) << i;
        EXPECT_EQ(p.at.z, 0.0f) << i;
        EXPECT_NEAR(p.handle.x, want[size_t(i)][2], 1e-2f) << i;
        EXPECT_NEAR(p.handle.y, want[size_t(i)][3], 1e-2f) << i;
        EXPECT_EQ(p.handle.z, 0.0f) << i;
      }
      EXPECT_NEAR(WaveSweep2::loopPoint(k, 0, hw, hh, c.zoom, c.d).at.x, c.d * hw * (2.0f * float(k) / 7.0f - 1.0f), 1e-2f);
    }
  }
  EXPECT_EQ(WaveSweep2::directionOf(0), 1.0f);
  EXPECT_EQ(WaveSweep2::directionOf(1), -1.0f);
}

// The script on every peer, per use: the zoom of its start carried by the bounds; eight open
// paths of five points in the path layer; eight queues an eighth of a second apart releasing
// every quarter; in each, eight enemies of the use's kinds (in the second use a saucer where
// (j + q) mod 4 is 0, upright, else a chick), the chickens' body frame 2 (q mod 4) and eyes on
// the player, each with one lap along its queue's loop at the use's rate, looping. The script
// itself draws nothing: the draws are the chickens' two each, or the chicks' one (their
// animation phase); saucers draw nothing.
TEST(WaveSweep2Script, EightLoopsEightQueuesAndTheirEnemies) {
  const struct {
    int32_t wave, variant;
    float zoom, d, rate;
    int draws;
  } cases[] = {{52, 0, 1.0f, 1.0f, 0.25f, 128}, {116, 1, 1.5f, -1.0f, 0.125f, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveSweep2* w : wavetest::wavesOnEveryPeer<WaveSweep2>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVESWEEP2);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 8u);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("loop " + std::to_string(k));
      EXPECT_EQ(paths[size_t(k)]->style, 0);
      EXPECT_EQ(paths[size_t(k)]->scrollSpeed, 0.0f);
      EXPECT_EQ(paths[size_t(k)]->headingOffset, 0.0f);
      EXPECT_FALSE(paths[size_t(k)]->bLooping);
      const auto points = wavetest::pointsOf(paths[size_t(k)]->path);
      ASSERT_EQ(points.size(), 5u);
      const auto want = expectedLoop(k, hw, hh, c.zoom, c.d);
      for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].first.x, want[i][0], 0.5f) << i;
        EXPECT_NEAR(points[i].first.y, want[i][1], 0.5f) << i;
        EXPECT_NEAR(points[i].second.x, want[i][2], 0.5f) << i;
        EXPECT_NEAR(points[i].second.y, want[i][3], 0.5f) << i;
      }
    }
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 8u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), queues[0]) << "the queues alone in the layer";
    int saucers = 0, chicks = 0;
    for (int q = 0; q < 8; ++q) {
      SCOPED_TRACE("queue " + std::to_string(q));
      EXPECT_EQ(queues[size_t(q)]->releaseIntervalMin, 0.25);
      EXPECT_EQ(queues[size_t(q)]->releaseIntervalMax, 0.25);
      const std::vector<Enemy*> enemies = membersOf(queues[size_t(q)]);
      ASSERT_EQ(enemies.size(), 8u);
      for (size_t j = 0; j < enemies.size(); ++j) {
        SCOPED_TRACE("enemy " + std::to_string(j));
        MoverSequence* s = enemies[j]->getMoverSequence();
        if (c.variant == 0) {
          auto* chicken = dynamic_cast<Viruvor*>(enemies[j]);
          ASSERT_NE(chicken, nullptr);
          EXPECT_EQ(chicken->getRuntimeClass(), Viruvor::staticRuntimeClass());
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, 2 * (q % 4));
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(chicken->hitPoints, 600) << "a chicken of the sixth planet";
          EXPECT_EQ(s->facingMode, MoverSequence::FACING_HEADING);
        } else if ((j + size_t(q)) % 4 == 0) {
          EXPECT_NE(dynamic_cast<UfoZapper*>(enemies[j]), nullptr);
          EXPECT_EQ(s->facingMode, 2) << "upright, leaning against its sideways movement";
          ++saucers;
        } else {
          EXPECT_NE(dynamic_cast<Chick*>(enemies[j]), nullptr);
          EXPECT_EQ(s->facingMode, MoverSequence::FACING_HEADING);
          ++chicks;
        }
        EXPECT_EQ(s->loopMode, 1);
        const std::vector<Mover*> lap = childrenOf<Mover>(s);
        ASSERT_EQ(lap.size(), 1u) << "one lap, begun again";
        auto* along = dynamic_cast<MoverAlongNetPath*>(lap[0]);
        ASSERT_NE(along, nullptr);
        EXPECT_EQ(along->getNetPath(), paths[size_t(q)]);
        EXPECT_EQ(along->tFrom, 0.0f);
        EXPECT_EQ(along->tTo, 1.0f);
        EXPECT_EQ(along->t.type, 0);
        EXPECT_NEAR(along->t.rate, c.rate, 1e-4f);
      }
    }
    EXPECT_EQ(saucers, c.variant == 0 ? 0 : 16);
    EXPECT_EQ(chicks, c.variant == 0 ? 0 : 48);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The start: the zoom by the variant and the green ring of radius 100 at the centre, on the
// clients only.
TEST(WaveSweep2Start, ZoomByTheVariantAndTheSafeZoneAtTheCentre) {
  for (int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    WaveField f(2);
    wavetest::Sweep2RingProbe* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, variant == 0 ? 52 : 116);
      w = new wavetest::Sweep2RingProbe();
      f.h.server->registerObject(w);
      Wave::setVariant(w, variant);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::startWave(w);
    });
    f.h.frames(2);
    for (wavetest::Sweep2RingProbe* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->zoom, variant == 0 ? 1.0f : 1.5f);
    }
    wavetest::expectRingOnClientsOnly(f, w, 0.0f, 0.0f, true);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left alone, per use: enemy j of queue q enters q / 8 + j / 4 s after the first (the last
// 2.625 s after it), at the top of its loop; an enemy laps for ever, its lap beginning again
// every 4 s (8 s in the second use); the outermost loop touches the bottom edge on the centre
// line, swings half the half-width out on the first side (right in the first use, left in the
// mirrored second) and climbs the other side's edge. No enemy leaves; once all are shot the
// wave is won.
TEST(WaveSweep2Script, EnemiesLapWithoutEndUntilShot) {
  const struct {
    int32_t wave;
    float zoom, d;
    double lap;
  } cases[] = {{52, 1.0f, 1.0f, 4.0}, {116, 1.5f, -1.0f, 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    ASSERT_TRUE(playToItsScript(f, c.wave, nullptr));
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 8u);
    std::vector<std::vector<Enemy*>> enemies;
    for (EnemyGroupTimedQueue* q : queues) enemies.push_back(membersOf(q));
    std::map<std::pair<int, int>, double> entered;
    const double frame = gametest::SessionHarness::FRAME;
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    // The first enemy of queue 0 (the outermost loop): when it is back above the top edge, and
    // the extremes of its laps: the lowest point and where it lies, the farthest out to either
    // side (counted along the direction).
    Enemy* watched = enemies[0][0];
    std::vector<double> lapStarts;
    bool bAbove = false;
    Vector3 lowest(0.0f, 1e9f, 0.0f);
    float firstSide = -1e9f, secondSide = 1e9f;
    for (int k = 0; k < int((3.0 * c.lap + 3.0) / frame); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      for (int q = 0; q < 8; ++q)
        for (int j = 0; j < 8; ++j)
          if (!entered.count({q, j}) && enemies[size_t(q)][size_t(j)]->getParent() == queues[size_t(q)])
            entered[{q, j}] = f.gc->time;
      f.h.frame();
      if (watched->getParent() != queues[0]) continue;
      const Vector3 at = watched->position;
      if (at.y < lowest.y) lowest = at;
      firstSide = std::max(firstSide, c.d * at.x);
      secondSide = std::min(secondSide, c.d * at.x);
      // Each lap crosses up past the top edge once, at the same place in the lap.
      const bool bNowAbove = at.y > 1.1f * hh;
      if (bNowAbove && !bAbove) lapStarts.push_back(f.gc->time);
      bAbove = bNowAbove;
    }
    ASSERT_EQ(entered.size(), 64u);
    const double first = entered[{0, 0}];
    for (const auto& [at, time] : entered) {
      const double expected = at.first * 0.125 + at.second * 0.25;
      EXPECT_NEAR(time - first, expected, frame + 1e-9) << at.first << "," << at.second;
    }
    EXPECT_NEAR((entered[{7, 7}]) - first, 2.625, frame + 1e-9) << "the last";
    ASSERT_GE(lapStarts.size(), 3u);
    for (size_t n = 2; n < lapStarts.size(); ++n)
      EXPECT_NEAR(lapStarts[n] - lapStarts[n - 1], c.lap, 2 * frame + 1e-9) << n;
    EXPECT_NEAR(lowest.y, -hh, 2.0f) << "touching the bottom edge";
    EXPECT_NEAR(lowest.x, 0.0f, 0.05f * hw) << "on the centre line";
    EXPECT_GT(firstSide, 0.45f * hw) << "down the first side, right of the centre clockwise";
    EXPECT_LT(secondSide, -0.95f * hw) << "up the second side's edge";
    EXPECT_EQ(f.gc->state, GameController::PLAYING);
    std::vector<uint32_t> ids;
    for (const auto& q : enemies)
      for (Enemy* e : q) ids.push_back(uint32_t(e->objectUID));
    int alive = 0;
    for (uint32_t id : ids) alive += f.h.server->findObject(id) != nullptr;
    EXPECT_EQ(alive, 64) << "no enemy ever leaves";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    for (int k = 0; k < int(20.0 / frame) && f.gc->state == GameController::PLAYING; ++k) {
      wavetest::killEveryEnemyInPlay(f);
      f.h.frame();
    }
    EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
    // The saucers' pilots bail out and are shot too.
    EXPECT_GE(f.gc->waveStats.enemiesKilled, 64);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
    for (uint32_t id : ids) EXPECT_EQ(f.h.server->findObject(id), nullptr);
  }
}
