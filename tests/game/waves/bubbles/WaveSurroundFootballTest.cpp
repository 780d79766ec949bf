// Waves 55 and 111 on a server and two clients: two closed loops through 0.45 and 0.35 of the
// field (a lap in 20 s), 32 chickens flying in from an ellipse of 1.5 half fields onto the
// outer one, evenly spaced, and 16 optional barriers onto the inner one, BarrierE and BarrierD
// by turns (wave 111: BarrierC on the even places); one ball kicked across the ring (wave 111 a
// second from chicken 8): held 2 s, then a kick every 3.1 s. The tables, the objects and their
// movers, the draws, the kick timetable, and a clean sweep that is paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/waves/FootballRingProbes.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/ObjectRefNode.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Football.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/bubbles/WaveSurroundFootball.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

constexpr float TWO_PI = 6.2831854820251465f;

std::vector<int> order(int from) {
  int out[WaveSurroundFootball::CHICKENS];
  WaveSurroundFootball::holderOrder(from, out);
  return std::vector<int>(out, out + WaveSurroundFootball::CHICKENS);
}

std::vector<OxaBase*> holdersOf(const Football* ball) {
  std::vector<OxaBase*> v;
  for (BasicLink* n = ball->holders.firstChild; n; n = n->next) v.push_back(static_cast<ObjectRefNode*>(n)->get());
  return v;
}

}  // namespace

// The first ball's round takes every chicken once, across the ring and back one on; the
// second's starts at chicken 8, lists it first and last and never chicken 0. The skin frames
// run 1.5 i rounded down in wave 55, by blocks of eight 3, 9, 15, 21 in wave 111.
TEST(WaveSurroundFootballTables, HolderRoundsAndSkinFrames) {
  const std::vector<int> first = order(WaveSurroundFootball::FIRST_BALL_FROM);
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 6), (std::vector<int>{0, 16, 1, 17, 2, 18}));
  EXPECT_EQ(std::vector<int>(first.end() - 2, first.end()), (std::vector<int>{15, 31}));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 32; ++i) EXPECT_EQ(sorted[size_t(i)], i) << "every chicken once";

  const std::vector<int> second = order(WaveSurroundFootball::SECOND_BALL_FROM);
  EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + 4), (std::vector<int>{8, 24, 9, 25}));
  EXPECT_EQ(std::vector<int>(second.begin() + 14, second.begin() + 18), (std::vector<int>{15, 31, 16, 1}));
  EXPECT_EQ(std::vector<int>(second.end() - 2, second.end()), (std::vector<int>{23, 8}));
  EXPECT_EQ(std::count(second.begin(), second.end(), 8), 2);
  EXPECT_EQ(std::count(second.begin(), second.end(), 0), 0);

  const int rainbow[] = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22,
                         24, 25, 27, 28, 30, 31, 33, 34, 36, 37, 39, 40, 42, 43, 45, 46};
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(WaveSurroundFootball::skinIndexOf(i, 0), rainbow[i]) << i;
    EXPECT_EQ(WaveSurroundFootball::skinIndexOf(i, 1), 3 + 6 * (i / 8)) << i;
  }
}

