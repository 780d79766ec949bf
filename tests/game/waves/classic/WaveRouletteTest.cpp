// Waves 51 and 112 on a server and two clients: a roulette wheel of ten pockets turning at
// 0.5 rad/s round an anchor that sways along a flat figure of eight, a lap in 8 s; each pocket
// holds four chickens (wave 112: an astronaut in the even pockets, a chicken in the odd ones)
// and is walled off by five optional barriers; a capped queue spinning the other way at
// -3 rad/s holds three bombs of value 200 in timed queues, one let out at a time. Every pocket
// object flies in from 1.5 half widths out. The places, kinds, looks and movers; the draws; the
// balls one after another, each a second after the one before is gone; and the wave that stays
// open while a ball is left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/waves/classic/WaveRoulette.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

constexpr float TWO_PI = 6.2831854820251465f;

Vector3 polar(float r, float a) { return Vector3(r * std::cos(a), r * std::sin(a), 0.0f); }

// The start mover the placing left and the holder the script queued after it: from the entry
// point to the target, by the wheel's (or the ball queue's) frame.
void expectFlightIn(Enemy* e, Vector3 entry, float entryRoll, Vector3 target, float roll, OxaBase* frame,
                    const std::string& what) {
  MoverSequence* s = e->getMoverSequence();
  auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
  auto* hold = dynamic_cast<MoverFixed*>(s->getCurrent());
  ASSERT_NE(start, nullptr) << what;
  ASSERT_NE(hold, nullptr) << what;
  wavetest::expectPoint(start->position, entry, 1e-3f, what + ": entry");
  EXPECT_NEAR(start->rotation, entryRoll, 1e-5f) << what;
  EXPECT_EQ(start->parent.get(), frame) << what;
  wavetest::expectPoint(hold->position, target, 1e-3f, what + ": target");
  EXPECT_NEAR(hold->rotation, roll, 1e-5f) << what;
  EXPECT_EQ(hold->parent.get(), frame) << what;
  EXPECT_EQ(hold->blendStyle, 6) << what;
  EXPECT_FLOAT_EQ(hold->blendRate, 0.25f) << what;
  EXPECT_EQ(hold->lifetime, -1.0) << what << ": it stays";
}

// The spin of an object's one mover, on the anchor's spot.
void expectSpin(Enemy* e, float speed, OxaBase* anchor, const std::string& what) {
  auto* spin = dynamic_cast<MoverSpin*>(e->getMoverSequence()->getCurrent());
  ASSERT_NE(spin, nullptr) << what;
  EXPECT_FLOAT_EQ(spin->spinSpeed, speed) << what;
  EXPECT_EQ(spin->parent.get(), anchor) << what;
}

struct Roulette {
  EnemyAnchor* anchor = nullptr;
  EnemyGroup* wheel = nullptr;
  EnemyGroupCappedQueue* balls = nullptr;
};

bool find(WaveField& f, Roulette& r) {
  const std::vector<OxaBase*> top = childrenOf<OxaBase>(f.gc->enemyLayer);
  EXPECT_EQ(top.size(), 3u) << "the anchor, the wheel and the ball queue";
  if (top.size() != 3u) return false;
  r.anchor = dynamic_cast<EnemyAnchor*>(top[0]);
  r.wheel = dynamic_cast<EnemyGroup*>(top[1]);
  r.balls = dynamic_cast<EnemyGroupCappedQueue*>(top[2]);
  return r.anchor && r.wheel && r.balls && r.wheel->getRuntimeClass() == EnemyGroup::staticRuntimeClass();
}

}  // namespace

