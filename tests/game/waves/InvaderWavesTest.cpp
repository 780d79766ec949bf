// The three invader waves of planet 6 on a server and two clients, each form from its row:
// - waves 60, 63, 66: the serpentine of 1950 units scrolled in 125 s, one formation of 30
//   invaders in six columns and five rows, their kinds by row and hit points by the wave, the
//   dive cycle of the later forms (hold 3 + i + 6j s, dive and return in 4 s or 2 s), and no
//   draw at all; the march at 15.6 units a second and the first dives on time;
// - waves 61, 64, 67: sixteen flights of 1, 3 or 6 invaders of kind 5 let out by one queue,
//   each on its own curve at its own drawn speed, the subtitle naming the form;
// - waves 62, 65, 68: twelve lines of 1 to 3, 6 or 9 invaders, a line every 3 s and an invader
//   every 0.5 s, each on its own copy of the line's drawn path, crossed in 8 s; the later forms
//   from both sides with "Look both ways!".
// The draws are replayed from the generator as the script found it, and no more are made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/WaveInvaderCrossing.h"
#include "game/waves/WaveInvaderFlyBy.h"
#include "game/waves/WaveRodevizi.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr float HW = 400.0f;
constexpr float HH = 300.0f;
constexpr double FRAME = gametest::SessionHarness::FRAME;

// The invader waves' forms by row: wave, variant, the invaders' hit points.
struct Form {
  int32_t wave, variant, hitPoints;
};

// Where the serpentine stands after the distance along it.
Vector3 alongMarch(float distance) {
  for (int n = 0; n + 1 < 2 * WaveRodevizi::SWEEPS; ++n) {
    const Vector3 a = WaveRodevizi::marchPoint(n, 240.0f), b = WaveRodevizi::marchPoint(n + 1, 240.0f);
    const float leg = (b - a).length();
    if (distance <= leg) return a + (b - a) * (distance / leg);
    distance -= leg;
  }
  return WaveRodevizi::marchPoint(2 * WaveRodevizi::SWEEPS - 1, 240.0f);
}

}  // namespace

// The serpentine: eight sweeps of 200 alternately right and left, seven steps of 50 down, from
// (-100, 240) to (-100, -110), 1950 units in all, 15.6 a second over 125 s. The grid's slots
// 100 apart across and 60 down; kinds by row after the first form; dives in 4 s, then 2 s.
TEST(InvaderWaveTables, SerpentineGridAndDives) {
  float length = 0.0f;
  for (int n = 0; n + 1 < 16; ++n) {
    const Vector3 a = WaveRodevizi::marchPoint(n, 240.0f), b = WaveRodevizi::marchPoint(n + 1, 240.0f);
    length += (b - a).length();
    if (n % 2 == 0) {
      EXPECT_FLOAT_EQ(std::fabs(b.x - a.x), 200.0f) << "sweep " << n;
      EXPECT_FLOAT_EQ(b.x - a.x, n % 4 == 0 ? 200.0f : -200.0f) << "alternately right and left";
      EXPECT_EQ(a.y, b.y);
    } else {
      EXPECT_EQ(a.x, b.x);
      EXPECT_FLOAT_EQ(a.y - b.y, 50.0f) << "step " << n;
    }
  }
  EXPECT_FLOAT_EQ(length, 1950.0f);
  wavetest::expectPoint(WaveRodevizi::marchPoint(0, 240.0f), {-100, 240, 0}, 0.0f, "start");
  wavetest::expectPoint(WaveRodevizi::marchPoint(15, 240.0f), {-100, -110, 0}, 0.0f, "end");
  EXPECT_NEAR(WaveRodevizi::marchSeconds(), 125.0, 1e-5);
  EXPECT_NEAR(length / WaveRodevizi::marchSeconds(), 15.6, 1e-4);

  const float xs[] = {-250, -150, -50, 50, 150, 250}, ys[] = {0, -60, -120, -180, -240};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 5; ++j) {
      wavetest::expectPoint(WaveRodevizi::slotOf(i, j), {xs[i], ys[j], 0}, 1e-4f, "slot");
      EXPECT_DOUBLE_EQ(WaveRodevizi::holdSecondsOf(i, j), 3.0 + i + 6 * j);
    }
  EXPECT_DOUBLE_EQ(WaveRodevizi::holdSecondsOf(5, 4), 32.0) << "the last to dive";
  const struct {
    int32_t variant;
    double dive;
    int32_t kinds[5];
  } forms[] = {
      {0, 0.0, {0, 0, 0, 0, 0}}, {1, 4.0, {4, 3, 2, 1, 0}}, {2, 2.0, {4, 3, 2, 1, 0}}, {5, 2.0, {4, 3, 2, 1, 0}}};
  for (const auto& f : forms) {
    EXPECT_DOUBLE_EQ(WaveRodevizi::diveSecondsOf(f.variant), f.dive) << f.variant;
    for (int j = 0; j < 5; ++j) EXPECT_EQ(WaveRodevizi::kindOf(f.variant, j), f.kinds[j]) << f.variant << " row " << j;
  }
}

