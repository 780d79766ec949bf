// Wave 41 on a server and two clients: one queue of 64 chickens, each placed just beyond the
// field on the sprinkler's curve and sent back across it, from two shared draws a chicken; the
// curve and the body frames; and, on peers of three frame rates, the view given a new target
// every half second of the server's ticks of the wave (the excess of a frame never carried
// over), the same target and rate on every peer, while the stream crosses and leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/core/GameMath.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/classic/WaveBulletSpray.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr int32_t WAVE = 41;
constexpr double PI = 3.14159265358979323846;

// Wave 41 into play with its own zoom (as a start behaviour would set it) on every peer and
// the controller's, before the script; the generator as it stood right before the script.
bool playZoomed(WaveField& f, float zoom, NetRandom* beforeScript) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, WAVE);
    OxaBase::netGotoState(f.gc, GameController::NEW_WAVE, 0.0);
  });
  f.h.frame();
  for (GameController* gc : f.controllers()) gc->getCurrentWave()->zoom = zoom;
  f.h.asServer([&] { GameController::setZoom(f.gc, zoom, 1.0f); });
  for (int i = 0; i < 500 && f.gc->state != GameController::WAVE_SCRIPT; ++i) {
    *beforeScript = f.h.server->random;
    f.h.frame();
  }
  return f.runToState(GameController::PLAYING, 100);
}

}  // namespace

// The curve: upright plus a swing of pi/8 growing by 3pi/8 a unit, two swings a unit, beyond 1
// still growing; as floats.
TEST(WaveBulletSprayCurve, SprinklerAngleSwingsWiderAndWider) {
  const struct {
    float f;
    double angle;
  } cases[] = {
      {0.0f, PI / 2 + PI / 8},             // the swing's first end, to the left
      {0.125f, PI / 2},                    // upright on the way over
      {0.25f, PI / 2 - 7 * PI / 32},       // the other end, wider
      {0.5f, PI / 2 + 5 * PI / 16},        // back, wider again
      {0.75f, PI / 2 - 13 * PI / 32},      //
      {1.0f, PI},                          // a quarter turn either side after 25.6 s
      {2.0f, PI / 2 + 7 * PI / 8},         // and 7pi/8 after 51.2 s
      {0.0625f, PI / 2 + (PI / 8 + 3 * PI / 128) * std::cos(PI / 4)},
  };
  for (const auto& c : cases) {
    const float a = WaveBulletSpray::sprinklerAngle(c.f);
    EXPECT_NEAR(a, c.angle, 2e-6) << c.f;
  }
}

// 48 - ceil(3i/4): from 48 down to 0, every frame 48 - 3k (k = 1 to 15) twice in a row.
TEST(WaveBulletSprayCurve, BodyFramesStepDownFromFortyEight) {
  const struct {
    int i;
    int32_t frame;
  } cases[] = {{0, 48}, {1, 47}, {2, 46}, {3, 45}, {4, 45}, {5, 44}, {7, 42}, {8, 42},
               {32, 24}, {59, 3}, {60, 3}, {61, 2}, {62, 1}, {63, 0}};
  for (const auto& c : cases) EXPECT_EQ(WaveBulletSpray::bodyFrameOf(c.i), c.frame) << c.i;
}

