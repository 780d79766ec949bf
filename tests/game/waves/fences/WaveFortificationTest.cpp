// Waves 54 and 114 on a server and two clients: the wall and patrol tables and the arcs they lie
// on (a field 600 high: the outer wall's lowest block at y = -150, its ends 340 to either side,
// the third patrol 100 above the middle); both forms' script in its order, every object's class,
// hit points, look and movers, and the draws (the chickens' two each, then the safebox's two);
// the blocks in place along their walls within 4.5 s, the patrols' beat from 2 s and their
// passes end to end, the safebox hovering round y = 240; and the end: the leftovers vanish more
// than 2 s after the last patrol enemy, and the clean sweep is paid only when nothing vanished.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Barrier.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Safebox.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/fences/WaveFortification.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;
using Kind = WaveFortification::Kind;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_HEIGHT = 300.0f;
constexpr double FRAME = gametest::SessionHarness::FRAME;

const RuntimeClass* classOf(Kind kind) {
  switch (kind) {
    case Kind::BarrierE: return BarrierE::staticRuntimeClass();
    case Kind::BarrierD: return BarrierD::staticRuntimeClass();
    case Kind::BarrierC: return BarrierC::staticRuntimeClass();
    case Kind::Chicken: return Viruvor::staticRuntimeClass();
    case Kind::RicochetChicken: return ViruvorRicochet::staticRuntimeClass();
    case Kind::Zapper: return UfoZapper::staticRuntimeClass();
    case Kind::Bomber: return UfoBomber::staticRuntimeClass();
  }
  return nullptr;
}

// An angle brought into [0, 2 pi).
float wrapped(float a) {
  const float w = std::fmod(a, 2.0f * PI);
  return w < 0.0f ? w + 2.0f * PI : w;
}

// The script's objects by their places in the enemy layer: wall k's queue at 2k, patrol k's at
// 2k + 1, the safebox last.
struct Fortress {
  std::vector<EnemyGroupTimedQueue*> walls, patrols;
  Safebox* box = nullptr;
};
Fortress fortressOf(WaveField& f) {
  Fortress out;
  const std::vector<OxaBase*> layer = childrenOf<OxaBase>(f.gc->enemyLayer);
  if (layer.size() != 7u) return out;
  for (int k = 0; k < 3; ++k) {
    out.walls.push_back(dynamic_cast<EnemyGroupTimedQueue*>(layer[size_t(2 * k)]));
    out.patrols.push_back(dynamic_cast<EnemyGroupTimedQueue*>(layer[size_t(2 * k + 1)]));
  }
  out.box = dynamic_cast<Safebox*>(layer[6]);
  return out;
}

bool released(EnemyGroupTimedQueue* queue, Enemy* e) { return e->getParent() == queue; }

}  // namespace