// Flights of one, a wedge of three and a wedge of six, the leader lowest; the subtitle by form,
// none beyond the third. Lines of up to 3, 6, 9 (and 12 for a fourth form), kinds 6, 0, 1, 2, 3
// again and again; every line from the right in the first form, in turn from both sides after.
TEST(InvaderWaveTables, FlightsAndLines) {
  const struct {
    int32_t variant;
    int flight;
    int32_t subtitle;
    int32_t longest;
  } forms[] = {{0, 1, tid::WAVEINVADERFLYBY3A, 3},
               {1, 3, tid::WAVEINVADERFLYBY3B, 6},
               {2, 6, tid::WAVEINVADERFLYBY3C, 9},
               {3, 6, 0, 12}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.variant);
    EXPECT_EQ(WaveInvaderFlyBy::flightSizeOf(f.variant), f.flight);
    EXPECT_EQ(WaveInvaderFlyBy::subtitleOf(f.variant), f.subtitle);
    EXPECT_EQ(WaveInvaderCrossing::longestLineOf(f.variant), f.longest);
    for (int l = 0; l < 12; ++l)
      EXPECT_EQ(WaveInvaderCrossing::directionOf(f.variant, l), f.variant == 0 || l % 2 == 0 ? -1.0f : 1.0f) << l;
  }
  const Vector3 slots[] = {{0, 0, 0}, {-30, 60, 0}, {30, 60, 0}, {-60, 120, 0}, {0, 120, 0}, {60, 120, 0}};
  for (int m = 0; m < 6; ++m) wavetest::expectPoint(WaveInvaderFlyBy::slotOf(m), slots[m], 0.0f, "slot");
  const int32_t kinds[] = {6, 0, 1, 2, 3, 6, 0, 1, 2, 3, 6, 0};
  for (int l = 0; l < 12; ++l) EXPECT_EQ(WaveInvaderCrossing::kindOf(l), kinds[l]) << l;
}

