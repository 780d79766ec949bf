// Wave 86 on a server and two clients: the ring table, the entry rectangle grown by 128 times
// the zoom and the entry points mirrored into its upper half; the ball alone in the enemy
// layer with its four ring queues, their batches standing on it and turning, 107 enemies with
// their kinds, facings, entries and places; the ball's figure eight and the rings circling
// it, each at its own speed; a ring's next batch let in only once the one before is gone; the
// wave won once all are shot (and the saucers' pilots); an unknown enemy type fatal; and
// forged script calls refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/waves/classic/WaveRollingBall.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr int32_t WAVE = 86;
constexpr float PI = std::numbers::pi_v<float>;

// The running wave: the ball, and per ring its queue of batches and each batch's enemies.
struct Ring {
  EnemyGroupCappedQueue* queue = nullptr;
  std::vector<EnemyGroupTimedQueue*> batches;
  std::vector<std::vector<Enemy*>> enemies;
};
struct Ball {
  EnemyGroup* ball = nullptr;
  std::vector<Ring> rings;
};

Ball ballOf(GameController* gc) {
  Ball out;
  out.ball = dynamic_cast<EnemyGroup*>(gc->enemyLayer->getFirstChild());
  if (!out.ball) return out;
  for (auto* q : childrenOf<EnemyGroupCappedQueue>(out.ball)) {
    Ring r;
    r.queue = q;
    for (Enemy* b : membersOf(q)) {
      auto* batch = dynamic_cast<EnemyGroupTimedQueue*>(b);
      r.batches.push_back(batch);
      r.enemies.push_back(batch ? membersOf(batch) : std::vector<Enemy*>());
    }
    out.rings.push_back(r);
  }
  return out;
}

}  // namespace

// The rings' table; the entry rectangle at both zooms; entry points by direction: on the edge
// the ray leaves, and below the centre line mirrored to the same x above it.
TEST(WaveRollingBallLayout, RingsAndEntryPoints) {
  const struct {
    int batches, perBatch;
    float radius, spin;
  } rings[4] = {{1, 3, 80.0f, 0.25f}, {1, 8, 180.0f, 0.5f}, {2, 12, 250.0f, 1.0f}, {3, 24, 300.0f, 1.5f}};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(WaveRollingBall::RING[r].batches, rings[r].batches);
    EXPECT_EQ(WaveRollingBall::RING[r].perBatch, rings[r].perBatch);
    EXPECT_EQ(WaveRollingBall::RING[r].radius, rings[r].radius);
    EXPECT_EQ(WaveRollingBall::RING[r].spin, rings[r].spin);
  }
  const EdgeRect one = WaveRollingBall::entryRectOf({-400.0f, 300.0f, 400.0f, -300.0f}, 1.0f);
  EXPECT_EQ(one.left, -528.0f);
  EXPECT_EQ(one.top, 428.0f);
  EXPECT_EQ(one.right, 528.0f);
  EXPECT_EQ(one.bottom, -428.0f);
  const EdgeRect wide = WaveRollingBall::entryRectOf({-600.0f, 450.0f, 600.0f, -450.0f}, 1.5f);
  EXPECT_EQ(wide.left, -792.0f);
  EXPECT_EQ(wide.top, 642.0f);

  const float tan30 = std::tan(PI / 6.0f), tan15 = std::tan(PI / 12.0f);
  const struct {
    const char* what;
    int e, n;
    EdgeRect rect;
    float x, y;
  } cases[] = {{"right", 0, 8, one, 528.0f, 0.0f},
               {"up, top edge", 2, 8, one, 0.0f, 428.0f},
               {"ring 0's second, top edge", 1, 3, one, -428.0f * tan30, 428.0f},
               {"ring 0's third, bottom edge mirrored", 2, 3, one, -428.0f * tan30, 428.0f},
               {"left", 4, 8, one, -528.0f, 0.0f},
               {"down-left corner's diagonal, bottom edge mirrored", 5, 8, one, -428.0f, 428.0f},
               {"left edge below the centre, mirrored", 7, 12, one, -528.0f, 528.0f * tan30},
               {"straight down, mirrored", 9, 12, one, 0.0f, 428.0f},
               {"left edge a little below, mirrored", 13, 24, one, -528.0f, 528.0f * tan15},
               {"right edge below, mirrored", 23, 24, one, 528.0f, 528.0f * tan15},
               {"right at zoom 1.5", 0, 24, wide, 792.0f, 0.0f},
               {"straight down at zoom 1.5, mirrored", 18, 24, wide, 0.0f, 642.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float theta = WaveRollingBall::angleOf(c.e, c.n);
    EXPECT_FLOAT_EQ(theta, 2.0f * PI * float(c.e) / float(c.n));
    const Vector3 p = WaveRollingBall::entryPoint(c.rect, theta);
    EXPECT_NEAR(p.x, c.x, 0.01f);
    EXPECT_NEAR(p.y, c.y, 0.01f);
    EXPECT_GE(p.y, 0.0f) << "never from below the centre line";
  }
}

