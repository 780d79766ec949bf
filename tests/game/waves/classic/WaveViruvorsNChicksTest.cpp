// Wave 5 on a server and two clients: one ring path, three anchor pairs drifting in their own
// bands, and per formation four rings of four chicks and four chickens waiting in capped
// queues; one ring and one chicken of each formation at a time.
#include <gtest/gtest.h>

#include <string>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/BezierSegment.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/core/HitSphere.h"
#include "game/waves/classic/WaveViruvorsNChicks.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::roster;
using wavetest::WaveField;

// The layers after the script: the ring path, the pairs of anchors, then per formation its
// chick queue (four timed rings of four) and its chicken queue (four), with every anchor's
// band, every chicken's frame and every chick's slot. The script's draws are the construct
// calls' (two a chicken, one a chick); in the same frame each first anchor's curve begins and
// draws its first target (two more each).
TEST(WaveViruvorsNChicksScript, FormationsInOneOrderOnEveryPeer) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 5, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 12 * 2 + 48 + 3 * 2);
  for (GameController* gc : f.controllers()) {
    auto* w = dynamic_cast<WaveViruvorsNChicks*>(gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVEVIRUVORSNCHICKS);
    EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    EXPECT_EQ(roster(gc->lowerEnemyLayer), roster(f.gc->lowerEnemyLayer));
  }

  const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(paths.size(), 1u);
  NetBezierPath* ring = paths[0];
  EXPECT_FLOAT_EQ(ring->scrollSpeed, 0.5f) << "a turn every two seconds";
  ASSERT_EQ(ring->path.segmentCount(), 4);
  for (ChildIterator it(&ring->path.segments); !it.bEnd; it.advance()) {
    auto* s = static_cast<BezierSegment*>(it.current);
    EXPECT_NEAR(s->p0.length(), 60.0f, 1e-3f);
    EXPECT_NEAR(s->d0.length(), 30.0f, 1e-3f);
  }

  // In the layer: A0 B0 A1 B1 A2 B2, then Q0 R0 Q1 R1 Q2 R2.
  const auto anchors = childrenOf<EnemyAnchor>(f.gc->enemyLayer);
  const auto queues = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(anchors.size(), 6u);
  ASSERT_EQ(queues.size(), 6u);
  const struct {
    float x, left, right;
  } bands[] = {{-200.0f, -0.75f, -0.25f}, {0.0f, -0.25f, 0.25f}, {200.0f, 0.25f, 0.75f}};
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE("formation " + std::to_string(j));
    EnemyAnchor* a = anchors[size_t(2 * j)];
    EnemyAnchor* b = anchors[size_t(2 * j + 1)];
    EXPECT_EQ(a->getMoverSequence()->loopMode, 2);
    auto* drift = dynamic_cast<MoverRandomCurve*>(a->getMoverSequence()->getCurrent());
    ASSERT_NE(drift, nullptr);
    EXPECT_FLOAT_EQ(drift->x1, bands[j].left);
    EXPECT_FLOAT_EQ(drift->x2, bands[j].right);
    EXPECT_FLOAT_EQ(drift->y1, 0.8f);
    EXPECT_FLOAT_EQ(drift->y2, -0.2f);
    EXPECT_EQ(b->getMoverSequence()->facingMode, 0);

    auto* chickQueue = queues[size_t(2 * j)];
    auto* chickenQueue = queues[size_t(2 * j + 1)];
    // The first ring and the first chicken have left their queues' waiting rooms already.
    auto rings = childrenOf<EnemyGroupTimedQueue>(chickQueue);
    ASSERT_EQ(rings.size(), 1u);
    for (EnemyGroupTimedQueue* t : childrenOf<EnemyGroupTimedQueue>(chickQueue->getWaiting())) rings.push_back(t);
    ASSERT_EQ(rings.size(), 4u);
    for (EnemyGroupTimedQueue* t : rings) {
      auto chicks = childrenOf<Chick>(t);
      for (Chick* c : childrenOf<Chick>(t->getWaiting())) chicks.push_back(c);
      ASSERT_EQ(chicks.size(), 4u);
      for (int k = 0; k < 4; ++k) {
        Chick* c = chicks[size_t(k)];
        EXPECT_EQ(c->hitPoints, 50);
        auto* slot = wavetest::moverOf<MoverNetPathPoint>(c->getMoverSequence());
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getNetPath(), ring);
        EXPECT_FLOAT_EQ(slot->t, WaveViruvorsNChicks::chickSlot(k));
        EXPECT_EQ(slot->parent.get(), b) << "the ring is centred on the second anchor";
        EXPECT_DOUBLE_EQ(slot->lifetime, 6.0);
        EXPECT_EQ(slot->blendStyle, 1);
      }
    }
    auto chickens = childrenOf<Viruvor>(chickenQueue);
    ASSERT_EQ(chickens.size(), 1u);
    for (Viruvor* v : childrenOf<Viruvor>(chickenQueue->getWaiting())) chickens.push_back(v);
    ASSERT_EQ(chickens.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      Viruvor* v = chickens[size_t(k)];
      EXPECT_EQ(v->skinVariant, 12 + 4 * k);
      EXPECT_EQ(v->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(v->hitPoints, 100);
      auto* seat = wavetest::moverOf<MoverFixed>(v->getMoverSequence());
      ASSERT_NE(seat, nullptr);
      EXPECT_EQ(seat->parent.get(), a) << "the chicken rides the first anchor";
      EXPECT_EQ(seat->blendStyle, 6);
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// At most one ring of four chicks and one chicken of each formation fly at once; killing all
// that fly in one formation brings its next ring and chicken and leaves the other two alone.
TEST(WaveViruvorsNChicksScript, EachFormationBringsItsNextRingAndChickenAlone) {
  WaveField f(2);
  ASSERT_TRUE(f.play(5));
  f.h.run(4.0);
  wavetest::holdFire(f.gc->enemyLayer);
  const auto queues = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(queues.size(), 6u);
  auto flying = [&](int j) {
    int chicks = 0;
    for (EnemyGroupTimedQueue* t : childrenOf<EnemyGroupTimedQueue>(queues[size_t(2 * j)]))
      chicks += int(childrenOf<Chick>(t).size());
    const int chickens = int(childrenOf<Viruvor>(queues[size_t(2 * j + 1)]).size());
    return std::make_pair(chicks, chickens);
  };
  auto waiting = [&](int j) { return int(childrenOf<EnemyGroupTimedQueue>(queues[size_t(2 * j)]->getWaiting()).size()); };
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(flying(j), std::make_pair(4, 1)) << "formation " << j;
    EXPECT_EQ(waiting(j), 3) << "formation " << j;
  }
  auto kill = [&](Enemy* e) {
    f.h.asServer([&] {
      HitSphere::damageOwner(static_cast<HitSphere*>(e->hitSpheres.getFirstChild()), nullptr, 100000, 2,
                             e->position.x, e->position.y, 0);
    });
  };
  for (EnemyGroupTimedQueue* t : childrenOf<EnemyGroupTimedQueue>(queues[2]))
    for (Chick* c : childrenOf<Chick>(t)) kill(c);
  for (Viruvor* v : childrenOf<Viruvor>(queues[3])) kill(v);
  f.h.run(2.5);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(flying(j), std::make_pair(4, 1)) << "formation " << j;
  EXPECT_EQ(waiting(0), 3);
  EXPECT_EQ(waiting(1), 2) << "the shot formation's next ring came";
  EXPECT_EQ(waiting(2), 3);
  EXPECT_EQ(int(childrenOf<Viruvor>(queues[3]->getWaiting()).size()), 2);
  // The newcomers hold fire too, and the clients' smoke and feathers of the kills play out.
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(6.0);
  EXPECT_EQ(f.h.divergence(), "");
}
