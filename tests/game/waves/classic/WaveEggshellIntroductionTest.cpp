// Wave 3 on a server and two clients: its two wavy rings from the play field's height, the 24
// enemies on them in one order under the same ids everywhere, each shell with its hidden chick,
// the fly-in onto the turning rings, and a shell shot open letting its chick out to roam.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/BezierSegment.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/core/HitSphere.h"
#include "game/waves/classic/WaveEggshellIntroduction.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::roster;
using wavetest::WaveField;

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// The ring measures on the logical field (800 by 600): radii and handles of the even and odd
// points, and where the first enemy comes from.
TEST(WaveEggshellIntroductionScript, RingMeasuresFromTheFieldsHeight) {
  const struct {
    int ring, point;
    float radius;
  } radii[] = {{0, 0, 270.0f}, {0, 1, 189.0f}, {1, 0, 330.0f}, {1, 1, 264.0f}, {0, 8, 270.0f}, {1, 9, 264.0f}};
  for (const auto& c : radii)
    EXPECT_NEAR(WaveEggshellIntroduction::pointRadius(WaveEggshellIntroduction::RING_OF[c.ring], c.point, 600.0f),
                c.radius, 1e-3f)
        << "ring " << c.ring << " point " << c.point;
  EXPECT_NEAR(WaveEggshellIntroduction::pointRadius(WaveEggshellIntroduction::RING_OF[0], 0, 900.0f), 405.0f, 1e-3f);
  const Vector3 first = WaveEggshellIntroduction::startPoint(0, 800.0f, 600.0f);
  EXPECT_NEAR(first.x, 424.26f, 0.01f);
  EXPECT_NEAR(first.y, 318.20f, 0.01f);
  const Vector3 last = WaveEggshellIntroduction::startPoint(11, 800.0f, 600.0f);
  EXPECT_NEAR(std::atan2(last.y / 450.0f, last.x / 600.0f), 15.0f * PI / 180.0f, 1e-4f);

  const struct {
    int ring, place;
    bool shell;
    int32_t variant;
  } places[] = {{0, 0, false, 0}, {0, 1, true, 0}, {0, 10, false, 10}, {1, 0, true, 0}, {1, 1, false, -3},
                {1, 11, false, -13}};
  for (const auto& c : places) {
    EXPECT_EQ(WaveEggshellIntroduction::isShell(c.ring, c.place), c.shell) << c.ring << " " << c.place;
    if (!c.shell) {
      EXPECT_EQ(WaveEggshellIntroduction::chickenVariant(c.ring, c.place), c.variant);
    }
  }
}