// From the table on every peer, as the script left them: the title alone, no clean sweep, zoom 1; the ball alone in the
// enemy layer, counting for nothing, unturned, its closed path through (100, 225) and
// (-100, 225) with downward handles, a quarter a second; its four ring queues of one batch at a
// time; each batch a timed queue from r seconds on, 0.25 s apart, placed on the spot and
// turning on the ball at the ring's spin; 3 astronauts, 8 zappers, 2 x 12 chickens (stripes,
// frame 24, eyes around) and 3 x 24 chicks with their facings; each enemy's entry from its
// point toward the centre, arriving from below, cut at 2 s, and its place on its batch at the
// ring's radius, turned to its direction. The astronauts draw one each, the chickens two, the
// chicks one.
TEST(WaveRollingBallScript, ABallWithFourRingsOfOneHundredAndSevenEnemies) {
  WaveField f(2);
  NetRandom before;
  ASSERT_TRUE(wavetest::playToItsScript(f, WAVE, &before));
  EXPECT_EQ(wavetest::drawsBetween(before, f.h.server->random), 3 + 24 * 2 + 72);
  f.h.frames(1);
  for (WaveRollingBall* w : wavetest::wavesOnEveryPeer<WaveRollingBall>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->titleText, tid::WAVEROLLINGBALL);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the ball alone";
  const Ball b = ballOf(f.gc);
  ASSERT_NE(b.ball, nullptr);
  EXPECT_EQ(b.ball->getRuntimeClass(), EnemyGroup::staticRuntimeClass());
  EXPECT_FALSE(b.ball->bPrimary);
  MoverSequence* ballSequence = b.ball->getMoverSequence();
  EXPECT_EQ(ballSequence->facingMode, 0);
  EXPECT_EQ(ballSequence->loopMode, 1);
  auto* eight = dynamic_cast<MoverPath*>(ballSequence->getCurrent());
  ASSERT_NE(eight, nullptr);
  EXPECT_FLOAT_EQ(eight->value, 0.25f);
  EXPECT_TRUE(eight->bValueIsRate);
  const auto loop = wavetest::pointsOf(eight->path);
  ASSERT_EQ(loop.size(), 3u) << "closed";
  wavetest::expectPoint(loop[0].first, {100.0f, 225.0f, 0.0f}, 1e-4f, "right end");
  wavetest::expectPoint(loop[0].second, {0.0f, -100.0f, 0.0f}, 1e-4f, "down out of it");
  wavetest::expectPoint(loop[1].first, {-100.0f, 225.0f, 0.0f}, 1e-4f, "left end");
  wavetest::expectPoint(loop[1].second, {0.0f, -100.0f, 0.0f}, 1e-4f, "down through it");

  ASSERT_EQ(b.rings.size(), 4u);
  const EdgeRect entryRect = WaveRollingBall::entryRectOf(f.gc->getPlayfieldBounds(), 1.0f);
  const struct {
    RuntimeClass* cls;
    int32_t facing;
    int32_t hitPoints;  // 0: by its own class
  } kinds[4] = {{Astronaut::staticRuntimeClass(), 3, 0},
                {UfoZapper::staticRuntimeClass(), 2, 0},
                {Viruvor::staticRuntimeClass(), 1, 900},
                {Chick::staticRuntimeClass(), 1, 450}};
  int enemies = 0;
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE("ring " + std::to_string(r));
    const Ring& ring = b.rings[size_t(r)];
    const WaveRollingBall::Ring& want = WaveRollingBall::RING[r];
    EXPECT_EQ(ring.queue->maxActive, 1);
    EXPECT_FALSE(ring.queue->bPrimary);
    ASSERT_EQ(int(ring.batches.size()), want.batches);
    for (size_t t = 0; t < ring.batches.size(); ++t) {
      SCOPED_TRACE("batch " + std::to_string(t));
      EnemyGroupTimedQueue* batch = ring.batches[t];
      ASSERT_NE(batch, nullptr);
      if (t > 0) {
        EXPECT_EQ(batch->getParent(), ring.queue->getWaiting()) << "the first batch alone let in";
      }
      EXPECT_DOUBLE_EQ(batch->releaseIntervalMin, 0.25);
      EXPECT_DOUBLE_EQ(batch->releaseIntervalMax, 0.25);
      MoverSequence* frame = batch->getMoverSequence();
      auto* spot = dynamic_cast<MoverFixed*>(frame->getPrevious());
      ASSERT_NE(spot, nullptr);
      EXPECT_EQ(spot->position.x, 0.0f);
      EXPECT_EQ(spot->position.y, 0.0f);
      EXPECT_EQ(spot->parent.get(), nullptr);
      const std::vector<Mover*> turning = childrenOf<Mover>(frame);
      ASSERT_EQ(turning.size(), 1u);
      auto* spin = dynamic_cast<MoverSpin*>(turning[0]);
      ASSERT_NE(spin, nullptr);
      EXPECT_FLOAT_EQ(spin->spinSpeed, want.spin);
      EXPECT_EQ(spin->parent.get(), b.ball);
      const std::vector<Enemy*>& members = ring.enemies[t];
      ASSERT_EQ(int(members.size()), want.perBatch);
      for (int e = 0; e < want.perBatch; ++e) {
        SCOPED_TRACE("enemy " + std::to_string(e));
        Enemy* enemy = members[size_t(e)];
        ++enemies;
        ASSERT_EQ(enemy->getRuntimeClass(), kinds[r].cls);
        // Out, or waiting outside play; a batch still held back holds them intangible.
        EXPECT_TRUE(enemy->getParent() == batch || enemy->getParent() == batch->getWaiting());
        if (t > 0) {
          EXPECT_TRUE(enemy->bIntangible);
        }
        EXPECT_TRUE(enemy->bPrimary);
        if (kinds[r].hitPoints) {
          EXPECT_EQ(enemy->hitPoints, kinds[r].hitPoints);
        }
        if (auto* chicken = dynamic_cast<Viruvor*>(enemy)) {
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, 24);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_AROUND);
        }
        MoverSequence* s = enemy->getMoverSequence();
        EXPECT_EQ(s->facingMode, kinds[r].facing);
        const float theta = WaveRollingBall::angleOf(e, want.perBatch);
        const std::vector<Mover*> movers = childrenOf<Mover>(s);
        ASSERT_EQ(movers.size(), 2u);
        auto* entry = dynamic_cast<MoverPath*>(movers[0]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->parent.get(), nullptr);
        EXPECT_FLOAT_EQ(entry->value, 0.25f);
        EXPECT_EQ(entry->lifetime, 2.0);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        wavetest::expectPoint(points[0].first, WaveRollingBall::entryPoint(entryRect, theta), 1e-3f, "start");
        EXPECT_GE(points[0].first.y, 0.0f);
        wavetest::expectPoint(points[0].second, {0.0f, 0.0f, 0.0f}, 0.0f, "no handle");
        wavetest::expectPoint(points[1].first, {0.0f, 0.0f, 0.0f}, 0.0f, "the centre");
        wavetest::expectPoint(points[1].second, {0.0f, 100.0f, 0.0f}, 0.0f, "from below");
        auto* place = dynamic_cast<MoverFixed*>(movers[1]);
        ASSERT_NE(place, nullptr);
        EXPECT_FLOAT_EQ(place->position.x, want.radius * std::cos(theta));
        EXPECT_FLOAT_EQ(place->position.y, want.radius * std::sin(theta));
        EXPECT_FLOAT_EQ(place->rotation, theta);
        EXPECT_EQ(place->blendStyle, 6);
        EXPECT_FLOAT_EQ(place->blendRate, 0.5f);
        EXPECT_EQ(place->parent.get(), batch);
      }
    }
  }
  EXPECT_EQ(enemies, 3 + 8 + 24 + 72);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone: the ball runs its figure eight, 200 wide and about 58 high round (0, 225),