// Each form of the formation wave from its row: the title and clean sweep; the path in the
// path layer with its 16 corners, straight, scrolling 0.008; one formation in the enemy layer
// placed a field above the centre, riding the path for 125 s, dropping out in 1 s and leaving;
// 30 invaders in it, column by column, in their slots with their kinds and hit points; in the
// later forms each one's hold, dive, wrap and return. No draw.
TEST(InvaderWaveScripts, FormationWavesBuildTheGridWithoutADraw) {
  const Form forms[] = {{60, 0, 500}, {63, 1, 680}, {66, 2, 860}};
  for (const Form& c : forms) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_TRUE(before == after) << "no draw";
    for (WaveRodevizi* w : wavetest::wavesOnEveryPeer<WaveRodevizi>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_EQ(w->titleText, tid::WAVERODEVIZI);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(childrenOf<OxaBase>(f.gc->lowerEnemyLayer).size(), 1u) << "the path alone";
    NetBezierPath* march = paths[0];
    EXPECT_EQ(march->style, 1);
    EXPECT_FLOAT_EQ(march->scrollSpeed, 0.008f);
    const auto corners = wavetest::pointsOf(march->path);
    ASSERT_EQ(corners.size(), 16u);
    for (size_t n = 0; n < 16; ++n) {
      wavetest::expectPoint(corners[n].first, WaveRodevizi::marchPoint(int(n), 240.0f), 1e-4f, "corner");
      wavetest::expectPoint(corners[n].second, {0, 0, 0}, 0.0f, "no handle");
    }

    const std::vector<EnemyGroup*> groups = childrenOf<EnemyGroup>(f.gc->enemyLayer);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the formation alone";
    EnemyGroup* formation = groups[0];
    MoverSequence* carrier = formation->getMoverSequence();
    EXPECT_EQ(carrier->facingMode, 0);
    auto* placed = dynamic_cast<MoverFixed*>(carrier->getPrevious());
    ASSERT_NE(placed, nullptr);
    wavetest::expectPoint(placed->position, {-100, 600, 0}, 0.0f, "a field above the centre");
    const std::vector<Mover*> legs = childrenOf<Mover>(carrier);
    ASSERT_EQ(legs.size(), 3u);
    auto* ride = dynamic_cast<MoverNetPathPoint*>(legs[0]);
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->getNetPath(), march);
    EXPECT_EQ(ride->t, 0.0f);
    EXPECT_EQ(ride->blendStyle, 1);
    EXPECT_FLOAT_EQ(ride->blendRate, 1.0f);
    EXPECT_NEAR(ride->lifetime, 125.0, 1e-3);
    auto* drop = dynamic_cast<MoverFixed*>(legs[1]);
    ASSERT_NE(drop, nullptr);
    wavetest::expectPoint(drop->position, {-100, -345, 0}, 1e-3f, "below the bottom edge");
    EXPECT_FLOAT_EQ(drop->blendRate, 1.0f);
    EXPECT_NEAR(drop->lifetime, 1.0, 1e-6);
    EXPECT_NE(dynamic_cast<MoverIdle*>(legs[2]), nullptr) << "then it leaves";

    const std::vector<Invader*> invaders = childrenOf<Invader>(formation);
    ASSERT_EQ(invaders.size(), 30u);
    const double dive = WaveRodevizi::diveSecondsOf(c.variant);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE("invader " + std::to_string(i) + "," + std::to_string(j));
        Invader* e = invaders[size_t(5 * i + j)];
        const Vector3 slot = WaveRodevizi::slotOf(i, j);
        for (Invader* copy : f.copies(e)) {
          ASSERT_NE(copy, nullptr);
          EXPECT_EQ(copy->kind, WaveRodevizi::kindOf(c.variant, j));
          EXPECT_EQ(copy->hitPoints, c.hitPoints);
        }
        MoverSequence* sequence = e->getMoverSequence();
        auto* home = dynamic_cast<MoverFixed*>(sequence->getPrevious());
        ASSERT_NE(home, nullptr);
        wavetest::expectPoint(home->position, slot, 1e-4f, "its slot");
        EXPECT_EQ(home->parent.get(), formation);
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        if (c.variant == 0) {
          EXPECT_TRUE(steps.empty()) << "no dives";
          continue;
        }
        EXPECT_EQ(sequence->loopMode, 2);
        ASSERT_EQ(steps.size(), 4u);
        auto* hold = dynamic_cast<MoverWait*>(steps[0]);
        ASSERT_NE(hold, nullptr);
        EXPECT_NEAR(hold->lifetime, WaveRodevizi::holdSecondsOf(i, j), 1e-3);
        EXPECT_EQ(hold->parent.get(), formation);
        const struct {
          Vector3 at;
          double lifetime;
          float blendRate;
          bool bInFormation;
        } poses[] = {{{slot.x, -345, 0}, dive, float(1.0 / dive), false},
                     {{slot.x, 345, 0}, 0.1, 0.0f, false},
                     {slot, dive, float(1.0 / dive), true}};
        for (int s = 0; s < 3; ++s) {
          auto* pose = dynamic_cast<MoverFixed*>(steps[size_t(s + 1)]);
          ASSERT_NE(pose, nullptr) << "step " << s;
          wavetest::expectPoint(pose->position, poses[s].at, 1e-3f, "step " + std::to_string(s));
          EXPECT_NEAR(pose->lifetime, poses[s].lifetime, 1e-3) << "step " << s;
          EXPECT_FLOAT_EQ(pose->blendRate, poses[s].blendRate) << "step " << s;
          EXPECT_EQ(pose->parent.get() == formation, poses[s].bInFormation) << "step " << s;
        }
      }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// From the script's frame: the formation marches the serpentine at 15.6 units a second, the
