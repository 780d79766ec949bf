// Waves 57 and 103 on a server and two clients: the whirls of the eight trains (on a field of
// 800 by 600: path 0 entering at the left corner, 345 above the middle, and turning within
// half the field, path 7 entering at the centre and touching the side and the top edge; wave
// 103 the mirror image), the trains' shell sizes and the occupants by place; both forms'
// script in its order, every object's class, hit points, look and movers, and the draws (each
// shell's size, its own roll, its occupant's construction); the trains let out 0.75 s apart a
// shell every 0.25 s, each shell round its whirl in 4 s (8 s) and resting 5 s at its start
// above the top edge before the next lap; and the end: wave 57 won with its last shell, wave
// 103 only once every freed occupant is shot too, each train's pecking order paid and no
// clean sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/classic/WaveCyclone.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;
using Occupant = WaveCyclone::Occupant;

namespace {

constexpr float HW = 400.0f;
constexpr float HH = 300.0f;
constexpr double FRAME = gametest::SessionHarness::FRAME;

const RuntimeClass* classOf(Occupant o) {
  switch (o) {
    case Occupant::Chick: return Chick::staticRuntimeClass();
    case Occupant::Chicken: return Viruvor::staticRuntimeClass();
    case Occupant::Ricochet: return ViruvorRicochet::staticRuntimeClass();
    case Occupant::None: break;
  }
  return nullptr;
}

// The script's objects: the eight trains' queues in the enemy layer and their paths in the
// path layer, in the order made.
struct Trains {
  std::vector<EnemyGroupTimedQueue*> queues;
  std::vector<NetBezierPath*> paths;
};
Trains trainsOf(WaveField& f) {
  Trains out;
  out.queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  out.paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  return out;
}

// The draws each shell takes, replayed from the generator as it stood before the script: its
// size, its own roll, then its occupant's construction (a chick one, a chicken two).
std::vector<float> expectedScales(WaveField& f, NetRandom& r, int32_t variant) {
  std::vector<float> scales;
  wavetest::asEveryPeer(f, [&] {
    for (int m = 0; m < WaveCyclone::TRAINS; ++m)
      for (int k = 0; k < WaveCyclone::SHELLS_PER_TRAIN; ++k) {
        scales.push_back(WaveCyclone::baseScaleOf(m) + r.getF(0.1f));
        r.next();
        switch (WaveCyclone::occupantOf(k, variant)) {
          case Occupant::None: break;
          case Occupant::Chick: r.next(); break;
          case Occupant::Chicken:
          case Occupant::Ricochet:
            r.next();
            r.next();
            break;
        }
      }
  });
  return scales;
}

}  // namespace