// crossing there, a lap in 4 s and unturned; every ring's first batch is out one by one from
// its ring's delay on, and once settled each enemy keeps the ring's radius from the ball, at
// its direction plus the angle its batch has turned, which grows at the ring's spin.
TEST(WaveRollingBallScript, TheRingsCircleTheBallOnItsFigureEight) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, WAVE, nullptr));
  const double script = f.gc->time;
  const Ball b = ballOf(f.gc);
  ASSERT_EQ(b.rings.size(), 4u);
  std::vector<std::vector<double>> released(4);
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f, nearCrossing = 1e9f;
  std::vector<Vector3> path;
  while (f.gc->time - script < 14.0) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    const Vector3 at = b.ball->getMoverSequence()->position;
    EXPECT_EQ(b.ball->getMoverSequence()->rotation, 0.0f);
    left = std::min(left, at.x), right = std::max(right, at.x);
    low = std::min(low, at.y), high = std::max(high, at.y);
    nearCrossing = std::min(nearCrossing, std::hypot(at.x, at.y - 225.0f));
    path.push_back(at);
    for (int r = 0; r < 4; ++r) {
      const std::vector<Enemy*>& first = b.rings[size_t(r)].enemies[0];
      EnemyGroupTimedQueue* batch = b.rings[size_t(r)].batches[0];
      const size_t out =
          size_t(std::count_if(first.begin(), first.end(), [&](Enemy* e) { return e->getParent() == batch; }));
      while (released[size_t(r)].size() < out) released[size_t(r)].push_back(f.gc->time - script);
    }
  }
  EXPECT_NEAR(left, -100.0f, 0.5f);
  EXPECT_NEAR(right, 100.0f, 0.5f);
  EXPECT_NEAR(high - 225.0f, 225.0f - low, 1.0f) << "as far above as below";
  EXPECT_NEAR(high - low, 57.7f, 2.0f);
  EXPECT_LT(nearCrossing, 2.0f) << "through the crossing";
  // Back at the right end every 4 s, leaving it downward.
  std::vector<size_t> rightEnds;
  for (size_t n = 1; n + 1 < path.size(); ++n)
    if (path[n].x > 95.0f && path[n].x >= path[n - 1].x && path[n].x > path[n + 1].x) rightEnds.push_back(n);
  ASSERT_GE(rightEnds.size(), 3u);
  for (size_t k = 1; k < rightEnds.size(); ++k) {
    EXPECT_NEAR(double(rightEnds[k] - rightEnds[k - 1]) * f.h.frameTime, 4.0, 2.0 * f.h.frameTime + 1e-6) << k;
    EXPECT_LT(path[rightEnds[k] + 1].y, path[rightEnds[k]].y) << "down out of the right end";
  }

  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE("ring " + std::to_string(r));
    const WaveRollingBall::Ring& want = WaveRollingBall::RING[r];
    ASSERT_EQ(int(released[size_t(r)].size()), want.perBatch) << "the first batch all out";
    for (int e = 1; e < want.perBatch; ++e)
      EXPECT_NEAR(released[size_t(r)][size_t(e)] - released[size_t(r)][size_t(e - 1)], 0.25, f.h.frameTime + 1e-6);
    EXPECT_NEAR(released[size_t(r)][0], double(r), 3.0 * f.h.frameTime) << "r seconds after the script";
  }
  // Every one of the first batches settled on its ring (the last chick was out at 8.75 s).
  std::vector<float> turned(4);
  for (int r = 0; r < 4; ++r) {
    const WaveRollingBall::Ring& want = WaveRollingBall::RING[r];
    EnemyGroupTimedQueue* batch = b.rings[size_t(r)].batches[0];
    turned[size_t(r)] = batch->getMoverSequence()->rotation;
    const Vector3 ball = b.ball->getMoverSequence()->position;
    for (int e = 0; e < want.perBatch; ++e) {
      SCOPED_TRACE("ring " + std::to_string(r) + " enemy " + std::to_string(e));
      const Vector3 at = b.rings[size_t(r)].enemies[0][size_t(e)]->getMoverSequence()->position;
      EXPECT_NEAR(std::hypot(at.x - ball.x, at.y - ball.y), want.radius, 0.05f);
      const float a = std::atan2(at.y - ball.y, at.x - ball.x);
      EXPECT_NEAR(std::remainder(a - WaveRollingBall::angleOf(e, want.perBatch) - turned[size_t(r)], 2.0f * PI), 0.0f,
                  1e-3f);
    }
  }
  f.h.run(1.0);
  for (int r = 0; r < 4; ++r) {
    const float now = b.rings[size_t(r)].batches[0]->getMoverSequence()->rotation;
    EXPECT_NEAR(std::remainder(now - turned[size_t(r)], 2.0f * PI), WaveRollingBall::RING[r].spin, 0.02f)
        << "ring " << r;
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The chickens' second batch waits while one chicken of the first lives and comes once the
// last is shot, its first chicken 2 s later; likewise the chicks' three batches, one after
// the other. Everything shot, the saucers' pilots too, the wave is won.
TEST(WaveRollingBallScript, ARingsNextBatchComesOnlyOnceTheOneBeforeIsGone) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, WAVE));
  const Ball b = ballOf(f.gc);
  ASSERT_EQ(b.rings.size(), 4u);
  f.h.run(10.0);
  for (int r : {2, 3}) {
    SCOPED_TRACE("ring " + std::to_string(r));
    const Ring& ring = b.rings[size_t(r)];
    for (size_t t = 0; t + 1 < ring.batches.size(); ++t) {
      SCOPED_TRACE("batch " + std::to_string(t));
      const std::vector<Enemy*>& batch = ring.enemies[t];
      f.h.asServer([&] {
        for (size_t e = 1; e < batch.size(); ++e) Enemy::die(batch[e], nullptr);
      });
      f.h.run(3.0);
      EXPECT_EQ(ring.batches[t + 1]->getParent(), ring.queue->getWaiting()) << "one of the batch lives";
      for (Enemy* e : ring.enemies[t + 1]) EXPECT_TRUE(e->bIntangible);
      f.h.asServer([&] { Enemy::die(batch[0], nullptr); });
      double letIn = -1.0, firstOut = -1.0;
      for (int n = 0; n < int(4.0 / f.h.frameTime) && firstOut < 0.0; ++n) {
        wavetest::holdFire(f.gc->enemyLayer);
        f.h.frame();
        if (letIn < 0.0 && ring.batches[t + 1]->getParent() == ring.queue) letIn = f.gc->time;
        if (firstOut < 0.0 && ring.enemies[t + 1][0]->getParent() == ring.batches[t + 1]) firstOut = f.gc->time;
      }
      ASSERT_GE(letIn, 0.0) << "the next batch let in";
      ASSERT_GE(firstOut, 0.0);
      EXPECT_NEAR(firstOut - letIn, double(r), 2.0 * f.h.frameTime + 1e-6);
      if (t + 2 < ring.batches.size()) {
        EXPECT_EQ(ring.batches[t + 2]->getParent(), ring.queue->getWaiting()) << "the one after still waits";
      }
      f.h.run(8.0);
    }
  }
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  wavetest::killUntilWon(f, 60.0);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  // Each saucer's pilot bails out of its wreck and is shot too; the wrecks count as made.
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 107 + 8);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 107 + 8 + 8);
}

