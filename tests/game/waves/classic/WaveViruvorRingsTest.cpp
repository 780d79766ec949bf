// Wave 7 on a server and two clients: six arcs hanging from above the field, their chickens
// counted from the field's height, waiting in one timed queue; the logical field makes every
// peer build the same chickens whatever its window.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/media/GraphicsFixture.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/BezierSegment.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveViruvorRings.h"
#include "platform/window/MainWindow.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::roster;
using wavetest::WaveField;

// Each arc's span, radius and chickens on fields 600 and 900 high: 56 and 76 in all.
TEST(WaveViruvorRingsScript, ArcsAndChickenCountsFromTheFieldsHeight) {
  const struct {
    int k;
    float direction, width, radius600;
    int at600, at900;
  } arcs[] = {
      {0, 1.0f, 1.5708f, 375.0f, 5, 8},   {1, -1.0f, 1.8016f, 445.0f, 8, 11}, {2, 1.0f, 1.9443f, 515.0f, 10, 13},
      {3, -1.0f, 1.9443f, 585.0f, 11, 15}, {4, 1.0f, 1.8016f, 655.0f, 11, 15}, {5, -1.0f, 1.5708f, 725.0f, 11, 14},
  };
  for (const auto& c : arcs) {
    const WaveViruvorRings::Arc a = WaveViruvorRings::arcOf(c.k, 600.0f);
    EXPECT_FLOAT_EQ(a.direction, c.direction) << c.k;
    EXPECT_NEAR(a.width, c.width, 1e-4f) << c.k;
    EXPECT_FLOAT_EQ(a.radius, c.radius600) << c.k;
    EXPECT_NEAR(a.length, a.width * a.radius, 0.01f) << c.k;
    EXPECT_NEAR(a.handle, a.length / 7.5f, 0.01f) << c.k;
    EXPECT_EQ(a.chickens, c.at600) << c.k;
    EXPECT_EQ(WaveViruvorRings::arcOf(c.k, 900.0f).chickens, c.at900) << c.k;
  }
  EXPECT_EQ(WaveViruvorRings::chickenCount(600.0f), 56);
  EXPECT_EQ(WaveViruvorRings::chickenCount(900.0f), 76);
  EXPECT_EQ(WaveViruvorRings::arcOf(0, 10.0f).chickens, 0) << "a tiny field leaves an arc empty";
}

// The script on every peer: one timed queue with every chicken waiting, arc by arc, six
// looping paths that run along the arcs (left to right on even arcs), each chicken's frame,
// start corner and place on its arc; the draws are the chickens' construct calls alone. With
// a window of 1280 by 720 the peers still build the 56 chickens of the logical field.
TEST(WaveViruvorRingsScript, ArcsBuiltAlikeOnEveryPeerWhateverTheWindow) {
  WaveField f(2);
  f.h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
  f.h.env.engine->pOxaGraphics->screenWidth = 1280;
  f.h.env.engine->pOxaGraphics->screenHeight = 720;
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 7, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 56 * 2);
  for (GameController* gc : f.controllers()) {
    auto* w = dynamic_cast<WaveViruvorRings*>(gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVEVIRUVORRINGS);
    EXPECT_FLOAT_EQ(gc->getPlayfieldBounds().top - gc->getPlayfieldBounds().bottom, 600.0f);
    EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    EXPECT_EQ(roster(gc->lowerEnemyLayer), roster(f.gc->lowerEnemyLayer));
    const auto queues = childrenOf<EnemyGroupTimedQueue>(gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(childrenOf<Viruvor>(queues[0]).size() + childrenOf<Viruvor>(queues[0]->getWaiting()).size(), 56u)
        << "released or waiting";
  }

  const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(paths.size(), 6u);
  // In creation order: the first released (one every 0.05 s), then those still waiting.
  EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer)[0];
  auto chickens = childrenOf<Viruvor>(queue);
  for (Viruvor* v : childrenOf<Viruvor>(queue->getWaiting())) chickens.push_back(v);
  size_t n = 0;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("arc " + std::to_string(k));
    const WaveViruvorRings::Arc arc = WaveViruvorRings::arcOf(k, 600.0f);
    NetBezierPath* p = paths[size_t(k)];
    EXPECT_TRUE(p->bLooping);
    EXPECT_FLOAT_EQ(p->scrollSpeed, 0.1f);
    ASSERT_EQ(p->path.segmentCount(), 3);
    const auto* first = p->path.firstSegment();
    const auto* last = p->path.lastSegment();
    EXPECT_NEAR((first->p0 - Vector3(0, 600, 0)).length(), arc.radius, 0.05f);
    EXPECT_NEAR((last->p1 - Vector3(0, 600, 0)).length(), arc.radius, 0.05f);
    EXPECT_EQ(first->p0.x < last->p1.x, arc.direction > 0) << "runs along its direction";
    EXPECT_NEAR(first->d0.length(), arc.handle, 0.05f);
    for (int m = 0; m < arc.chickens; ++m, ++n) {
      Viruvor* v = chickens.at(n);
      EXPECT_EQ(v->skinVariant, 8 * k);
      EXPECT_EQ(v->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(v->getMoverSequence()->facingMode, 1);
      auto* place = wavetest::moverOf<MoverNetPathPoint>(v->getMoverSequence());
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->getNetPath(), p);
      EXPECT_FLOAT_EQ(place->t, float(m) / float(arc.chickens));
      EXPECT_EQ(place->blendStyle, 3);
      EXPECT_FLOAT_EQ(place->blendRate, 0.25f);
      auto* start = wavetest::moverOf<MoverFixed>(v->getMoverSequence());
      if (!start) start = dynamic_cast<MoverFixed*>(v->getMoverSequence()->getPrevious());
      ASSERT_NE(start, nullptr);
      EXPECT_FLOAT_EQ(start->position.x, -arc.direction * 400.0f) << "from the corner its arc starts at";
      EXPECT_FLOAT_EQ(start->position.y, 450.0f);
    }
  }
  EXPECT_EQ(n, chickens.size());
  EXPECT_EQ(f.h.divergence(), "");
  delete f.h.env.engine->pOxaGraphics;
  f.h.env.engine->pOxaGraphics = nullptr;
  platform::destroyMainWindow();
}