// Both uses from the table: the title, the clean sweep on offer, zoom 1; the two loops; the 32
// chickens, the balls and the 16 barriers in the enemy layer in that order, each flying in from
// the entry ellipse onto its fraction of its loop in 4 s; the balls on chicken 0 (and 8) with
// their rounds and timetable; the draws the chickens make, two each, no more; the counts.
TEST(WaveSurroundFootballScript, RingBallsAndBarriers) {
  const struct {
    int32_t wave, variant, balls;
    RuntimeClass* even;
  } cases[] = {{55, 0, 1, BarrierE::staticRuntimeClass()}, {111, 1, 2, BarrierC::staticRuntimeClass()}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveSurroundFootball* w : wavetest::wavesOnEveryPeer<WaveSurroundFootball>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVESURROUNDFOOTBALL);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    EXPECT_EQ(wavetest::drawsBetween(before, after), 32 * 2) << "two for each chicken";

    const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE("loop " + std::to_string(k));
      EXPECT_FLOAT_EQ(paths[k]->scrollSpeed, 0.05f) << "a lap in 20 s";
      const float x = k == 0 ? 360.0f : 280.0f, y = k == 0 ? 270.0f : 210.0f;
      const auto points = wavetest::pointsOf(paths[k]->path);
      ASSERT_EQ(points.size(), 5u) << "four points and the closing one";
      const float want[5][4] = {{x, 0, 0, 150}, {0, y, -150, 0}, {-x, 0, 0, -150}, {0, -y, 150, 0}, {x, 0, 0, 150}};
      for (size_t n = 0; n < 5; ++n) {
        wavetest::expectPoint(points[n].first, Vector3(want[n][0], want[n][1], 0), 1e-3f, "point");
        wavetest::expectPoint(points[n].second, Vector3(want[n][2], want[n][3], 0), 1e-3f, "handle");
      }
    }

    const std::vector<Enemy*> enemies = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(enemies.size(), size_t(32 + c.balls + 16));
    auto expectFlightIn = [&](Enemy* e, NetBezierPath* path, float at, const std::string& what) {
      MoverSequence* s = e->getMoverSequence();
      auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
      auto* place = dynamic_cast<MoverNetPathPoint*>(s->getCurrent());
      ASSERT_NE(start, nullptr) << what;
      ASSERT_NE(place, nullptr) << what;
      const float a = TWO_PI * at;
      wavetest::expectPoint(start->position, Vector3(600.0f * std::cos(a), 450.0f * std::sin(a), 0.0f), 1e-2f, what);
      EXPECT_FLOAT_EQ(start->rotation, 1.5707964f) << what;
      EXPECT_EQ(start->parent.get(), nullptr) << what;
      EXPECT_EQ(place->getNetPath(), path) << what;
      EXPECT_FLOAT_EQ(place->t, at) << what;
      EXPECT_EQ(place->blendStyle, 1) << what;
      EXPECT_FLOAT_EQ(place->blendRate, 0.25f) << what;
    };
    std::vector<Viruvor*> chickens;
    for (int i = 0; i < 32; ++i) {
      SCOPED_TRACE("chicken " + std::to_string(i));
      auto* chicken = dynamic_cast<Viruvor*>(enemies[size_t(i)]);
      ASSERT_NE(chicken, nullptr);
      EXPECT_EQ(chicken->getRuntimeClass(), Viruvor::staticRuntimeClass());
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, WaveSurroundFootball::skinIndexOf(i, c.variant));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(chicken->getMoverSequence()->facingMode, 1);
      EXPECT_TRUE(chicken->bPrimary);
      expectFlightIn(chicken, paths[0], float(i) / 32.0f, "chicken");
      chickens.push_back(chicken);
    }
    for (int b = 0; b < c.balls; ++b) {
      SCOPED_TRACE("ball " + std::to_string(b));
      auto* ball = dynamic_cast<Football*>(enemies[size_t(32 + b)]);
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->state, Football::STATE_TAKEN);
      EXPECT_DOUBLE_EQ(ball->firstHoldTime, 2.0);
      EXPECT_NEAR(ball->holdTime, 0.1, 1e-4);
      EXPECT_DOUBLE_EQ(ball->passTime, 3.0);
      wavetest::expectPoint(ball->holdOffset, Vector3(0.0f, -30.0f, 0.0f), 0.0f, "offset");
      EXPECT_FALSE(ball->bCountsInStatistics);
      std::vector<OxaBase*> want;
      for (int k : order(b == 0 ? 0 : 8)) want.push_back(chickens[size_t(k)]);
      EXPECT_EQ(holdersOf(ball), want);
      auto* seat = dynamic_cast<MoverFixed*>(ball->getMoverSequence()->getPrevious());
      ASSERT_NE(seat, nullptr);
      EXPECT_EQ(seat->parent.get(), want[0]) << "on its first holder";
    }
    for (int j = 0; j < 16; ++j) {
      SCOPED_TRACE("barrier " + std::to_string(j));
      auto* barrier = dynamic_cast<Barrier*>(enemies[size_t(32 + c.balls + j)]);
      ASSERT_NE(barrier, nullptr);
      EXPECT_EQ(barrier->getRuntimeClass(), j % 2 == 0 ? c.even : BarrierD::staticRuntimeClass());
      EXPECT_FLOAT_EQ(barrier->arcAngle, -0.3926991f);
      EXPECT_FLOAT_EQ(barrier->angleOffset, 1.5707964f);
      EXPECT_FALSE(barrier->bPrimary) << "optional";
      expectFlightIn(barrier, paths[1], float(j) / 16.0f, "barrier");
    }
    f.h.frames(2);
    EXPECT_EQ(f.gc->primaryEnemies, 32 + c.balls);
    EXPECT_EQ(f.gc->secondaryEnemies, 16);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Wave 55 left alone, timed from its script: chicken 0 keeps the ball 2 s, then it flies to chicken 16 in 3 s, is