// Per zoom: the wave's own settings; the queue alone in the enemy layer, at once and then every
// 0.4 s; per chicken, in order: the entry angle A(i/64) plus a drawn offset in [-pi/16, pi/16),
// the start where the ray from the centre at that angle leaves the field widened by 50 times
// the zoom, and a flight at 100 units a second back across the middle, off by a second drawn
// offset, leaving once outside; its frame, eyes and 500 hit points. Each chicken's construction
// takes its two draws between the two: 128 of the script's own, 256 in all, and no other.
TEST(WaveBulletSprayScript, SixtyFourChickensAlongTheCurveFromTheSharedDraws) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    NetRandom replay;
    ASSERT_TRUE(playZoomed(f, zoom, &replay));
    const NetRandom before = replay;
    for (WaveBulletSpray* w : wavetest::wavesOnEveryPeer<WaveBulletSpray>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEBULLETSPRAY);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FALSE(w->bBoss);
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
      EXPECT_EQ(w->variant, 0);
    }
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), f.gc->enemyLayer->getLastChild()) << "the queue alone";
    // As the half floats the clients read.
    EXPECT_NEAR(queues[0]->releaseIntervalMin, 0.4, 1e-3);
    EXPECT_NEAR(queues[0]->releaseIntervalMax, 0.4, 1e-3);
    const std::vector<Enemy*> chickens = membersOf(queues[0]);
    ASSERT_EQ(chickens.size(), 64u);
    const float halfW = 400.0f * zoom + 50.0f * zoom, halfH = 300.0f * zoom + 50.0f * zoom;
    for (size_t i = 0; i < chickens.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(chickens[i]->getRuntimeClass(), Viruvor::staticRuntimeClass());
      auto* chicken = static_cast<Viruvor*>(chickens[i]);
      const double f64 = double(i) / 64.0;
      const float curve = float(PI / 2 + (PI / 8 + 3 * PI / 8 * f64) * std::cos(4 * PI * f64));
      const float angle = curve + (drawF(replay, 0.39269909f) - 0.19634955f);
      replay.next();  // the chicken's coins
      replay.next();  // and its animation phase
      const float heading = angle + float(PI) + (drawF(replay, 0.39269909f) - 0.19634955f);
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, WaveBulletSpray::bodyFrameOf(int(i)));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(chicken->hitPoints, 500);
      EXPECT_TRUE(chicken->bPrimary);
      MoverSequence* s = chicken->getMoverSequence();
      EXPECT_EQ(s->facingMode, 1);
      EXPECT_EQ(s->loopMode, 2);
      auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
      ASSERT_NE(start, nullptr);
      EXPECT_NEAR(start->rotation, angle, 2e-3f) << "as the half float the clients read";
      EXPECT_EQ(start->parent.get(), nullptr);
      const Vector3 p = start->position;
      // On the widened rectangle's edge, in the direction of the angle (within the half floats).
      EXPECT_NEAR(std::max(std::fabs(p.x) / halfW, std::fabs(p.y) / halfH), 1.0f, 1e-3f);
      EXPECT_NEAR(angleDifference(std::atan2(p.y, p.x), angle), 0.0f, 2e-3f);
      EXPECT_EQ(p.z, 0.0f);
      const std::vector<Mover*> steps = childrenOf<Mover>(s);
      ASSERT_EQ(steps.size(), 1u);
      auto* flight = dynamic_cast<MoverLinear*>(steps[0]);
      ASSERT_NE(flight, nullptr);
      EXPECT_NEAR(flight->velocity.x, 100.0f * std::cos(heading), 0.1f);
      EXPECT_NEAR(flight->velocity.y, 100.0f * std::sin(heading), 0.1f);
      EXPECT_TRUE(flight->bRemoveOwnerOutside);
    }
    EXPECT_TRUE(replay == f.h.server->random) << "no other draw";
    EXPECT_EQ(wavetest::drawsBetween(before, f.h.server->random), 256);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The server at 0.03 s a frame, one client at 37 frames a second, the other at 144: the view
