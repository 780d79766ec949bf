// Wave 102, "Dazzling Coordination", on a server and two clients: the start's zoom of 1.5; 41
// square loops in fixed units, five by five turning counter-clockwise and four by four, half a
// cell off, turning clockwise; two riders a loop on opposite sides (chicks, the two astronauts
// in the centre loop, chickens of frames 11 and 35 on the second grid), 82 in all, made loop by
// loop with their construction draws alone; each swoops in from above the top edge over five
// seconds and then turns with its loop, a turn every ten seconds; an emptied loop turns on
// and nobody fills it; the wave won once all are shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveOverlappingSquares.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {
constexpr int32_t WAVE = 102;
constexpr int LOOPS = 25 + 16;
constexpr int RIDERS = 82;

// The loop a rider rides, and its centre: riders 0 to 49 on the first grid's loops in order,
// 50 to 81 on the second's.
int loopOf(int rider) { return rider / 2; }
Vector3 centreOfLoop(int loop) {
  return loop < 25 ? WaveOverlappingSquares::firstCentre(loop / 5, loop % 5)
                   : WaveOverlappingSquares::secondCentre((loop - 25) / 4, (loop - 25) % 4);
}
}  // namespace

// Loops by their grid and place: the centre (the second grid's middle thirds rounded before
// they are spread), where its riders come in from and where on the loop they sit.
TEST(WaveOverlappingSquaresLayout, CentresEntriesAndSlotsOfBothGrids) {
  const struct {
    bool bFirst;
    int a, b;
    float x, y, entryX;
    bool bAstronauts;
  } cases[] = {{true, 0, 0, -250.0f, 350.0f, -500.0f, false},   {true, 1, 3, -125.0f, -25.0f, -250.0f, false},
               {true, 2, 2, 0.0f, 100.0f, 0.0f, true},          {true, 2, 1, 0.0f, 225.0f, 0.0f, false},
               {true, 4, 4, 250.0f, -150.0f, 500.0f, false},    {false, 0, 0, -188.0f, 288.0f, -564.0f, false},
               {false, 1, 2, -62.666664f, 37.333328f, -188.0f, false},
               {false, 2, 1, 62.666672f, 162.66666f, 188.00002f, false},
               {false, 3, 3, 188.0f, -88.0f, 564.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bFirst ? "first" : "second") + " grid " + std::to_string(c.a) + "," + std::to_string(c.b));
    const Vector3 centre = c.bFirst ? WaveOverlappingSquares::firstCentre(c.a, c.b)
                                    : WaveOverlappingSquares::secondCentre(c.a, c.b);
    EXPECT_FLOAT_EQ(centre.x, c.x);
    EXPECT_FLOAT_EQ(centre.y, c.y);
    EXPECT_FLOAT_EQ(c.bFirst ? WaveOverlappingSquares::firstEntryX(centre) : WaveOverlappingSquares::secondEntryX(centre),
                    c.entryX);
    if (c.bFirst) {
      EXPECT_EQ(WaveOverlappingSquares::isAstronautLoop(c.a, c.b), c.bAstronauts);
    }
  }
  // Opposite corners on the first grid, opposite middles of sides on the second.
  const struct {
    int rider;
    float first, second;
    int32_t frame;
  } slots[] = {{0, 0.0f, 0.125f, 11}, {1, 0.5f, 0.625f, 35}};
  for (const auto& s : slots) {
    EXPECT_FLOAT_EQ(WaveOverlappingSquares::firstSlot(s.rider), s.first);
    EXPECT_FLOAT_EQ(WaveOverlappingSquares::secondSlot(s.rider), s.second);
    EXPECT_EQ(WaveOverlappingSquares::chickenFrame(s.rider), s.frame);
  }
  // Each second-grid square covers one corner of the first-grid squares round it: the one at
  // (-188, 288) overlaps the one at (-250, 350) in x -238 to -200, y 300 to 338.
  const Vector3 a = WaveOverlappingSquares::firstCentre(0, 0), b = WaveOverlappingSquares::secondCentre(0, 0);
  EXPECT_FLOAT_EQ(std::fmin(a.x, b.x) + 50.0f, -200.0f);
  EXPECT_FLOAT_EQ(std::fmax(a.x, b.x) - 50.0f, -238.0f);
  EXPECT_FLOAT_EQ(std::fmin(a.y, b.y) + 50.0f, 338.0f);
  EXPECT_FLOAT_EQ(std::fmax(a.y, b.y) - 50.0f, 300.0f);
}