// The pockets' and barriers' places as the wheel's own tables give them: pocket i's middle at a
// tenth of a turn times i, the chickens at 200, 250 either side by a twentieth of a half turn,
// and 300; the radial wall at +pi/10 (18 degrees, towards pocket i + 1), the inner rim at 150,
// the outer rim's two pieces at 350 turned by +-pi/15.
TEST(WaveRouletteTables, PocketsAndBarrierPlaces) {
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("pocket " + std::to_string(i));
    const float t = TWO_PI * (float(i) / 10.0f);
    EXPECT_FLOAT_EQ(WaveRoulette::pocketAngle(i), t);
    WaveRoulette::Place p[4];
    ASSERT_EQ(WaveRoulette::enemiesOf(i, 0, p), 4);
    const struct {
      float r, a;
    } chickens[4] = {{200, t}, {250, t + 0.15707964f}, {250, t - 0.15707964f}, {300, t}};
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(p[n].kind, WaveRoulette::Kind::Chicken);
      EXPECT_EQ(p[n].radius, chickens[n].r);
      EXPECT_FLOAT_EQ(p[n].angle, chickens[n].a);
      EXPECT_EQ(p[n].roll, 0.0f);
    }
    EXPECT_EQ(WaveRoulette::chickenFrameOf(i, 0), i % 2 == 0 ? 0 : 32);
    for (int32_t later : {1, 2}) {
      ASSERT_EQ(WaveRoulette::enemiesOf(i, later, p), 1) << "any later form";
      EXPECT_EQ(p[0].kind, i % 2 == 0 ? WaveRoulette::Kind::Astronaut : WaveRoulette::Kind::Chicken);
      EXPECT_EQ(p[0].radius, 250.0f);
      EXPECT_FLOAT_EQ(p[0].angle, t);
      EXPECT_EQ(WaveRoulette::chickenFrameOf(i, later), 4);
    }
    WaveRoulette::Place b[5];
    WaveRoulette::barriersOf(i, b);
    using K = WaveRoulette::Kind;
    const struct {
      K kind;
      float r, a, roll;
    } walls[5] = {{K::BarrierB, 200, t + 0.31415927f, t + 0.31415927f},
                  {K::BarrierB, 300, t + 0.31415927f, t + 0.31415927f},
                  {K::BarrierE, 150, t, t},
                  {K::BarrierD, 350, t + 0.15707964f, t + 0.20943952f},
                  {K::BarrierD, 350, t - 0.15707964f, t - 0.20943952f}};
    for (int n = 0; n < 5; ++n) {
      SCOPED_TRACE("barrier " + std::to_string(n));
      EXPECT_EQ(b[n].kind, walls[n].kind);
      EXPECT_EQ(b[n].radius, walls[n].r);
      EXPECT_FLOAT_EQ(b[n].angle, walls[n].a);
      EXPECT_FLOAT_EQ(b[n].roll, walls[n].roll);
    }
  }
  // Pocket 0 on the +x axis, its wall at 18 degrees.
  WaveRoulette::Place b[5];
  WaveRoulette::barriersOf(0, b);
  EXPECT_EQ(WaveRoulette::pocketAngle(0), 0.0f);
  EXPECT_NEAR(b[0].angle * 180.0f / 3.14159265f, 18.0f, 1e-4f);
}