// The whirls on an 800 by 600 field, both ways round: path 0 enters at the left corner (wave
// 103: the right), 1.15 half heights up, and turns within half the field; path 7 enters at the
// centre and reaches the side and the top edge; every path ends where it starts, leaving
// straight up, and comes back to its side point to close the turn; later paths whirl wider.
// The trains' shells shrink from 0.9 to 0.5; only the second form fills its shells, three
// chicks, three chickens and four ricochet chickens a train; its laps take twice as long.
TEST(WaveCycloneTables, WhirlsScalesAndOccupants) {
  const struct {
    int n;
    float s;
    Vector3 points[5];
    Vector3 handles[5];
  } whirls[] = {
      {0, 1.0f, {{-400, 345, 0}, {200, 0, 0}, {0, 150, 0}, {200, 0, 0}, {-400, 345, 0}},
       {{0, -400, 0}, {0, -100, 0}, {100, 0, 0}, {0, -100, 0}, {0, 400, 0}}},
      {0, -1.0f, {{400, 345, 0}, {-200, 0, 0}, {0, 150, 0}, {-200, 0, 0}, {400, 345, 0}},
       {{0, -400, 0}, {0, -100, 0}, {-100, 0, 0}, {0, -100, 0}, {0, 400, 0}}},
      {7, 1.0f, {{0, 345, 0}, {400, 0, 0}, {0, 300, 0}, {400, 0, 0}, {0, 345, 0}},
       {{0, -100, 0}, {0, -200, 0}, {200, 0, 0}, {0, -200, 0}, {0, 100, 0}}},
      {7, -1.0f, {{0, 345, 0}, {-400, 0, 0}, {0, 300, 0}, {-400, 0, 0}, {0, 345, 0}},
       {{0, -100, 0}, {0, -200, 0}, {-200, 0, 0}, {0, -200, 0}, {0, 100, 0}}},
  };
  for (const auto& w : whirls) {
    SCOPED_TRACE("path " + std::to_string(w.n) + (w.s > 0.0f ? "" : " mirrored"));
    const WaveCyclone::Whirl got = WaveCyclone::whirlOf(w.n, w.s, HW, HH);
    for (int i = 0; i < 5; ++i) {
      wavetest::expectPoint(got.point[i], w.points[i], 1e-3f, "point " + std::to_string(i));
      wavetest::expectPoint(got.handle[i], w.handles[i], 1e-3f, "handle " + std::to_string(i));
    }
  }
  float lastReach = 0.0f;
  for (int n = 0; n < WaveCyclone::TRAINS; ++n) {
    SCOPED_TRACE("path " + std::to_string(n));
    const WaveCyclone::Whirl a = WaveCyclone::whirlOf(n, 1.0f, HW, HH);
    const WaveCyclone::Whirl b = WaveCyclone::whirlOf(n, -1.0f, HW, HH);
    for (int i = 0; i < 5; ++i) {
      wavetest::expectPoint(b.point[i], Vector3(-a.point[i].x, a.point[i].y, 0.0f), 1e-4f, "the mirror image");
      wavetest::expectPoint(b.handle[i], Vector3(-a.handle[i].x, a.handle[i].y, 0.0f), 1e-4f, "its handles");
    }
    wavetest::expectPoint(a.point[4], a.point[0], 0.0f, "ends where it starts");
    wavetest::expectPoint(a.handle[4], a.handle[0] * -1.0f, 0.0f, "leaving the way it came");
    EXPECT_GT(a.handle[4].y, 0.0f) << "straight up";
    wavetest::expectPoint(a.point[3], a.point[1], 0.0f, "a full turn back to its side");
    EXPECT_FLOAT_EQ(a.point[0].y, 345.0f) << "above the top edge";
    EXPECT_LE(a.point[0].x, 0.0f) << "entering on the left";
    EXPECT_GT(a.point[1].x, 0.0f) << "falling to the right";
    EXPECT_FLOAT_EQ(a.point[1].x / HW, a.point[2].y / HH) << "as far out sideways as up";
    EXPECT_GT(a.point[1].x, lastReach) << "wider than the train before";
    EXPECT_LE(a.point[1].x, HW) << "within the field";
    lastReach = a.point[1].x;
  }
  // The points go with the field, the handles do not.
  const WaveCyclone::Whirl wide = WaveCyclone::whirlOf(0, 1.0f, 1.5f * HW, 1.5f * HH);
  wavetest::expectPoint(wide.point[0], Vector3(-600.0f, 517.5f, 0.0f), 1e-3f, "entry at zoom 1.5");
  wavetest::expectPoint(wide.handle[0], Vector3(0.0f, -400.0f, 0.0f), 1e-3f, "the same handle");

  EXPECT_FLOAT_EQ(WaveCyclone::baseScaleOf(0), 0.9f);
  EXPECT_FLOAT_EQ(WaveCyclone::baseScaleOf(7), 0.5f);
  for (int m = 1; m < WaveCyclone::TRAINS; ++m) EXPECT_LT(WaveCyclone::baseScaleOf(m), WaveCyclone::baseScaleOf(m - 1));

  const struct {
    int32_t variant;
    float mirror, lapSeconds;
    Occupant byPlace[10];
  } forms[] = {{0, 1.0f, 4.0f, {}},
               {1, -1.0f, 8.0f, {Occupant::Chick, Occupant::Chick, Occupant::Chick, Occupant::Chicken, Occupant::Chicken,
                                 Occupant::Chicken, Occupant::Ricochet, Occupant::Ricochet, Occupant::Ricochet,
                                 Occupant::Ricochet}},
               {2, -1.0f, 8.0f, {}}};
  for (const auto& form : forms) {
    SCOPED_TRACE("variant " + std::to_string(form.variant));
    EXPECT_EQ(WaveCyclone::mirrorOf(form.variant), form.mirror);
    EXPECT_FLOAT_EQ(1.0f / WaveCyclone::lapRateOf(form.variant), form.lapSeconds);
    for (int k = 0; k < WaveCyclone::SHELLS_PER_TRAIN; ++k)
      EXPECT_EQ(WaveCyclone::occupantOf(k, form.variant), form.byPlace[k]) << "shell " << k;
  }
}