// The script on every peer at zoom 1.5: the loops in the path layer in order, each a closed
// square of straight sides through its four corners, the first 25 scrolling forward (counter-
// clockwise), the last 16 backward; the riders in the enemy layer loop by loop, each starting
// above the top edge and blending onto its slot of its loop for five seconds; the draws the
// constructions' alone (one a chick and an astronaut, two a chicken).
TEST(WaveOverlappingSquaresScript, EightyTwoRidersOnFortyOneLoopsAtZoomOneAndAHalf) {
  WaveField f(2);
  ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, WAVE, 0.0f, 48 + 2 + 32 * 2));
  for (WaveOverlappingSquares* w : wavetest::wavesOnEveryPeer<WaveOverlappingSquares>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->titleText, tid::WAVEOVERLAPPINGSQUARES);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.5f);
  }
  for (GameController* gc : f.controllers()) {
    EXPECT_FLOAT_EQ(gc->zoom, 1.5f);
    EXPECT_FLOAT_EQ(gc->getPlayfieldBounds().top, 450.0f);
  }

  const std::vector<NetBezierPath*> loops = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(loops.size(), size_t(LOOPS));
  for (int n = 0; n < LOOPS; ++n) {
    SCOPED_TRACE("loop " + std::to_string(n));
    NetBezierPath* loop = loops[size_t(n)];
    const Vector3 c = centreOfLoop(n);
    EXPECT_EQ(loop->style, 2) << "straight sides";
    EXPECT_TRUE(loop->bLooping);
    EXPECT_NEAR(loop->scrollSpeed, n < 25 ? 0.1f : -0.1f, 1e-4f) << "a turn every ten seconds";
    const auto points = wavetest::pointsOf(loop->path);
    ASSERT_EQ(points.size(), 5u) << "four corners and the way back to the first";
    const Vector3 corners[4] = {{50, 50, 0}, {-50, 50, 0}, {-50, -50, 0}, {50, -50, 0}};
    const Vector3 handles[4] = {{-25, 25, 0}, {-25, -25, 0}, {25, -25, 0}, {25, 25, 0}};
    for (int k = 0; k < 5; ++k) {
      wavetest::expectPoint(points[size_t(k)].first, c + corners[k % 4], 1e-3f, "corner " + std::to_string(k));
      wavetest::expectPoint(points[size_t(k)].second, handles[k % 4], 1e-4f, "handle " + std::to_string(k));
    }
  }

  const std::vector<Enemy*> riders = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(riders.size(), size_t(RIDERS));
  int chicks = 0, astronauts = 0, chickens = 0;
  for (int r = 0; r < RIDERS; ++r) {
    SCOPED_TRACE("rider " + std::to_string(r));
    Enemy* e = riders[size_t(r)];
    const int n = loopOf(r), k = r % 2;
    const bool bFirstGrid = n < 25;
    if (n == 12) {
      ASSERT_EQ(e->getRuntimeClass(), Astronaut::staticRuntimeClass()) << "the centre loop";
      EXPECT_EQ(e->hitPoints, 4500);
      ++astronauts;
    } else if (bFirstGrid) {
      ASSERT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
      EXPECT_EQ(e->hitPoints, 550);
      ++chicks;
    } else {
      ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
      auto* chicken = static_cast<Viruvor*>(e);
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, 11 + 24 * k);
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(e->hitPoints, 1100);
      ++chickens;
    }
    EXPECT_TRUE(e->bPrimary);
    MoverSequence* s = e->getMoverSequence();
    EXPECT_EQ(s->facingMode, 1);
    EXPECT_EQ(s->loopMode, 0);
    auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
    ASSERT_NE(start, nullptr);
    const Vector3 c = centreOfLoop(n);
    EXPECT_NEAR(start->position.x, (bFirstGrid ? 2.0f : 3.0f) * c.x, 2e-3f);
    EXPECT_FLOAT_EQ(start->position.y, 517.5f) << "above the top edge";
    EXPECT_NEAR(start->rotation, 1.5707964f, 1e-3f);
    const std::vector<Mover*> movers = childrenOf<Mover>(s);
    ASSERT_EQ(movers.size(), 1u) << "the ride alone, for good";
    auto* ride = dynamic_cast<MoverNetPathPoint*>(movers[0]);
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride, s->getCurrent());
    EXPECT_EQ(ride->getNetPath(), loops[size_t(n)]);
    EXPECT_FLOAT_EQ(ride->t, bFirstGrid ? 0.5f * float(k) : 0.125f + 0.5f * float(k));
    EXPECT_EQ(ride->parent.get(), nullptr);
    EXPECT_EQ(ride->blendStyle, 3);
    EXPECT_FLOAT_EQ(ride->blendRate, 0.2f);
    EXPECT_LT(ride->lifetime, 0.0) << "no lifetime";
  }
  EXPECT_EQ(chicks, 48);
  EXPECT_EQ(astronauts, 2);
  EXPECT_EQ(chickens, 32);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, RIDERS);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), size_t(RIDERS));
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone: half-way through the swoop nobody is on its loop yet; five seconds after the
// script everyone is on its slot; a quarter of a turn later (2.5 s) every rider has turned a
// quarter round its loop's centre, counter-clockwise on the first grid and clockwise on the
// second, and ten seconds after it stands where it stood. Both riders of one loop shot, the
// loop turns on empty and nobody fills it; all shot, the wave is won, with every kill of the
// wave and nothing else in its counters and no clean-sweep bonus.
TEST(WaveOverlappingSquaresScript, RidersSwoopInThenTurnWithTheirLoopsTenSecondsATurn) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, WAVE, nullptr));
  const double script = f.gc->time;
  ASSERT_TRUE(f.runToState(GameController::PLAYING, 100));
  const std::vector<Enemy*> riders = childrenOf<Enemy>(f.gc->enemyLayer);
  const std::vector<NetBezierPath*> loops = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(riders.size(), size_t(RIDERS));
  ASSERT_EQ(loops.size(), size_t(LOOPS));
  auto runTo = [&](double since) {
    while (f.gc->time < script + since) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
    }
  };
  auto at = [&](int r) { return riders[size_t(r)]->getMoverSequence()->position; };
  auto slotOf = [&](int r) {
    Vector3 p;
    const float t = loopOf(r) < 25 ? WaveOverlappingSquares::firstSlot(r % 2) : WaveOverlappingSquares::secondSlot(r % 2);
    loops[size_t(loopOf(r))]->getPointAt(t, &p);
    return p;
  };

  runTo(2.5);
  for (int r = 0; r < RIDERS; ++r) EXPECT_GT((at(r) - slotOf(r)).length(), 20.0f) << "rider " << r << " still swooping";
  runTo(5.05);
  std::vector<Vector3> offsets;
  for (int r = 0; r < RIDERS; ++r) {
    wavetest::expectPoint(at(r), slotOf(r), 0.05f, "rider " + std::to_string(r) + " on its slot");
    offsets.push_back(at(r) - centreOfLoop(loopOf(r)));
    const float d = std::fmax(std::fabs(offsets.back().x), std::fabs(offsets.back().y));
    EXPECT_NEAR(d, 50.0f, 0.05f) << "rider " << r << " on its square";
  }
  runTo(7.55);
  for (int r = 0; r < RIDERS; ++r) {
    // A quarter turn: (x, y) to (-y, x) counter-clockwise, to (y, -x) clockwise.
    const Vector3 o = offsets[size_t(r)];
    const Vector3 want = loopOf(r) < 25 ? Vector3(-o.y, o.x, 0.0f) : Vector3(o.y, -o.x, 0.0f);
    wavetest::expectPoint(at(r) - centreOfLoop(loopOf(r)), want, 0.5f, "rider " + std::to_string(r) + " a quarter on");
  }
  runTo(15.05);
  for (int r = 0; r < RIDERS; ++r)
    wavetest::expectPoint(at(r) - centreOfLoop(loopOf(r)), offsets[size_t(r)], 0.5f,
                          "rider " + std::to_string(r) + " a turn on");
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // The two chicks of loop (0, 0) shot: their loop turns on, empty.
  f.h.asServer([&] {
    Enemy::die(riders[0], nullptr);
    Enemy::die(riders[1], nullptr);
  });
  const float before = loops[0]->scrollOffset;
  f.h.run(3.0);
  EXPECT_NE(loops[0]->scrollOffset, before) << "the empty loop turns on";
  EXPECT_EQ(childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer).size(), size_t(LOOPS));
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), size_t(RIDERS - 2)) << "nobody comes in";
  EXPECT_EQ(f.gc->state, GameController::PLAYING);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  EXPECT_EQ(wavetest::killUntilWon(f, 30.0), RIDERS - 2);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, RIDERS);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, RIDERS);
  f.h.frames(2);
  EXPECT_EQ(wavetest::totalScore(f), 0) << "killed by nobody, and no clean-sweep bonus on this wave";
}