// An enemy type outside the table is the program's fault.
TEST(WaveRollingBallDeathTest, AnUnknownEnemyTypeIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRollingBall w;
  for (int32_t type : {4, -1})
    EXPECT_DEATH(w.helper_createEnemy(type), "Unhandled enemy type\\.(.|\n)*WaveRollingBall::helper_createEnemy")
        << type;
}

namespace wavetest {

// The wave class as it is, counting the scripts it is asked to run in place of running them.
class RollingBallProbe : public WaveRollingBall {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }

 public:
  int scripts = 0;
};

RuntimeClass oxaClass_RollingBallProbe(RuntimeClass::hiddenName(0x7e57c186u), 0x7e57c186u,
                                       makeRegisteredObject<RollingBallProbe>, WaveRollingBall::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(RollingBallProbe)

}  // namespace wavetest

namespace {

using RollingBallHostileTest = wavetest::ProbeHostileCallTest<wavetest::RollingBallProbe>;

}  // namespace

TEST(WaveRollingBallMessages, TheScriptMessageIsRegisteredAndTheStartIsTheBases) {
  wavetest::expectOwnLifecycleMessages({"WaveRollingBallCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveRollingBall"});
  wavetest::expectWaveClasses({"WaveRollingBall"});
}

// A script a client sends, or one to no target or to an object of another class, is dropped
// with one warning; the honest one from the server runs on the client.
TEST_F(RollingBallHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveRollingBallCreateWaveRPC"});
}