// Both uses from the table: the banner's title alone and the clean sweep; the anchor, the
// wheel and the ball queue in the enemy layer in that order with their movers; the pockets'
// contents (40 chickens whose frames alternate 0 and 32; 5 astronauts and 5 chickens) and the
// same 50 optional barriers, each flying in from its pocket's entry point; three holders of
// one bomb each; the draws the constructions make, no more; the counts.
TEST(WaveRouletteScript, TenPocketsFiftyBarriersAndThreeBalls) {
  const struct {
    int32_t wave, variant, planet;
    int chickens, astronauts, draws;
  } cases[] = {{51, 0, 5, 40, 0, 40 * 2 + 3}, {112, 1, 11, 5, 5, 5 * 2 + 5 + 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    for (WaveRoulette* w : wavetest::wavesOnEveryPeer<WaveRoulette>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEROULETTE);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws) << "chickens two, astronauts and bombs one";

    Roulette r;
    ASSERT_TRUE(find(f, r));
    MoverSequence* anchorSequence = r.anchor->getMoverSequence();
    EXPECT_EQ(anchorSequence->facingMode, 0);
    EXPECT_EQ(anchorSequence->loopMode, 1);
    auto* sway = dynamic_cast<MoverPath*>(anchorSequence->getCurrent());
    ASSERT_NE(sway, nullptr);
    EXPECT_TRUE(sway->bValueIsRate);
    EXPECT_FLOAT_EQ(sway->value, 0.125f);
    const auto points = wavetest::pointsOf(sway->path);
    ASSERT_EQ(points.size(), 3u) << "two points and the closing segment";
    const float want[3][4] = {{100, 0, 0, -100}, {-100, 0, 0, -100}, {100, 0, 0, -100}};
    for (size_t n = 0; n < 3; ++n) {
      wavetest::expectPoint(points[n].first, Vector3(want[n][0], want[n][1], 0), 1e-4f, "sway point");
      wavetest::expectPoint(points[n].second, Vector3(want[n][2], want[n][3], 0), 1e-4f, "sway handle");
    }
    expectSpin(r.wheel, 0.5f, r.anchor, "wheel");
    EXPECT_FALSE(r.wheel->bPrimary);
    expectSpin(r.balls, -3.0f, r.anchor, "ball queue");
    EXPECT_EQ(r.balls->maxActive, 1);

    const std::vector<Enemy*> members = childrenOf<Enemy>(r.wheel);
    const int perPocket = (c.chickens + c.astronauts) / 10 + 5;
    ASSERT_EQ(members.size(), size_t(10 * perPocket));
    int chickens = 0, astronauts = 0, barriers = 0;
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE("pocket " + std::to_string(i));
      const float t = WaveRoulette::pocketAngle(i);
      const Vector3 entry = polar(600.0f, t);
      WaveRoulette::Place p[4];
      const int count = WaveRoulette::enemiesOf(i, c.variant, p);
      for (int n = 0; n < count; ++n) {
        Enemy* e = members[size_t(i * perPocket + n)];
        EXPECT_TRUE(e->bPrimary);
        EXPECT_EQ(e->getMoverSequence()->facingMode, 1);
        if (p[n].kind == WaveRoulette::Kind::Astronaut) {
          ASSERT_EQ(e->getRuntimeClass(), Astronaut::staticRuntimeClass());
          EXPECT_EQ(e->hitPoints, Astronaut::hitPointsOn(c.planet));
          ++astronauts;
        } else {
          ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
          auto* chicken = static_cast<Viruvor*>(e);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, c.variant == 0 ? 32 * (i % 2) : 4);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_AROUND);
          EXPECT_EQ(e->hitPoints, 100 * (c.planet + 1));
          ++chickens;
        }
        expectFlightIn(e, entry, 0.0f, polar(p[n].radius, p[n].angle), 0.0f, r.wheel, "enemy " + std::to_string(n));
      }
      WaveRoulette::Place b[5];
      WaveRoulette::barriersOf(i, b);
      const struct {
        RuntimeClass* cls;
        float arc, offset;
      } kinds[5] = {{BarrierB::staticRuntimeClass(), 0.0f, 1.5707964f},
                    {BarrierB::staticRuntimeClass(), 0.0f, 1.5707964f},
                    {BarrierE::staticRuntimeClass(), -0.39269909f, 3.1415927f},
                    {BarrierD::staticRuntimeClass(), 0.19634955f, 0.0f},
                    {BarrierD::staticRuntimeClass(), 0.19634955f, 0.0f}};
      for (int n = 0; n < 5; ++n) {
        auto* barrier = dynamic_cast<Barrier*>(members[size_t(i * perPocket + count + n)]);
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(barrier->getRuntimeClass(), kinds[n].cls);
        EXPECT_FLOAT_EQ(barrier->arcAngle, kinds[n].arc);
        EXPECT_FLOAT_EQ(barrier->angleOffset, kinds[n].offset);
        EXPECT_FALSE(barrier->bPrimary) << "optional";
        expectFlightIn(barrier, entry, t, polar(b[n].radius, b[n].angle), b[n].roll, r.wheel,
                       "barrier " + std::to_string(n));
        ++barriers;
      }
    }
    EXPECT_EQ(chickens, c.chickens);
    EXPECT_EQ(astronauts, c.astronauts);
    EXPECT_EQ(barriers, 50);

    const std::vector<Enemy*> holders = wavetest::membersOf(r.balls);
    ASSERT_EQ(holders.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE("ball " + std::to_string(k));
      auto* holder = dynamic_cast<EnemyGroupTimedQueue*>(holders[k]);
      ASSERT_NE(holder, nullptr);
      EXPECT_EQ(holder->releaseIntervalMin, 3.0);
      EXPECT_EQ(holder->releaseIntervalMax, 3.0);
      const std::vector<Enemy*> inside = wavetest::membersOf(holder);
      ASSERT_EQ(inside.size(), 1u);
      auto* ball = dynamic_cast<Bomb*>(inside[0]);
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->blastRadius, 200.0f);
      if (k > 0) {
        EXPECT_EQ(holder->releaseTimer, 1.0) << "its ball a second after its turn begins";
      }
    }
    f.h.frames(2);
    // The ball queue with two holders waiting, and the first holder with its ball not yet out.
    EXPECT_EQ(f.gc->primaryEnemies, c.chickens + c.astronauts + 2) << "each queue counts while a member waits";
    EXPECT_EQ(f.gc->secondaryEnemies, 50);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

namespace {

float angleAround(Vector3 p, Vector3 centre) { return std::atan2(p.y - centre.y, p.x - centre.x); }
float turned(float from, float to) { return std::remainder(to - from, TWO_PI); }

}  // namespace