// invaders a column apart stepping it on their 10-unit grid; in the later forms invader (i, 0)
// leaves its slot at 3 + i s, is at the bottom T s later and jumps above the top, alike on every peer.
TEST(InvaderWavePlay, FormationMarchesAndDivesOnTime) {
  const Form forms[] = {{60, 0, 500}, {63, 1, 680}, {66, 2, 860}};
  for (const Form& c : forms) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playToItsScript(f, c.wave, nullptr));
    const double t0 = f.gc->time;
    f.h.frame();
    const std::vector<EnemyGroup*> groups = childrenOf<EnemyGroup>(f.gc->enemyLayer);
    ASSERT_EQ(groups.size(), 1u);
    EnemyGroup* formation = groups[0];
    const std::vector<Invader*> invaders = childrenOf<Invader>(formation);
    ASSERT_EQ(invaders.size(), 30u);
    const double dive = WaveRodevizi::diveSecondsOf(c.variant);
    double left[3] = {-1, -1, -1}, bottom[3] = {-1, -1, -1};
    const double samples[] = {2.0, 8.0, 14.0};
    size_t sampled = 0;
    while (f.gc->time - t0 < 14.05) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      const double t = f.gc->time - t0;
      const Vector3 at = formation->position;
      if (sampled < std::size(samples) && t >= samples[sampled]) {
        wavetest::expectPoint(at, alongMarch(float(15.6 * t)), 1.5f, "on the serpentine at " + std::to_string(t));
        for (EnemyGroup* copy : f.copies(formation)) wavetest::expectPoint(copy->position, at, 1e-3f, "every peer");
        Invader* still = invaders[size_t(5 * 5 + 4)];  // the last to dive: in its slot till 32 s
        wavetest::expectPoint(still->position, at + WaveRodevizi::slotOf(5, 4), 5.2f, "in its slot");
        EXPECT_EQ(std::fmod(still->position.x, 10.0f), 0.0f) << "on the grid";
        EXPECT_EQ(std::fmod(still->position.y, 10.0f), 0.0f) << "on the grid";
        ++sampled;
      }
      for (int i = 0; i < 3; ++i) {
        Invader* e = invaders[size_t(5 * i)];
        const Vector3 slot = Invader::snapToGrid(at + WaveRodevizi::slotOf(i, 0), 10);
        if (left[i] < 0 && (e->position - slot).length() > 15.0f) left[i] = t;
        // The dive ends with the jump above the top edge.
        if (left[i] >= 0 && bottom[i] < 0 && e->position.y >= 340.0f) bottom[i] = t;
      }
    }
    EXPECT_EQ(sampled, std::size(samples));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("column " + std::to_string(i));
      if (c.variant == 0) {
        EXPECT_LT(left[i], 0.0) << "never leaves its slot";
        continue;
      }
      EXPECT_NEAR(left[i], 3.0 + i, 0.25 * dive) << "leaves at 3 + i s";
      EXPECT_NEAR(bottom[i], 3.0 + i + dive, 0.05) << "at the bottom a dive later, and above the top";
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Each form of the fly-by from its row: title and subtitle on every peer, clean sweep; one
// queue in the enemy layer letting flights out at once and then every 1 to 2 s; sixteen
// flights, each on its curve from (w a, 345) to (w b, -448.5) leaving and arriving downward at
// the drawn speed, then leaving the game; 1, 3 or 6 invaders of kind 5 in their slots. The
// draws: speed, start, end (again until 0.4 apart), flight by flight, and no more.
TEST(InvaderWaveScripts, FlyByBuildsSixteenFlightsFromItsDraws) {
  const struct {
    int32_t wave, variant, subtitle;
    int invaders;
  } forms[] = {{61, 0, tid::WAVEINVADERFLYBY3A, 16}, {64, 1, tid::WAVEINVADERFLYBY3B, 48},
               {67, 2, tid::WAVEINVADERFLYBY3C, 96}};
  for (const auto& c : forms) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveInvaderFlyBy* w : wavetest::wavesOnEveryPeer<WaveInvaderFlyBy>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_EQ(w->titleText, tid::WAVEINVADERFLYBY2);
      EXPECT_EQ(w->subtitleText, c.subtitle);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_TRUE(w->bKillBonus);
    }
    NetRandom replay = before;
    struct Draw {
      float speed, a, b;
    };
    std::vector<Draw> draws;
    int redraws = 0;
    for (int n = 0; n < 16; ++n) {
      Draw d{};
      d.speed = wavetest::drawF(replay, 150.0f) + 50.0f;
      d.a = float(wavetest::drawF(replay, 1.8f) - 0.8999999761581421);
      d.b = float(wavetest::drawF(replay, 1.8f) - 0.8999999761581421);
      while (std::fabs(d.a - d.b) < 0.4f) {
        d.b = float(wavetest::drawF(replay, 1.8f) - 0.8999999761581421);
        ++redraws;
      }
      draws.push_back(d);
    }
    EXPECT_TRUE(replay == after) << "these draws and no more";
    std::printf("wave %d: %d redraws of the end\n", c.wave, redraws);

    const std::vector<EnemyGroupTimedQueue*> queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    EXPECT_DOUBLE_EQ(queues[0]->releaseIntervalMin, 1.0);
    EXPECT_DOUBLE_EQ(queues[0]->releaseIntervalMax, 2.0);
    const std::vector<Enemy*> flights = membersOf(queues[0]);
    ASSERT_EQ(flights.size(), 16u);
    int invaders = 0;
    for (size_t n = 0; n < 16; ++n) {
      SCOPED_TRACE("flight " + std::to_string(n));
      auto* flight = dynamic_cast<EnemyGroup*>(flights[n]);
      ASSERT_NE(flight, nullptr);
      ASSERT_EQ(flight->getRuntimeClass(), EnemyGroup::staticRuntimeClass()) << "a plain group";
      MoverSequence* sequence = flight->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, 0);
      auto* curve = wavetest::moverOf<MoverPath>(sequence);
      ASSERT_NE(curve, nullptr);
      EXPECT_FALSE(curve->bValueIsRate);
      EXPECT_FLOAT_EQ(curve->value, draws[n].speed);
      const auto points = wavetest::pointsOf(curve->path);
      ASSERT_EQ(points.size(), 2u);
      wavetest::expectPoint(points[0].first, {HW * draws[n].a, 345, 0}, 1e-3f, "above the top edge");
      wavetest::expectPoint(points[1].first, {HW * draws[n].b, -448.5f, 0}, 1e-3f, "below the bottom edge");
      for (const auto& p : points) wavetest::expectPoint(p.second, {0, -HH, 0}, 1e-3f, "downward");
      const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
      ASSERT_FALSE(steps.empty());
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps.back()), nullptr) << "then it leaves";
      const std::vector<Invader*> wing = childrenOf<Invader>(flight);
      ASSERT_EQ(int(wing.size()), WaveInvaderFlyBy::flightSizeOf(c.variant));
      for (size_t m = 0; m < wing.size(); ++m) {
        EXPECT_EQ(wing[m]->kind, 5);
        EXPECT_EQ(wing[m]->hitPoints, 500 + 60 * (c.wave % 10));
        auto* place = dynamic_cast<MoverFixed*>(wing[m]->getMoverSequence()->getPrevious());
        ASSERT_NE(place, nullptr);
        wavetest::expectPoint(place->position, WaveInvaderFlyBy::slotOf(int(m)), 0.0f, "its slot");
        EXPECT_EQ(place->parent.get(), flight);
        EXPECT_TRUE(childrenOf<Mover>(wing[m]->getMoverSequence()).empty()) << "no other mover";
      }
      invaders += int(wing.size());
    }
    EXPECT_EQ(invaders, c.invaders);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, c.invaders) << "the invaders alone count";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Each form of the crossing from its row: header, title and (after the first) subtitle on every