// Wave 7 plays at the base zoom and wave 113, the class's second use, zoomed out to 1.5: the
// arcs then hang from a field 900 high and hold 76 chickens, on every peer.
TEST(WaveViruvorRingsScript, TheSecondUsePlaysZoomedOutWithMoreChickens) {
  const struct {
    int32_t wave;
    int32_t variant;
    float zoom;
    size_t chickens;
  } cases[] = {{7, 0, 1.0f, 56}, {113, 1, 1.5f, 76}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    ASSERT_TRUE(f.play(c.wave));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveViruvorRings*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
      EXPECT_NEAR(gc->getPlayfieldBounds().top, 300.0f * c.zoom, 0.01f);
      EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(gc->enemyLayer).at(0);
      EXPECT_EQ(childrenOf<Viruvor>(queue).size() + childrenOf<Viruvor>(queue->getWaiting()).size(), c.chickens);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Wave 113 wraps each of its 76 chickens in a bubble of radius 40, in the enemy layer after
// the queue, in the chickens' order and on every peer alike; each bubble's first pop is the
// one draw of the shared generator made after its chicken's two (within 4 s), then it is
// popped 2 s and shown 2 s in turn. Wave 7 makes no bubble and draws only for its chickens.
TEST(WaveViruvorRingsScript, TheSecondUseWrapsEveryChickenInABubble) {
  for (int32_t wave : {7, 113}) {
    SCOPED_TRACE(wave);
    const bool bBubbles = wave == 113;
    const size_t chickens = bBubbles ? 76 : 56;
    WaveField f(2);
    NetRandom before;
    ASSERT_TRUE(wavetest::playToItsScript(f, wave, &before));
    NetRandom replay = before;
    EXPECT_EQ(wavetest::drawsBetween(before, f.h.server->random), int(chickens) * (bBubbles ? 3 : 2));
    for (GameController* gc : f.controllers()) {
      const std::vector<Bubble*> bubbles = childrenOf<Bubble>(gc->enemyLayer);
      EXPECT_EQ(bubbles.size(), bBubbles ? chickens : 0u);
    }
    if (!bBubbles) continue;
    EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    auto order = childrenOf<Viruvor>(queue);
    for (Viruvor* v : childrenOf<Viruvor>(queue->getWaiting())) order.push_back(v);
    const std::vector<Bubble*> bubbles = childrenOf<Bubble>(f.gc->enemyLayer);
    ASSERT_EQ(order.size(), chickens);
    ASSERT_EQ(bubbles.size(), chickens);
    for (size_t n = 0; n < chickens; ++n) {
      SCOPED_TRACE(n);
      replay.next();
      replay.next();
      const float firstPop = halfFloatValue(wavetest::drawF(replay, 4.0f));
      Bubble* b = bubbles[n];
      EXPECT_EQ(b->host.get(), order[n]);
      EXPECT_FALSE(b->bWatchCompanion);
      EXPECT_FLOAT_EQ(b->size * b->pSkin->width, 80.0f) << "radius 40";
      EXPECT_DOUBLE_EQ(b->visibleTime, 2.0);
      EXPECT_DOUBLE_EQ(b->hiddenTime, 2.0);
      EXPECT_LT(firstPop, 4.0f);
      if (b->state == Bubble::STATE_SHOWN) {
        EXPECT_EQ(b->stateGoto, Bubble::STATE_POPPED);
        EXPECT_NEAR(b->stateLeft, firstPop, 0.011) << "its first pop pending";
      } else {
        EXPECT_LT(firstPop, 0.011f) << "popped already in the script's frame";
      }
      MoverSequence* seated = b->getMoverSequence();
      auto* seat = dynamic_cast<MoverFixed*>(seated->getCurrent() ? seated->getCurrent() : seated->getPrevious());
      ASSERT_NE(seat, nullptr);
      EXPECT_EQ(seat->parent.get(), order[n]) << "sits on its chicken";
    }
    f.h.frames(3);
    EXPECT_EQ(f.h.divergence(), "");
  }
}