// Both forms from their rows: the wave's texts, no clean sweep, the base's view; eight paths in
// the path layer with their whirls and eight queues in the enemy layer, a shell every 0.25 s
// with the pecking-order bonus; ten shells a queue, each an egg shell with its sure coin, of
// the planet's hit points, of its train's size plus its draw, lapping its train's path for
// ever (the lap at its rate, then a 5 s rest); in wave 103 each holding, outside the tree and
// intangible, the occupant of its place with its look, banking, and roaming after its start.
// The script draws each shell's size and roll and its occupant's construction, and no more.
TEST(WaveCycloneScript, BothFormsBuildEightTrainsInTheirOrder) {
  const struct {
    int32_t wave, variant;
    int32_t shellHitPoints;
    int32_t occupantHitPoints[4];  // by Occupant
  } cases[] = {{57, 0, 1500, {0, 0, 0, 0}}, {103, 1, 2500, {0, 550, 1100, 1650}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveCyclone* w : wavetest::wavesOnEveryPeer<WaveCyclone>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_EQ(w->titleText, tid::WAVECYCLONE);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus) << "no clean sweep";
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
    }
    NetRandom replay = before;
    const std::vector<float> scales = expectedScales(f, replay, c.variant);
    EXPECT_TRUE(replay == after) << "the script draws these numbers and no more";

    const Trains trains = trainsOf(f);
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 8u) << "the queues alone";
    ASSERT_EQ(trains.queues.size(), 8u);
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->lowerEnemyLayer).size(), 8u) << "the paths alone";
    ASSERT_EQ(trains.paths.size(), 8u);
    const float s = WaveCyclone::mirrorOf(c.variant);
    int shellsWithOccupant = 0;
    for (int m = 0; m < 8; ++m) {
      SCOPED_TRACE("train " + std::to_string(m));
      NetBezierPath* path = trains.paths[size_t(m)];
      EXPECT_EQ(path->style, 0);
      EXPECT_FLOAT_EQ(path->scrollSpeed, 0.0f);
      EXPECT_FLOAT_EQ(path->headingOffset, 0.0f);
      const auto points = wavetest::pointsOf(path->path);
      ASSERT_EQ(points.size(), 5u);
      const WaveCyclone::Whirl whirl = WaveCyclone::whirlOf(m, s, HW, HH);
      for (size_t i = 0; i < 5; ++i) {
        wavetest::expectPoint(points[i].first, whirl.point[i], 1e-3f, "point " + std::to_string(i));
        wavetest::expectPoint(points[i].second, whirl.handle[i], 1e-3f, "handle " + std::to_string(i));
      }
      EnemyGroupTimedQueue* q = trains.queues[size_t(m)];
      EXPECT_NEAR(q->releaseIntervalMin, 0.25, 1e-4);
      EXPECT_NEAR(q->releaseIntervalMax, 0.25, 1e-4);
      EXPECT_TRUE(q->bChainBonus) << "the pecking order";
      const std::vector<Enemy*> shells = membersOf(q);
      ASSERT_EQ(shells.size(), 10u);
      for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("shell " + std::to_string(k));
        Enemy* e = shells[size_t(k)];
        ASSERT_EQ(e->getRuntimeClass(), EggShellAlt::staticRuntimeClass());
        auto* shell = static_cast<EggShellAlt*>(e);
        EXPECT_EQ(shell->hitPoints, c.shellHitPoints);
        EXPECT_TRUE(shell->bPrimary);
        EXPECT_EQ(shell->coinKind, 0) << "no floating coin";
        EXPECT_FLOAT_EQ(shell->dropChance[EggShellAlt::DROP_COIN], 1.0f) << "a sure coin";
        const float scale = scales[size_t(10 * m + k)];
        EXPECT_GE(scale, WaveCyclone::baseScaleOf(m));
        EXPECT_LT(scale, WaveCyclone::baseScaleOf(m) + 0.1f);
        for (EggShellAlt* copy : f.copies(shell)) {
          ASSERT_NE(copy, nullptr);
          EXPECT_FLOAT_EQ(copy->scale.x, scale);
          EXPECT_FLOAT_EQ(copy->scale.y, scale);
        }
        MoverSequence* sequence = shell->getMoverSequence();
        EXPECT_EQ(sequence->loopMode, 1) << "lap and rest for ever";
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 2u) << "the lap and the rest";
        auto* lap = dynamic_cast<MoverAlongNetPath*>(steps[0]);
        ASSERT_NE(lap, nullptr);
        EXPECT_EQ(lap->getNetPath(), path) << "its train's path";
        EXPECT_FLOAT_EQ(lap->tFrom, 0.0f);
        EXPECT_FLOAT_EQ(lap->tTo, 1.0f);
        EXPECT_EQ(lap->t.type, 0) << "linear";
        EXPECT_FLOAT_EQ(lap->t.rate, WaveCyclone::lapRateOf(c.variant));
        EXPECT_FALSE(lap->bReversed);
        auto* rest = dynamic_cast<MoverWait*>(steps[1]);
        ASSERT_NE(rest, nullptr);
        EXPECT_DOUBLE_EQ(rest->lifetime, 5.0);

        const Occupant want = WaveCyclone::occupantOf(k, c.variant);
        auto* inside = dynamic_cast<Enemy*>(shell->getContents());
        if (want == Occupant::None) {
          EXPECT_EQ(inside, nullptr) << "empty";
          continue;
        }
        ++shellsWithOccupant;
        ASSERT_NE(inside, nullptr);
        EXPECT_EQ(inside->getRuntimeClass(), classOf(want));
        EXPECT_EQ(inside->hitPoints, c.occupantHitPoints[int(want)]);
        EXPECT_EQ(inside->getParent(), nullptr) << "outside the tree while inside";
        EXPECT_TRUE(inside->isValidUID());
        EXPECT_TRUE(inside->bIntangible);
        if (auto* chicken = dynamic_cast<Viruvor*>(inside)) {
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(chicken->skinStyle, want == Occupant::Chicken ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL);
          EXPECT_EQ(chicken->skinVariant, want == Occupant::Chicken ? 12 : 0);
        }
        MoverSequence* ride = inside->getMoverSequence();
        EXPECT_EQ(ride->facingMode, 1);
        EXPECT_EQ(ride->loopMode, 2);
        const std::vector<Mover*> roams = childrenOf<Mover>(ride);
        ASSERT_EQ(roams.size(), 1u) << "the roam alone";
        auto* roam = dynamic_cast<MoverRandomCurve*>(roams[0]);
        ASSERT_NE(roam, nullptr);
        EXPECT_FLOAT_EQ(roam->value, 100.0f);
        EXPECT_FALSE(roam->bValueIsRate);
        EXPECT_FLOAT_EQ(roam->x1, -0.8f);
        EXPECT_FLOAT_EQ(roam->y1, 0.8f);
        EXPECT_FLOAT_EQ(roam->x2, 0.8f);
        EXPECT_FLOAT_EQ(roam->y2, -0.5f);
        EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
        for (EggShellAlt* copy : f.copies(shell)) {
          ASSERT_NE(copy->getContents(), nullptr);
          EXPECT_EQ(copy->getContents()->objectUID, inside->objectUID);
        }
      }
    }
    EXPECT_EQ(shellsWithOccupant, c.variant == 1 ? 80 : 0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// From the frame the script ran: train m's shell k let out at 0.75 m + 0.25 k s; each shell
// then flies its train's whirl through the side point and the top point (mirrored in wave
// 103), is back at its start 4 s (8 s) on and rests there 5 s, then sets off on its next lap
// and is back again a lap later; the peers alike throughout.
TEST(WaveCyclonePlay, TrainsSetOffInTurnLapAndRest) {
  const struct {
    int32_t wave, variant;
    double lap;
  } cases[] = {{57, 0, 4.0}, {103, 1, 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playToItsScript(f, c.wave, nullptr));
    const double t0 = f.gc->time;
    f.h.frame();
    const Trains trains = trainsOf(f);
    ASSERT_EQ(trains.queues.size(), 8u);
    struct Watch {
      Enemy* shell;
      EnemyGroupTimedQueue* queue;
      WaveCyclone::Whirl whirl;
      double out = -1.0;
      float nearSide = 1e9f, nearTop = 1e9f;
      std::vector<float> fromStart;  // at the sample times below
    };
    const float s = WaveCyclone::mirrorOf(c.variant);
    std::vector<Watch> watches;
    for (int m = 0; m < 8; ++m)
      for (Enemy* e : membersOf(trains.queues[size_t(m)]))
        watches.push_back({e, trains.queues[size_t(m)], WaveCyclone::whirlOf(m, s, HW, HH), -1.0, 1e9f, 1e9f, {}});
    ASSERT_EQ(watches.size(), 80u);
    // Since the release: late in the first lap, just after it, late in the rest, early in the
    // second lap, just after it.
    const double rest = WaveCyclone::REST_SECONDS;
    const double samples[] = {c.lap - 0.3, c.lap + 0.1, c.lap + rest - 0.1, c.lap + rest + 0.3, 2 * c.lap + rest + 0.1};
    const double end = 0.75 * 7 + 0.25 * 9 + 2 * c.lap + rest + 0.3;
    while (f.gc->time - t0 < end) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      const double t = f.gc->time - t0;
      for (Watch& w : watches) {
        if (w.out < 0.0 && w.shell->getParent() == w.queue) w.out = t;
        if (w.out < 0.0) continue;
        const double since = t - w.out;
        const Vector3 at = w.shell->position;
        if (since < c.lap - 0.1) {
          w.nearSide = std::min(w.nearSide, (at - w.whirl.point[1]).length());
          w.nearTop = std::min(w.nearTop, (at - w.whirl.point[2]).length());
        }
        const size_t n = w.fromStart.size();
        if (n < std::size(samples) && since >= samples[n]) {
          w.fromStart.push_back((at - w.whirl.point[0]).length());
          for (Enemy* copy : f.copies(w.shell)) wavetest::expectPoint(copy->position, at, 1e-3f, "alike on every peer");
        }
      }
    }
    for (size_t i = 0; i < watches.size(); ++i) {
      const int m = int(i) / 10, k = int(i) % 10;
      SCOPED_TRACE("train " + std::to_string(m) + " shell " + std::to_string(k));
      const Watch& w = watches[i];
      EXPECT_NEAR(w.out, 0.75 * m + 0.25 * k, (k + 2) * FRAME);
      EXPECT_LT(w.nearSide, 8.0f) << "through the side point";
      EXPECT_LT(w.nearTop, 8.0f) << "through the top point";
      ASSERT_EQ(w.fromStart.size(), std::size(samples));
      EXPECT_GT(w.fromStart[0], 20.0f) << "still on its lap";
      EXPECT_LT(w.fromStart[1], 0.5f) << "back at its start";
      EXPECT_LT(w.fromStart[2], 0.5f) << "resting there";
      EXPECT_GT(w.fromStart[3], 20.0f) << "on its next lap";
      EXPECT_LT(w.fromStart[4], 0.5f) << "back again";
    }
    wavetest::clearShots(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The end, the shells shot by nobody as they come into sight (so each train dies in its order and
// pays every player its pecking-order bonus of 500 a shell, and no one the clean sweep): each
// drops its sure coin where it breaks; wave 57 is won with its last shell. In wave 103 each
// broken shell lets its occupant out into the enemy layer, tangible, from its place, to roam;
// with all 80 shells gone the wave plays on until the 80 occupants are shot as well.
TEST(WaveCycloneEnd, WonWithTheLastShellOrTheLastOccupant) {
  const struct {
    int32_t wave;
    int occupants;
  } cases[] = {{57, 0}, {103, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, c.wave));
    int shells = 0, coinsNearBreaks = 0, freedNearBreaks = 0;
    std::vector<uint32_t> freed;
    for (int i = 0; i < int(20.0 / FRAME) && shells < 80 && f.gc->state == GameController::PLAYING; ++i) {
      wavetest::holdFire(f.gc->enemyLayer);
      std::vector<EggShell*> targets;
      // Once in sight: a shell breaking out of view drops nothing.
      for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
        if (auto* shell = dynamic_cast<EggShell*>(e); shell && std::fabs(shell->position.x) < 0.9f * HW &&
                                                      std::fabs(shell->position.y) < 0.9f * HH)
          targets.push_back(shell);
      std::vector<Vector3> breaks;
      std::vector<Enemy*> inside;
      for (EggShell* shell : targets) {
        breaks.push_back(shell->position);
        if (auto* o = dynamic_cast<Enemy*>(shell->getContents())) inside.push_back(o);
      }
      f.h.asServer([&] {
        for (EggShell* shell : targets) Enemy::die(shell, nullptr);
      });
      shells += int(targets.size());
      f.h.frame();
      for (const Vector3& at : breaks) {
        for (CollectibleCoin* coin : childrenOf<CollectibleCoin>(f.gc->collectibleLayer))
          if ((coin->position - at).length() < 10.0f) {
            ++coinsNearBreaks;
            break;
          }
      }
      for (size_t n = 0; n < inside.size(); ++n) {
        freed.push_back(uint32_t(inside[n]->objectUID));
        bool bAlike = true;
        for (Enemy* copy : f.copies(inside[n]))
          bAlike = bAlike && copy && !copy->bIntangible && copy->getParent() && (copy->position - breaks[n]).length() < 10.0f;
        if (bAlike && inside[n]->getParent() == f.gc->enemyLayer) ++freedNearBreaks;
      }
    }
    EXPECT_EQ(shells, 80);
    EXPECT_EQ(coinsNearBreaks, 80) << "a coin where each shell broke";
    EXPECT_EQ(int(freed.size()), c.occupants);
    EXPECT_EQ(freedNearBreaks, c.occupants) << "let out where their shells broke, on every peer";
    if (c.occupants == 0) {
      f.h.frames(2);
      EXPECT_NE(f.gc->state, GameController::PLAYING) << "won with the last shell";
    } else {
      f.h.run(2.0);
      wavetest::holdFire(f.gc->enemyLayer);
      ASSERT_EQ(f.gc->state, GameController::PLAYING) << "the occupants are still about";
      int roaming = 0;
      for (uint32_t id : freed)
        if (auto* o = dynamic_cast<Enemy*>(f.h.server->findObject(id)))
          if (dynamic_cast<MoverRandomCurve*>(o->getMoverSequence()->getCurrent())) ++roaming;
      EXPECT_EQ(roaming, c.occupants);
      EXPECT_EQ(wavetest::killUntilWon(f, 10.0), c.occupants);
      EXPECT_NE(f.gc->state, GameController::PLAYING) << "won with the last occupant";
    }
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 80 + c.occupants);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 80 + c.occupants);
    f.h.frames(3);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 80 * 500) << "eight pecking orders, no clean sweep";
    wavetest::clearShots(f);
    wavetest::letCoinsDriftOut(f, 20.0);
    wavetest::letEffectsPlayOut(f, 10.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