// peer; one queue of twelve lines, 3 s apart; each line a queue letting its invaders out every
// 0.5 s; line L of n invaders of kind ((L mod 5) + 6) mod 7, each on its own mixed path through
// (-440 d, y1), (x d, y1), (x d, y2), (440 d, y2) with handles of 100 along the travel, in 8 s, then
// leaving. The draws: length, column, two heights (the second again until 0.2 h apart), line by
// line, and no more.
TEST(InvaderWaveScripts, CrossingBuildsTwelveLinesFromItsDraws) {
  const struct {
    int32_t wave, variant, subtitle;
  } forms[] = {{62, 0, 0}, {65, 1, tid::WAVEINVADERCROSSING3}, {68, 2, tid::WAVEINVADERCROSSING3}};
  for (const auto& c : forms) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveInvaderCrossing* w : wavetest::wavesOnEveryPeer<WaveInvaderCrossing>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_EQ(w->headerText, tid::WAVEINVADERCROSSING1);
      EXPECT_EQ(w->titleText, tid::WAVEINVADERCROSSING2);
      EXPECT_EQ(w->subtitleText, c.subtitle);
      EXPECT_TRUE(w->bKillBonus);
    }
    NetRandom replay = before;
    struct Draw {
      int n;
      float x, y1, y2;
    };
    std::vector<Draw> draws;
    for (int l = 0; l < 12; ++l) {
      Draw d{};
      d.n = wavetest::drawI(replay, uint32_t(3 * (c.variant + 1))) + 1;
      d.x = float(wavetest::drawF(replay, float(0.8 * HW - -0.8 * HW)) + -0.8 * HW);
      d.y1 = float(wavetest::drawF(replay, float(0.9 * HH - -0.5 * HH)) + -0.5 * HH);
      do {
        d.y2 = float(wavetest::drawF(replay, float(0.9 * HH - -0.5 * HH)) + -0.5 * HH);
      } while (std::fabs(d.y1 - d.y2) < float(0.2 * HH));
      draws.push_back(d);
    }
    EXPECT_TRUE(replay == after) << "these draws and no more";

    const std::vector<EnemyGroupTimedQueue*> queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the line queue alone";
    EXPECT_DOUBLE_EQ(queues[0]->releaseIntervalMin, 3.0);
    EXPECT_DOUBLE_EQ(queues[0]->releaseIntervalMax, 3.0);
    const std::vector<Enemy*> lines = membersOf(queues[0]);
    ASSERT_EQ(lines.size(), 12u);
    int total = 0;
    bool bFromTheLeft = false;
    for (size_t l = 0; l < 12; ++l) {
      SCOPED_TRACE("line " + std::to_string(l));
      auto* line = dynamic_cast<EnemyGroupTimedQueue*>(lines[l]);
      ASSERT_NE(line, nullptr);
      EXPECT_DOUBLE_EQ(line->releaseIntervalMin, 0.5);
      EXPECT_DOUBLE_EQ(line->releaseIntervalMax, 0.5);
      const Draw& d = draws[l];
      EXPECT_GE(d.n, 1);
      EXPECT_LE(d.n, 3 * (c.variant + 1));
      const std::vector<Enemy*> members = membersOf(line);
      ASSERT_EQ(int(members.size()), d.n);
      const float dir = WaveInvaderCrossing::directionOf(c.variant, int(l));
      bFromTheLeft = bFromTheLeft || dir > 0.0f;
      const Vector3 want[] = {{-440 * dir, d.y1, 0}, {d.x * dir, d.y1, 0}, {d.x * dir, d.y2, 0}, {440 * dir, d.y2, 0}};
      for (Enemy* e : members) {
        auto* invader = dynamic_cast<Invader*>(e);
        ASSERT_NE(invader, nullptr);
        EXPECT_EQ(invader->kind, WaveInvaderCrossing::kindOf(int(l)));
        MoverSequence* sequence = invader->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 0);
        auto* path = wavetest::moverOf<MoverPath>(sequence);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->bValueIsRate);
        EXPECT_FLOAT_EQ(path->value, 0.125f) << "8 s whatever its length";
        EXPECT_EQ(path->pathStyle, 2);
        const auto points = wavetest::pointsOf(path->path);
        ASSERT_EQ(points.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
          wavetest::expectPoint(points[k].first, want[k], 1e-3f, "point " + std::to_string(k));
          wavetest::expectPoint(points[k].second, {100 * dir, 0, 0}, 0.0f, "along the travel");
        }
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr) << "then it leaves";
      }
      total += d.n;
    }
    EXPECT_EQ(bFromTheLeft, c.variant > 0) << "both sides after the first form";
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, total);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// From the script's frame of wave 65: line L is let out 3L s on, its invader k 0.5k s later;
// each invader enters beyond its side edge, crosses and leaves the game 8 s after it started,
// without dying; the wave is won once the last has gone, with none shot.
TEST(InvaderWavePlay, LinesCrossInTurnAndLeaveAfterEightSeconds) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, 65, nullptr));
  const double t0 = f.gc->time;
  f.h.frame();
  const std::vector<EnemyGroupTimedQueue*> queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(queues.size(), 1u);
  struct Watch {
    Invader* invader;
    uint32_t id;
    int line, k;
    float dir;
    double out = -1.0, gone = -1.0;
    float firstX = 0.0f;
  };
  std::vector<Watch> watches;
  const std::vector<Enemy*> lines = membersOf(queues[0]);
  ASSERT_EQ(lines.size(), 12u);
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::vector<Enemy*> members = membersOf(static_cast<EnemyGroupTimedQueue*>(lines[l]));
    for (size_t k = 0; k < members.size(); ++k)
      watches.push_back({static_cast<Invader*>(members[k]), uint32_t(members[k]->objectUID), int(l), int(k),
                         WaveInvaderCrossing::directionOf(1, int(l))});
  }
  const int32_t spawned = f.gc->waveStats.enemiesSpawned;
  double won = -1.0;
  bool bPlaying = false;
  while (f.gc->time - t0 < 33.0 + 3.0 + 8.0 + 2.0 && won < 0.0) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    const double t = f.gc->time - t0;
    // Play begins 0.1 s after the script; the wave is won when play ends.
    if (f.gc->state == GameController::PLAYING)
      bPlaying = true;
    else if (bPlaying)
      won = t;
    for (Watch& w : watches) {
      if (w.gone >= 0.0) continue;
      if (!f.h.server->findObject(w.id)) {
        w.gone = t;
        continue;
      }
      if (w.out < 0.0 && w.invader->getParent() && w.invader->getParent() != queues[0] &&
          dynamic_cast<EnemyGroupTimedQueue*>(w.invader->getParent()) && w.invader->position.y > -1000.0f &&
          std::fabs(w.invader->position.x) > 300.0f) {
        w.out = t;
        w.firstX = w.invader->position.x;
      }
    }
  }
  for (const Watch& w : watches) {
    SCOPED_TRACE("line " + std::to_string(w.line) + " invader " + std::to_string(w.k));
    // Each release falls on the frame after its time: a frame late for every queue step before it.
    EXPECT_NEAR(w.out, 3.0 * w.line + 0.5 * w.k, 0.05 + FRAME * (w.line + w.k + 2));
    EXPECT_GT(w.firstX * -w.dir, 400.0f) << "beyond the side it comes from";
    EXPECT_NEAR(w.gone - w.out, 8.0, 0.1) << "out of the game 8 s on";
  }
  EXPECT_GT(won, 0.0) << "won once the last has gone";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0) << "none died";
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, spawned);
}