// keeps its upright target until the server's ticks of the wave reach half a second; then every
// 17 frames (0.51 s: the overshoot of the frame that reaches 0.5 is dropped, so the targets
// drift later) the server sends A(t / 25.6) for its time t with the rate 2, and every peer
// holds that target (the view's own turn of it) and rate. The clients never count. Meanwhile the chickens leave the queue
// 0.4 s apart (never early, at most a frame late), cross and are removed beyond the far edge,
// so the wave ends by itself with no kill; from then on the wave is not ticked and sends no
// turn. Back on one frame time, the controller held, every view comes to rest on the last
// target.
TEST(WaveBulletSprayScript, TheViewSwingsEveryHalfSecondOfTheServersTicks) {
  constexpr double SERVER_FRAME = 0.03;
  WaveField f(2);
  f.h.setFrameTimes(SERVER_FRAME, {{1.0 / 37.0}, {1.0 / 144.0}});
  ASSERT_TRUE(wavetest::playAt(f, WAVE));
  auto* wave = static_cast<WaveBulletSpray*>(f.gc->getCurrentWave());
  EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  std::vector<int32_t> ids;
  for (Enemy* e : membersOf(queue)) ids.push_back(e->objectUID);
  ASSERT_EQ(ids.size(), 64u);
  std::vector<double> released(ids.size(), -1.0);
  std::vector<double> turns;
  float lastTarget = 1.5707964f;
  int checkIn = -1;  // frames until the turn sent is checked on every peer
  double previousTime = wave->waveTime;
  for (int n = 0; n < int(90.0 / SERVER_FRAME) && f.gc->state == GameController::PLAYING; ++n) {
    for (size_t k = 0; k < ids.size(); ++k) {
      auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(uint32_t(ids[k])));
      if (e && e->getParent() == queue && released[k] < 0.0) released[k] = f.gc->time;
      if (e && released[k] < 0.0) {
        EXPECT_TRUE(e->bIntangible) << k;
      }
    }
    f.h.frame();
    if (wave->waveTime == previousTime) continue;
    previousTime = wave->waveTime;
    if (wave->turnTimer == 0.0) {
      turns.push_back(wave->waveTime);
      lastTarget = WaveBulletSpray::sprinklerAngle(float(wave->waveTime / 25.6));
      EXPECT_NEAR(angleDifference(f.gc->viewAngle.to, lastTarget), 0.0f, 1e-5f);
      EXPECT_FLOAT_EQ(f.gc->viewAngle.rate, 2.0f);
      checkIn = 2;
    } else if (turns.empty()) {
      for (GameController* gc : f.controllers()) EXPECT_FLOAT_EQ(gc->viewAngle.to, 1.5707964f) << "not at the start";
    }
    if (checkIn >= 0 && checkIn-- == 0)
      for (GameController* gc : f.controllers()) {
        EXPECT_NEAR(angleDifference(gc->viewAngle.to, lastTarget), 0.0f, 1e-5f) << n;
        EXPECT_FLOAT_EQ(gc->viewAngle.rate, 2.0f);
      }
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "the wave ends by itself";
  ASSERT_GE(turns.size(), 40u);
  EXPECT_NEAR(turns[0], 17 * SERVER_FRAME, 1e-9) << "the first once half a second is reached";
  for (size_t k = 1; k < turns.size(); ++k) EXPECT_NEAR(turns[k] - turns[k - 1], 17 * SERVER_FRAME, 1e-9) << k;
  EXPECT_EQ(turns.size(), size_t(wave->waveTime / (17 * SERVER_FRAME) + 1e-9));
  for (auto& client : f.h.clients) {
    auto* copy = static_cast<WaveBulletSpray*>(f.h.on(*client, f.gc)->getCurrentWave());
    EXPECT_EQ(copy->waveTime, 0.0);
    EXPECT_EQ(copy->turnTimer, 0.0);
  }
  for (size_t k = 0; k < released.size(); ++k) ASSERT_GE(released[k], 0.0) << k;
  for (size_t k = 2; k < released.size(); ++k) {
    EXPECT_GE(released[k] - released[k - 1], 0.4 - 1e-9) << k;
    EXPECT_LE(released[k] - released[k - 1], 0.4 + SERVER_FRAME + 1e-9) << k;
  }
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 64);

  const double stopped = wave->waveTime;
  f.h.frames(20);
  EXPECT_EQ(wave->waveTime, stopped) << "not ticked once the wave is won";
  f.h.shareFrameTimes();
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  f.settle();
  for (GameController* gc : f.controllers()) {
    EXPECT_NEAR(angleDifference(gc->viewAngle.to, lastTarget), 0.0f, 1e-5f);
    EXPECT_EQ(gc->viewAngle.value, f.gc->viewAngle.value);
    EXPECT_NEAR(angleDifference(gc->viewAngle.value, lastTarget), 0.0f, 1e-5f) << "at rest on the last target";
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