// Wave 3 makes this class (not a stand-in), and its script builds the two
// rings and the 24 enemies in one order on every peer, with the draws of the construct calls
// alone: two a chicken, one a shell, one a chick.
TEST(WaveEggshellIntroductionScript, RingsAndEnemiesInOneOrderOnEveryPeer) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 3, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 12 * 2 + 12 + 12);
  for (GameController* gc : f.controllers()) {
    auto* w = dynamic_cast<WaveEggshellIntroduction*>(gc->getCurrentWave());
    ASSERT_NE(w, nullptr) << "wave 3 plays its own class, not a stand-in";
    EXPECT_EQ(w->titleText, tid::WAVEEGGSHELLINTRODUCTION);
    EXPECT_EQ(w->variant, 0);
    EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    EXPECT_EQ(roster(gc->lowerEnemyLayer), roster(f.gc->lowerEnemyLayer));
  }

  const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(paths.size(), 2u);
  const float handles[2][2] = {{90.0f, 63.0f}, {110.0f, 88.0f}};
  const float radii[2][2] = {{270.0f, 189.0f}, {330.0f, 264.0f}};
  for (int k = 0; k < 2; ++k) {
    NetBezierPath* p = paths[size_t(k)];
    EXPECT_FLOAT_EQ(p->scrollSpeed, k == 0 ? 0.05f : -0.05f);
    ASSERT_EQ(p->path.segmentCount(), 10) << "ten curved pieces, closed";
    int i = 0;
    for (ChildIterator it(&p->path.segments); !it.bEnd; it.advance(), ++i) {
      auto* s = static_cast<BezierSegment*>(it.current);
      EXPECT_NEAR(s->p0.length(), radii[k][i % 2], 0.01f) << "ring " << k << " point " << i;
      EXPECT_NEAR(s->d0.length(), handles[k][i % 2], 0.01f) << "ring " << k << " point " << i;
      EXPECT_NEAR(std::remainder(std::atan2(s->p0.y, s->p0.x) - 2.0f * PI * float(i) / 10.0f, 2.0f * PI), 0.0f, 1e-4f);
    }
  }

  const auto enemies = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(enemies.size(), 24u);
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE("ring " + std::to_string(k) + " place " + std::to_string(i));
      Enemy* e = enemies[size_t(k * 12 + i)];
      auto* place = dynamic_cast<MoverNetPathPoint*>(e->getMoverSequence()->getCurrent());
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->getNetPath(), paths[size_t(k)]);
      EXPECT_FLOAT_EQ(place->t, float(i) / 12.0f);
      EXPECT_DOUBLE_EQ(place->lifetime, 5.0);
      EXPECT_EQ(place->blendStyle, 6);
      EXPECT_FLOAT_EQ(place->blendRate, 0.2f);
      if (WaveEggshellIntroduction::isShell(k, i)) {
        auto* shell = dynamic_cast<EggShellAlt*>(e);
        ASSERT_NE(shell, nullptr);
        EXPECT_NEAR(shell->scale.x, 0.6f, 1e-3f);
        EXPECT_EQ(shell->coinKind, 0);
        EXPECT_EQ(shell->hitPoints, 500);
        for (EggShellAlt* copy : f.copies(shell)) {
          auto* chick = dynamic_cast<Chick*>(copy->getContents());
          ASSERT_NE(chick, nullptr) << "a chick in every shell on every peer";
          EXPECT_TRUE(chick->bIntangible);
          EXPECT_EQ(chick->getParent(), nullptr);
          MoverSequence* s = chick->getMoverSequence();
          EXPECT_EQ(s->facingMode, 1);
          EXPECT_EQ(s->loopMode, 2);
          auto* roam = wavetest::moverOf<MoverRandomCurve>(s);
          ASSERT_NE(roam, nullptr);
          EXPECT_FLOAT_EQ(roam->x1, -0.8f);
          EXPECT_FLOAT_EQ(roam->y1, 0.8f);
          EXPECT_FLOAT_EQ(roam->x2, 0.8f);
          EXPECT_FLOAT_EQ(roam->y2, -0.5f);
          EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
        }
      } else {
        auto* chicken = dynamic_cast<Viruvor*>(e);
        ASSERT_NE(chicken, nullptr);
        EXPECT_EQ(chicken->skinVariant, WaveEggshellIntroduction::chickenVariant(k, i));
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->getMoverSequence()->facingMode, 1);
        EXPECT_EQ(chicken->hitPoints, 100);
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Within five seconds every enemy has left its start outside the field for its place on its
// ring; then the rings turn, the inner one counter-clockwise, the outer one clockwise.
TEST(WaveEggshellIntroductionScript, EnemiesFlyInAndRideTheTurningRings) {
  WaveField f(2);
  ASSERT_TRUE(f.play(3));
  wavetest::holdFire(f.gc->enemyLayer);
  const auto enemies = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(enemies.size(), 24u);
  f.h.frames(2);
  for (Enemy* e : enemies)
    EXPECT_TRUE(std::fabs(e->position.x) > 400.0f || std::fabs(e->position.y) > 300.0f) << "starts outside the field";
  f.h.run(5.5);
  auto angleOf = [](Enemy* e) { return std::atan2(e->position.y, e->position.x); };
  float before[24];
  for (size_t n = 0; n < enemies.size(); ++n) {
    const float r = enemies[n]->position.length();
    if (n < 12)
      EXPECT_TRUE(r > 185.0f && r < 275.0f) << n << " at " << r;
    else
      EXPECT_TRUE(r > 260.0f && r < 335.0f) << n << " at " << r;
    before[n] = angleOf(enemies[n]);
  }
  f.h.run(1.0);
  for (size_t n = 0; n < enemies.size(); ++n) {
    const float turned = std::remainder(angleOf(enemies[n]) - before[n], 2.0f * PI);
    if (n < 12)
      EXPECT_GT(turned, 0.1f) << n << ": inner ring counter-clockwise";
    else
      EXPECT_LT(turned, -0.1f) << n << ": outer ring clockwise";
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A shell shot open keeps the wave going with its chick: held for a tick, then in the enemy
// layer where it flies from the break point to random points of the field, and the shell's
// sure coin drops. The wave ends only when chickens, shells and chicks are all gone.
TEST(WaveEggshellIntroductionScript, AShellShotOpenLetsItsChickRoam) {
  WaveField f(2);
  ASSERT_TRUE(f.play(3));
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(6.0);
  auto* shell = childrenOf<EggShellAlt>(f.gc->enemyLayer).at(0);
  auto* chick = static_cast<Chick*>(shell->getContents());
  ASSERT_NE(chick, nullptr);
  const Vector3 broke = shell->position;
  f.h.asServer([&] {
    HitSphere::damageOwner(static_cast<HitSphere*>(shell->hitSpheres.getFirstChild()), nullptr, 100000, 2, broke.x,
                           broke.y, 0);
  });
  f.h.frames(3);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(childrenOf<EggShellAlt>(gc->enemyLayer).size(), 11u);
    EXPECT_EQ(childrenOf<CollectibleCoin>(gc->collectibleLayer).size(), 1u) << "the shell's sure coin";
  }
  for (Chick* copy : f.copies(chick)) {
    EXPECT_FALSE(copy->bIntangible);
    EXPECT_NEAR(copy->position.x, broke.x, 10.0f);
    EXPECT_NEAR(copy->position.y, broke.y, 10.0f);
  }
  ASSERT_EQ(chick->getParent(), f.gc->enemyLayer);
  Vector3 last = chick->position;
  float moved = 0.0f;
  for (int s = 0; s < 10; ++s) {
    f.h.run(1.0);
    EXPECT_TRUE(std::fabs(chick->position.x) <= 400.0f && std::fabs(chick->position.y) <= 300.0f)
        << "roams the field: " << chick->position.x << ", " << chick->position.y;
    moved += (chick->position - last).length();
    last = chick->position;
  }
  EXPECT_GT(moved, 500.0f) << "at 100 a second, without end";
  EXPECT_EQ(f.gc->state, 7) << "still playing";
  EXPECT_EQ(f.h.divergence(), "");
}