// held 0.1 s and flies on to chicken 1 at 5.1 s, to chicken 17 at 8.2 s; it sits 30 units from
// its holder. Once the chickens stand on the ring, they turn round it once in 20 s.
TEST(WaveSurroundFootballScript, TheBallIsKickedAcrossTheRingEveryThreePointOneSeconds) {
  WaveField f(2);
  ASSERT_TRUE(f.play(55));
  wavetest::holdFire(f.gc->enemyLayer);
  const std::vector<Enemy*> enemies = childrenOf<Enemy>(f.gc->enemyLayer);
  auto* ball = dynamic_cast<Football*>(enemies.at(32));
  ASSERT_NE(ball, nullptr);
  const struct {
    double until;
    int holder;
  } steps[] = {{1.95, 0}, {2.05, 16}, {5.05, 16}, {5.15, 1}, {8.15, 1}, {8.25, 17}};
  // The clock from the script on: the ball has sat on chicken 0 since then.
  ASSERT_EQ(ball->state, Football::STATE_TAKEN);
  double now = ball->timeInState;
  ASSERT_LT(now, 1.9);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.until);
    f.h.run(s.until - now);
    now = s.until;
    wavetest::holdFire(f.gc->enemyLayer);
    for (GameController* copy : f.controllers()) {
      auto* mine = dynamic_cast<Football*>(childrenOf<Enemy>(copy->enemyLayer).at(32));
      ASSERT_NE(mine, nullptr);
      const std::vector<Enemy*> ring = childrenOf<Enemy>(copy->enemyLayer);
      const auto at = std::find(ring.begin(), ring.end(), mine->firstHolder());
      EXPECT_EQ(at - ring.begin(), s.holder);
    }
  }
  // Landed on chicken 1 after its 3 s flight, and the ring turning.
  auto* chicken = static_cast<Enemy*>(ball->firstHolder());
  f.h.run(3.0);
  EXPECT_NEAR((ball->position - chicken->position).length(), 30.0f, 1.5f);
  const Vector3 p0 = chicken->position;
  f.h.run(1.0);
  const float turned = std::remainder(std::atan2(chicken->position.y, chicken->position.x) - std::atan2(p0.y, p0.x), TWO_PI);
  EXPECT_GT(turned, 0.15f) << "counter-clockwise";
  EXPECT_LT(turned, 0.5f) << "about a twentieth of a turn a second";
  wavetest::clearShots(f);
  f.h.frames(2);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Every chicken and barrier killed: the ball goes with its holders, the wave is won and the
// clean sweep is paid, for the ball never counted (waves 55 and 111).
TEST(WaveSurroundFootballScript, ACleanSweepIsPaid) {
  for (int32_t wave : {55, 111}) {
    SCOPED_TRACE(wave);
    WaveField f(2);
    ASSERT_TRUE(f.play(wave));
    f.h.run(1.0);
    const int32_t scoreBefore = f.players().at(0)->score;
    EXPECT_GT(wavetest::killUntilWon(f, 20.0), 0);
    EXPECT_NE(f.gc->state, GameController::PLAYING) << "won";
    EXPECT_EQ(f.gc->wave, wave + 1);
    EXPECT_GT(f.players().at(0)->score, scoreBefore) << "the clean sweep's bonus (the kills by nobody give none)";
    EXPECT_TRUE(childrenOf<Football>(f.gc->enemyLayer).empty());
    wavetest::clearShots(f);
    f.h.frames(2);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The wave's own messages: registered under their fixed ids, each runs on every peer, no
// client may send it and it carries only its target.
TEST(WaveSurroundFootballMessages, OwnMessagesAreRegisteredUnderTheirIds) {
  wavetest::expectOwnLifecycleMessages({{"WaveSurroundFootballStartWaveRPC", 0x78e4e8eeu},
                                        {"WaveSurroundFootballCreateWaveRPC", 0xc87eeb74u}});
  wavetest::expectWaveClasses({{"WaveSurroundFootball", 0xd1ea3f68u}});
}

namespace {

class FootballRingHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    ring = new wavetest::FootballRingProbe();
    server.registerObject(ring);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override { return ring->starts + ring->scripts + onClient(ring)->starts + onClient(ring)->scripts; }
  wavetest::FootballRingProbe* ring = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A start or a script that a client sends, or that names an object of another class or none,
// is dropped with one warning and runs nothing; the honest ones from the server run on the
// client.
TEST_F(FootballRingHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveSurroundFootballStartWaveRPC", thing, false},
      {"WaveSurroundFootballStartWaveRPC", nullptr, false},
      {"WaveSurroundFootballStartWaveRPC", ring, true},
      {"WaveSurroundFootballCreateWaveRPC", thing, false},
      {"WaveSurroundFootballCreateWaveRPC", nullptr, false},
      {"WaveSurroundFootballCreateWaveRPC", ring, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveSurroundFootballStartWaveRPC", ring, {});
  deliver("WaveSurroundFootballCreateWaveRPC", ring, {});
  EXPECT_EQ(onClient(ring)->starts, 1);
  EXPECT_EQ(onClient(ring)->scripts, 1);
  EXPECT_EQ(calls(), 2) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