// The two tables and the arcs at a half height of 300: the walls of 11, 7 and 6 blocks on radii
// 750, 650 and 550, the middle one laid right to left and the upper two bent by pi/32 and
// pi/16; the patrols of 8, 6 and 4 on radii 700, 600 and 500 on their beats; the classes of
// both forms and their facing. The outer wall's lowest block at y = -150, its end blocks 340.5
// to either side at y = -68.3; the third patrol's lowest point 100 above the middle.
TEST(WaveFortificationTables, WallsAndPatrolsOnTheirArcs) {
  const struct {
    Kind kind;
    int blocks;
    float radius, bend, first, last;
    double delay;
  } walls[] = {{Kind::BarrierE, 11, 750.0f, 0.0f, 3.0f * PI / 2.0f - 0.15f * PI, 3.0f * PI / 2.0f + 0.15f * PI, 0.0},
               {Kind::BarrierD, 7, 650.0f, PI / 32.0f, 3.0f * PI / 2.0f + 0.15f * PI, 3.0f * PI / 2.0f - 0.15f * PI, 0.125},
               {Kind::BarrierC, 6, 550.0f, PI / 16.0f, 3.0f * PI / 2.0f - 0.15f * PI, 3.0f * PI / 2.0f + 0.15f * PI, 0.25}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("wall " + std::to_string(k));
    const WaveFortification::Wall& w = WaveFortification::WALL_TABLE[k];
    EXPECT_EQ(w.kind, walls[k].kind);
    EXPECT_EQ(w.blocks, walls[k].blocks);
    EXPECT_FLOAT_EQ(WaveFortification::OUTER_RADIUS * HALF_HEIGHT - w.radiusInset, walls[k].radius);
    EXPECT_NEAR(w.bend, walls[k].bend, 1e-6f);
    EXPECT_NEAR(WaveFortification::blockAngle(w, 0), walls[k].first, 1e-5f);
    EXPECT_NEAR(WaveFortification::blockAngle(w, w.blocks - 1), walls[k].last, 1e-5f);
    EXPECT_DOUBLE_EQ(w.firstDelay, walls[k].delay);
    EXPECT_DOUBLE_EQ(w.intervalMin, 0.25);
    EXPECT_DOUBLE_EQ(w.intervalMax, 0.25);
  }
  const struct {
    int enemies;
    float radius, halfArc;
    double interval;
    int32_t frame;
    Kind later;
    int32_t laterFacing;
  } patrols[] = {{8, 700.0f, 0.15f * PI, 1.0, 4, Kind::RicochetChicken, 1},
                 {6, 600.0f, 0.15f * PI - PI / 80.0f, 1.333, 12, Kind::Zapper, 0},
                 {4, 500.0f, 0.15f * PI - PI / 80.0f, 2.0, 20, Kind::Bomber, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("patrol " + std::to_string(k));
    const WaveFortification::Patrol& p = WaveFortification::PATROL_TABLE[k];
    EXPECT_EQ(p.enemies, patrols[k].enemies);
    EXPECT_FLOAT_EQ(WaveFortification::OUTER_RADIUS * HALF_HEIGHT - p.radiusInset, patrols[k].radius);
    EXPECT_NEAR(WaveFortification::pathAngle(p, 0), 3.0f * PI / 2.0f + patrols[k].halfArc, 1e-5f) << "the right end first";
    EXPECT_NEAR(WaveFortification::pathAngle(p, 1), 3.0f * PI / 2.0f, 1e-5f);
    EXPECT_NEAR(WaveFortification::pathAngle(p, 2), 3.0f * PI / 2.0f - patrols[k].halfArc, 1e-5f);
    EXPECT_DOUBLE_EQ(p.firstDelay, 2.0);
    EXPECT_DOUBLE_EQ(p.intervalMin, patrols[k].interval);
    EXPECT_DOUBLE_EQ(p.intervalMax, patrols[k].interval);
    EXPECT_EQ(p.bodyFrame, patrols[k].frame);
    EXPECT_EQ(WaveFortification::patrolKind(k, 0), Kind::Chicken);
    EXPECT_EQ(WaveFortification::patrolKind(k, 1), patrols[k].later);
    EXPECT_EQ(WaveFortification::facingOf(Kind::Chicken), 1);
    EXPECT_EQ(WaveFortification::facingOf(patrols[k].later), patrols[k].laterFacing);
  }
  const Vector3 lowest = WaveFortification::arcPoint(750.0f, WaveFortification::DOWN, HALF_HEIGHT);
  wavetest::expectPoint(lowest, Vector3(0.0f, -150.0f, 0.0f), 1e-3f, "the outer wall's lowest block");
  const WaveFortification::Wall& outer = WaveFortification::WALL_TABLE[0];
  const Vector3 left = WaveFortification::arcPoint(750.0f, WaveFortification::blockAngle(outer, 0), HALF_HEIGHT);
  const Vector3 right = WaveFortification::arcPoint(750.0f, WaveFortification::blockAngle(outer, 10), HALF_HEIGHT);
  wavetest::expectPoint(left, Vector3(-340.5f, -68.3f, 0.0f), 0.1f, "its left end");
  wavetest::expectPoint(right, Vector3(340.5f, -68.3f, 0.0f), 0.1f, "its right end");
  EXPECT_NEAR(WaveFortification::arcPoint(500.0f, WaveFortification::DOWN, HALF_HEIGHT).y, 100.0f, 1e-3f);
}

// Both forms from their rows: the wave's texts, clean sweep and view; the enemy layer's order
// (each wall's queue, then its patrol's, the safebox last) and the three patrol paths in the
// path layer; every block's class, hit points, bend, optional flag and flight from above the
// top edge onto its wall; every patrol enemy's class, hit points, look, drop point and its two
// passes; the safebox's hit points, descent and hover. The script draws only the chickens' two
// numbers each and the safebox's two.
TEST(WaveFortificationScript, BothFormsBuildTheFortressInTheirOrder) {
  const struct {
    int32_t wave, variant;
    int draws;
    int32_t e, d, c, box;
    int32_t patrolHitPoints[3];
  } cases[] = {{54, 0, 38, 1000, 1500, 2500, 7500, {600, 600, 600}},
               {114, 1, 18, 1600, 2100, 3100, 10500, {1800, 2700, 3200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveFortification* w : wavetest::wavesOnEveryPeer<WaveFortification>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->titleText, tid::WAVEFORTIFICATION1);
      EXPECT_EQ(w->subtitleText, tid::WAVEFORTIFICATION2);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FALSE(w->bKillBonusVoid);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
    }
    const Fortress fortress = fortressOf(f);
    ASSERT_EQ(fortress.walls.size(), 3u) << "three walls, three patrols and the box";
    const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 3u);
    const int32_t hitPoints[3] = {c.e, c.d, c.c};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE("wall " + std::to_string(k));
      const WaveFortification::Wall& wall = WaveFortification::WALL_TABLE[k];
      EnemyGroupTimedQueue* q = fortress.walls[size_t(k)];
      ASSERT_NE(q, nullptr);
      EXPECT_NEAR(q->releaseIntervalMin, 0.25, 1e-3);
      EXPECT_NEAR(q->releaseIntervalMax, 0.25, 1e-3);
      const std::vector<Enemy*> blocks = membersOf(q);
      ASSERT_EQ(blocks.size(), size_t(wall.blocks));
      const float rho = 750.0f - wall.radiusInset;
      for (int i = 0; i < wall.blocks; ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        ASSERT_EQ(blocks[size_t(i)]->getRuntimeClass(), classOf(wall.kind));
        auto* b = static_cast<Barrier*>(blocks[size_t(i)]);
        EXPECT_EQ(b->hitPoints, hitPoints[k]);
        EXPECT_FLOAT_EQ(b->arcAngle, wall.bend);
        EXPECT_FLOAT_EQ(b->angleOffset, 0.0f);
        EXPECT_FLOAT_EQ(b->scale.x, 1.0f);
        EXPECT_EQ(b->getLinkedObject(), nullptr);
        EXPECT_FALSE(b->bPrimary) << "optional";
        EXPECT_TRUE(b->bSecondary);
        EXPECT_FALSE(b->bCountsInStatistics);
        MoverSequence* s = b->getMoverSequence();
        EXPECT_EQ(s->facingMode, MoverSequence::FACING_HEADING);
        EXPECT_EQ(s->loopMode, 0);
        auto* flight = wavetest::moverOf<MoverPath>(s);
        ASSERT_NE(flight, nullptr);
        EXPECT_TRUE(flight->bValueIsRate);
        EXPECT_FLOAT_EQ(flight->value, 0.5f);
        const auto points = wavetest::pointsOf(flight->path);
        ASSERT_EQ(points.size(), 2u);
        wavetest::expectPoint(points[0].first, Vector3(0.0f, 345.0f, 0.0f), 1e-3f, "above the top edge");
        wavetest::expectPoint(points[0].second, Vector3(0.0f, -200.0f, 0.0f), 1e-3f, "heading down");
        const float a = WaveFortification::blockAngle(wall, i);
        wavetest::expectPoint(points[1].first, WaveFortification::arcPoint(rho, a, HALF_HEIGHT), 1e-2f, "on the wall");
        wavetest::expectPoint(points[1].second, Vector3(200.0f * std::cos(a), 200.0f * std::sin(a), 0.0f), 1e-2f,
                              "arriving outward");
      }

      SCOPED_TRACE("patrol " + std::to_string(k));
      const WaveFortification::Patrol& patrol = WaveFortification::PATROL_TABLE[k];
      const float r = 750.0f - patrol.radiusInset;
      NetBezierPath* path = paths[size_t(k)];
      EXPECT_EQ(path->style, 0);
      EXPECT_FLOAT_EQ(path->scrollSpeed, 0.0f);
      EXPECT_FALSE(path->bLooping);
      const auto points = wavetest::pointsOf(path->path);
      ASSERT_EQ(points.size(), 3u);
      for (int j = 0; j < 3; ++j) {
        const float b = WaveFortification::pathAngle(patrol, j);
        wavetest::expectPoint(points[size_t(j)].first, WaveFortification::arcPoint(r, b, HALF_HEIGHT), 1e-2f, "on the arc");
        wavetest::expectPoint(points[size_t(j)].second,
                              Vector3(r / 10.0f * std::cos(b - PI / 2.0f), r / 10.0f * std::sin(b - PI / 2.0f), 0.0f),
                              1e-2f, "along the arc");
      }
      EnemyGroupTimedQueue* q2 = fortress.patrols[size_t(k)];
      ASSERT_NE(q2, nullptr);
      EXPECT_NEAR(q2->releaseIntervalMin, patrol.intervalMin, 1e-3);
      EXPECT_NEAR(q2->releaseIntervalMax, patrol.intervalMax, 1e-3);
      EXPECT_GT(q2->releaseTimer, 1.8) << "the first comes at 2 s";
      const std::vector<Enemy*> enemies = membersOf(q2);
      ASSERT_EQ(enemies.size(), size_t(patrol.enemies));
      const Kind kind = WaveFortification::patrolKind(k, c.variant);
      for (size_t n = 0; n < enemies.size(); ++n) {
        SCOPED_TRACE("enemy " + std::to_string(n));
        Enemy* e = enemies[n];
        ASSERT_EQ(e->getRuntimeClass(), classOf(kind));
        EXPECT_EQ(e->hitPoints, c.patrolHitPoints[k]);
        EXPECT_TRUE(e->bPrimary);
        EXPECT_TRUE(e->bCountsInStatistics);
        EXPECT_FALSE(released(q2, e)) << "still waiting";
        if (auto* chicken = dynamic_cast<Viruvor*>(e)) {
          EXPECT_EQ(chicken->skinStyle, kind == Kind::Chicken ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL);
          EXPECT_EQ(chicken->skinVariant, patrol.bodyFrame);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_AHEAD);
        }
        MoverSequence* s = e->getMoverSequence();
        EXPECT_EQ(s->facingMode, WaveFortification::facingOf(kind));
        EXPECT_EQ(s->loopMode, 2);
        auto* drop = dynamic_cast<MoverFixed*>(s->getPrevious());
        ASSERT_NE(drop, nullptr);
        wavetest::expectPoint(drop->position, Vector3(0.0f, 345.0f, 0.0f), 1e-3f, "the drop point");
        EXPECT_NEAR(drop->rotation, -PI / 2.0f, 1e-4f);
        const std::vector<MoverAlongNetPath*> passes = childrenOf<MoverAlongNetPath>(s);
        ASSERT_EQ(passes.size(), 2u);
        for (int p = 0; p < 2; ++p) {
          MoverAlongNetPath* m = passes[size_t(p)];
          EXPECT_EQ(m->getNetPath(), path);
          EXPECT_FLOAT_EQ(m->tFrom, p == 0 ? 0.0f : 1.0f);
          EXPECT_FLOAT_EQ(m->tTo, p == 0 ? 1.0f : 0.0f);
          EXPECT_EQ(m->t.type, 5);
          EXPECT_FLOAT_EQ(m->t.rate, 0.25f);
          EXPECT_EQ(m->blendStyle, 6);
          EXPECT_FLOAT_EQ(m->blendRate, 0.5f);
          EXPECT_EQ(m->bReversed, p == 1) << "the way back faces its way";
        }
      }
    }
    ASSERT_NE(fortress.box, nullptr);
    EXPECT_EQ(fortress.box->hitPoints, c.box);
    EXPECT_FALSE(fortress.box->bPrimary) << "optional";
    EXPECT_TRUE(fortress.box->bCountsInStatistics);
    MoverSequence* s = fortress.box->getMoverSequence();
    EXPECT_EQ(s->facingMode, 5);
    auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
    ASSERT_NE(start, nullptr);
    wavetest::expectPoint(start->position, Vector3(0.0f, 414.0f, 0.0f), 1e-2f, "above the top edge");
    const std::vector<Mover*> steps = childrenOf<Mover>(s);
    ASSERT_EQ(steps.size(), 2u) << "the descent and the hover";
    auto* sink = dynamic_cast<MoverFixed*>(steps[0]);
    ASSERT_NE(sink, nullptr);
    wavetest::expectPoint(sink->position, Vector3(0.0f, 240.0f, 0.0f), 1e-3f, "the hover's centre");
    EXPECT_EQ(sink->blendStyle, 6);
    EXPECT_FLOAT_EQ(sink->blendRate, 0.125f);
    EXPECT_DOUBLE_EQ(sink->lifetime, 8.0);
    auto* hover = dynamic_cast<MoverLissajous*>(steps[1]);
    ASSERT_NE(hover, nullptr);
    EXPECT_FLOAT_EQ(hover->radius, 60.0f);
    EXPECT_FLOAT_EQ(hover->cyclesPerSecond, 0.1f);
    EXPECT_EQ(hover->blendStyle, 1);
    EXPECT_FLOAT_EQ(hover->blendRate, 0.125f);
    EXPECT_DOUBLE_EQ(hover->lifetime, -1.0) << "for as long as it lives";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Wave 54 from the frame its script ran: every block on its way within 2.5 s (the walls a
// quarter second a block, from 0, 0.125 and 0.25 s) and lying along its wall at its place within
// 4.5 s; each patrol's first enemy let out at 2 s, the next ones 1.0, 1.333 and 2.0 s apart, each
// at the left end of its arc 4 s after it came out and back at the right end 4 s later; the
// safebox at (0, 240) after its 8 s descent and then on its figure, never more than 60 from
// there; the peers alike throughout.
TEST(WaveFortificationPlay, WallsStandAndPatrolsKeepTheirBeat) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, 54, nullptr));
  const double t0 = f.gc->time;
  f.h.frame();
  const Fortress fortress = fortressOf(f);
  ASSERT_EQ(fortress.walls.size(), 3u);
  ASSERT_NE(fortress.box, nullptr);
  std::vector<std::vector<Enemy*>> patrols;
  std::vector<std::vector<double>> releases(3);
  for (EnemyGroupTimedQueue* q : fortress.patrols) patrols.push_back(membersOf(q));
  std::vector<Enemy*> blocks;
  std::vector<EnemyGroupTimedQueue*> wallOf;
  for (EnemyGroupTimedQueue* q : fortress.walls)
    for (Enemy* e : membersOf(q)) {
      blocks.push_back(e);
      wallOf.push_back(q);
    }
  ASSERT_EQ(blocks.size(), 24u);
  std::vector<double> blockOut(24, -1.0);
  // Where each patrol enemy stands 4 and 8 s after its release.
  std::vector<std::vector<Vector3>> atFour(3), atEight(3);
  float farthestFromHover = 0.0f;
  while (f.gc->time - t0 < 16.0) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    const double t = f.gc->time - t0;
    for (int k = 0; k < 3; ++k) {
      for (size_t n = 0; n < patrols[size_t(k)].size(); ++n) {
        Enemy* e = patrols[size_t(k)][n];
        if (releases[size_t(k)].size() == n && released(fortress.patrols[size_t(k)], e)) releases[size_t(k)].push_back(t);
        if (n < releases[size_t(k)].size()) {
          const double since = t - releases[size_t(k)][n];
          const Vector3 at = e->getMoverSequence()->position;
          if (atFour[size_t(k)].size() == n && since >= 4.0) atFour[size_t(k)].push_back(at);
          if (atEight[size_t(k)].size() == n && since >= 8.0) atEight[size_t(k)].push_back(at);
        }
      }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
      if (blockOut[i] < 0.0 && blocks[i]->getParent() == wallOf[i]) blockOut[i] = t;
    if (t >= 8.05) {
      const Vector3 off = fortress.box->position - Vector3(0.0f, 240.0f, 0.0f);
      farthestFromHover = std::max({farthestFromHover, std::fabs(off.x), std::fabs(off.y)});
    }
    if (std::fabs(t - 4.5) < FRAME / 2) {
      // Every block in its place, lying along its wall (a bent one centred on it).
      size_t i = 0;
      for (int k = 0; k < 3; ++k) {
        const WaveFortification::Wall& wall = WaveFortification::WALL_TABLE[k];
        for (int b = 0; b < wall.blocks; ++b, ++i) {
          SCOPED_TRACE("wall " + std::to_string(k) + " block " + std::to_string(b));
          const float a = WaveFortification::blockAngle(wall, b);
          for (Enemy* copy : f.copies(blocks[i])) {
            wavetest::expectPoint(copy->position, WaveFortification::arcPoint(750.0f - wall.radiusInset, a, HALF_HEIGHT),
                                  0.5f, "in place");
            EXPECT_NEAR(wrapped(copy->rotation.z), wrapped(a + PI / 2.0f - wall.bend / 2.0f), 1e-3f) << "along the wall";
          }
        }
      }
    }
    if (std::fabs(t - 8.0) < FRAME / 2)
      wavetest::expectPoint(fortress.box->position, Vector3(0.0f, 240.0f, 0.0f), 0.5f, "the descent's end");
  }
  // The first block of each wall comes out in the script's frame or the frame after it.
  const double firstOut[3] = {0.0, 0.125, 0.25};
  for (size_t i = 0, k = 0; k < 3; ++k) {
    SCOPED_TRACE("wall " + std::to_string(k));
    for (int b = 0; b < WaveFortification::WALL_TABLE[k].blocks; ++b, ++i)
      EXPECT_NEAR(blockOut[i], firstOut[k] + 0.25 * b, (b + 2) * FRAME) << b;
  }
  EXPECT_LT(*std::max_element(blockOut.begin(), blockOut.end()), 2.5 + 2 * FRAME) << "all blocks on their way";
  EXPECT_GT(farthestFromHover, 50.0f) << "the box moves on its figure";
  EXPECT_LT(farthestFromHover, 60.5f) << "radius 60 each way";
  const double beats[3] = {1.0, 1.333, 2.0};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("patrol " + std::to_string(k));
    const std::vector<double>& out = releases[size_t(k)];
    ASSERT_EQ(out.size(), patrols[size_t(k)].size()) << "all out within 16 s";
    EXPECT_NEAR(out[0], 2.0, 2 * FRAME + 1e-6);
    for (size_t n = 1; n < out.size(); ++n) EXPECT_NEAR(out[n] - out[n - 1], beats[k], 2 * FRAME + 1e-6) << n;
    const WaveFortification::Patrol& patrol = WaveFortification::PATROL_TABLE[k];
    const float r = 750.0f - patrol.radiusInset;
    const Vector3 leftEnd = WaveFortification::arcPoint(r, WaveFortification::pathAngle(patrol, 2), HALF_HEIGHT);
    const Vector3 rightEnd = WaveFortification::arcPoint(r, WaveFortification::pathAngle(patrol, 0), HALF_HEIGHT);
    for (const Vector3& p : atFour[size_t(k)]) wavetest::expectPoint(p, leftEnd, 1.0f, "the far end after the first pass");
    for (const Vector3& p : atEight[size_t(k)]) wavetest::expectPoint(p, rightEnd, 1.0f, "back again");
    EXPECT_FALSE(atEight[size_t(k)].empty());
  }
  wavetest::clearShots(f);
  wavetest::letEffectsPlayOut(f, 5.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The end of wave 54, the patrol enemies killed as they come (by nobody: no points of their
// own, but each patrol's pecking-order bonus) and, by the case, the blocks and the safebox too:
// what is left vanishes, without dying, more than 2 s after the last patrol enemy and the wave
// is won at once. The clean sweep (150 a counted kill: the 18 chickens and the box) is paid to
// every player only when nothing vanished: a vanished box was made and never killed, a
// vanished block withholds it.
TEST(WaveFortificationEnd, LeftoversVanishAfterThePatrolsAndTheCleanSweepOnlyWithout) {
  const struct {
    const char* what;
    bool bBlocks, bBox;
    int32_t killed, bonus;
  } cases[] = {{"everything shot", true, true, 19, 19 * 150},
               {"the box left", true, false, 18, 0},
               {"the blocks left", false, true, 19, 0},
               {"the patrols alone", false, false, 18, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, 54));
    const Fortress fortress = fortressOf(f);
    ASSERT_EQ(fortress.walls.size(), 3u);
    const uint32_t boxId = uint32_t(fortress.box->objectUID);
    std::vector<uint32_t> leftovers;
    if (!c.bBox) leftovers.push_back(boxId);
    for (EnemyGroupTimedQueue* q : fortress.walls)
      for (Enemy* e : membersOf(q))
        if (!c.bBlocks) leftovers.push_back(uint32_t(e->objectUID));
    // A queue goes once it is empty: looked up by its id.
    auto queues = [&](const std::vector<EnemyGroupTimedQueue*>& made) {
      std::vector<uint32_t> ids;
      for (EnemyGroupTimedQueue* q : made) ids.push_back(uint32_t(q->objectUID));
      return ids;
    };
    const std::vector<uint32_t> patrolQueues = queues(fortress.patrols), wallQueues = queues(fortress.walls);
    auto releasedOf = [&](const std::vector<uint32_t>& ids, std::vector<Enemy*>& out) {
      for (uint32_t id : ids)
        for (Enemy* e : childrenOf<Enemy>(f.h.server->findObject(id)))
          if (!e->bDeleted) out.push_back(e);
    };
    double lastKill = -1.0, vanished = -1.0;
    int patrolKills = 0;
    for (int i = 0; i < int(30.0 / FRAME) && f.gc->state == GameController::PLAYING; ++i) {
      wavetest::holdFire(f.gc->enemyLayer);
      std::vector<Enemy*> targets;
      releasedOf(patrolQueues, targets);
      patrolKills += int(targets.size());
      if (!targets.empty()) lastKill = f.gc->time;
      // The blocks once in place, the box once it hovers.
      if (c.bBlocks && f.gc->time > 6.0) releasedOf(wallQueues, targets);
      if (auto* box = dynamic_cast<Enemy*>(f.h.server->findObject(boxId)); c.bBox && f.gc->time > 9.0 && box && !box->bDeleted)
        targets.push_back(box);
      f.h.asServer([&] {
        for (Enemy* e : targets) Enemy::die(e, nullptr);
      });
      f.h.frame();
      if (vanished < 0.0 && !leftovers.empty() && !f.h.server->findObject(leftovers[0])) vanished = f.gc->time;
    }
    ASSERT_NE(f.gc->state, GameController::PLAYING) << "won";
    EXPECT_EQ(patrolKills, 18);
    if (!leftovers.empty()) {
      EXPECT_GT(vanished - lastKill, 2.0);
      EXPECT_LT(vanished - lastKill, 2.0 + 3 * FRAME);
      for (NetRole* role : f.roles())
        for (uint32_t id : leftovers) EXPECT_EQ(role->findObject(id), nullptr) << id;
    }
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 19) << "the chickens and the box";
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, c.killed);
    f.h.frames(3);
    // Each patrol's members all died as its first: its pecking-order bonus of 500 a member.
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 18 * 500 + c.bonus);
    wavetest::letEffectsPlayOut(f, 10.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