// Left alone, wave 51: the first ball comes a second after the start, from (1.5 hw, 0) in the
// ball queue's frame onto radius 130; once all have flown in, the pockets' chickens keep their
// radii round the anchor while the wheel turns at 0.5 rad/s and the ball at -3.0. Each later
// ball comes only once the one before is gone, a second after. With every chicken dead the wave
// stays open while a ball is left; once the last ball is gone the barriers vanish (the clean
// sweep lost with them) and the wave is won. The peers keep step throughout.
TEST(WaveRouletteScript, TheBallsComeOneAfterAnotherAndTheWheelTurnsAgainstThem) {
  WaveField f(2);
  ASSERT_TRUE(f.play(51));
  Roulette r;
  ASSERT_TRUE(find(f, r));
  const std::vector<Enemy*> holders = wavetest::membersOf(r.balls);
  ASSERT_EQ(holders.size(), 3u);
  std::vector<uint32_t> holderIds, ballIds;
  for (Enemy* h : holders) {
    holderIds.push_back(uint32_t(h->objectUID));
    ballIds.push_back(uint32_t(wavetest::membersOf(static_cast<EnemyGroupTimedQueue*>(h)).at(0)->objectUID));
  }
  auto ballOut = [&](size_t k) {
    auto* holder = dynamic_cast<EnemyGroupTimedQueue*>(f.h.server->findObject(holderIds[k]));
    return holder && !childrenOf<Bomb>(holder).empty();
  };
  auto ballAt = [&](size_t k) { return dynamic_cast<Bomb*>(f.h.server->findObject(ballIds[k])); };
  const uint32_t chickenId = uint32_t(childrenOf<Enemy>(r.wheel).at(0)->objectUID);

  f.h.run(0.8);
  EXPECT_FALSE(ballOut(0)) << "not before a second";
  f.h.run(0.4);
  ASSERT_TRUE(ballOut(0));
  EXPECT_FALSE(ballOut(1));
  EXPECT_FALSE(ballOut(2));
  expectFlightIn(ballAt(0), Vector3(600.0f, 0.0f, 0.0f), 0.0f, Vector3(130.0f, 0.0f, 0.0f), 1.5707964f, r.balls,
                 "ball 0");

  // In place after the 4 s flight: the radii hold and the two turn against each other.
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(5.0);
  auto* chicken = dynamic_cast<Enemy*>(f.h.server->findObject(chickenId));
  ASSERT_NE(chicken, nullptr);
  const Vector3 centre0 = r.anchor->getMoverSequence()->position;
  const Vector3 chicken0 = chicken->getMoverSequence()->position;
  const Vector3 ball0 = ballAt(0)->getMoverSequence()->position;
  EXPECT_NEAR((chicken0 - centre0).length(), 200.0f, 0.5f);
  EXPECT_NEAR((ball0 - centre0).length(), 130.0f, 0.5f);
  f.h.run(0.5);
  const Vector3 centre1 = r.anchor->getMoverSequence()->position;
  EXPECT_GT((centre1 - centre0).length(), 1.0f) << "the anchor sways";
  EXPECT_NEAR(turned(angleAround(chicken0, centre0), angleAround(chicken->getMoverSequence()->position, centre1)),
              0.25f, 0.02f);
  EXPECT_NEAR(turned(angleAround(ball0, centre0), angleAround(ballAt(0)->getMoverSequence()->position, centre1)),
              -1.5f, 0.05f);

  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("after ball " + std::to_string(k));
    f.h.asServer([&] { Enemy::die(ballAt(k), nullptr); });
    f.h.run(0.8);
    EXPECT_FALSE(ballOut(k + 1)) << "a second after the one before is gone";
    if (k + 2 < 3) {
      EXPECT_FALSE(ballOut(k + 2));
    }
    f.h.run(0.4);
    EXPECT_TRUE(ballOut(k + 1));
  }

  // Every chicken dead: the last ball still holds the wave open.
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.asServer([&] {
    for (Enemy* e : childrenOf<Enemy>(r.wheel))
      if (e->bPrimary) Enemy::die(e, nullptr);
  });
  f.h.run(4.0);
  EXPECT_EQ(f.gc->state, GameController::PLAYING);
  EXPECT_EQ(f.gc->wave, 51);
  EXPECT_EQ(childrenOf<Enemy>(r.wheel).size(), 50u) << "the barriers stay while a ball is left";
  f.h.asServer([&] { Enemy::die(ballAt(2), nullptr); });
  bool bSpoiled = false;
  for (int n = 0; n < int(6.0 / f.h.frameTime) && f.gc->state == GameController::PLAYING; ++n) {
    f.h.frame();
    if (Wave* w = f.gc->getCurrentWave()) bSpoiled = bSpoiled || w->bKillBonusVoid;
  }
  EXPECT_NE(f.gc->state, GameController::PLAYING) << "won once the last ball is gone";
  EXPECT_TRUE(bSpoiled) << "the vanished barriers cost the clean sweep";
  wavetest::clearShots(f);
  f.h.frames(2);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
