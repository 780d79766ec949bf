// Wave 25 on a server and two clients: the comb path's 24 points under the enemies, scrolling a
// lap in 100 s; one queue of 64, a zapping UFO at every eighth place and chicks between, all
// placed at the start point above the top centre and each with its place on the comb; the
// release beat, the chain spaced a 64th of the path apart and crawling along it, a kill leaving
// a gap nobody closes, and no clean sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveClassicComb.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

// The comb on every peer, at the wave's zoom and a wider one: its style, scroll and 24 points
// with their handles in the order added (the arch leftward, the strokes from the left edge to
// the right) and the closing segment back up to the arch; the queue's tenth of a second; the
// 64 members in order with their class, hit points and banking, all waiting at the start point
// (which alone follows the field's height) with their place on the comb blending in over 2 s.
// The script draws nothing beyond the chicks' constructions.
TEST(WaveClassicCombScript, SixtyFourOnTheCombsTwentyFourPoints) {
  const struct {
    float x, y, hx, hy;
  } comb[24] = {
      {300.000f, 250.000f, 0, 100},  {-300.000f, 250.000f, 0, -100}, {-300.000f, -50.000f, 30, -30},
      {-245.455f, -50.000f, 30, 30}, {-245.455f, 195.455f, 0, 30},   {-190.909f, 195.455f, 0, -30},
      {-190.909f, -50.000f, 30, -30}, {-136.364f, -50.000f, 30, 30}, {-136.364f, 195.455f, 0, 30},
      {-81.818f, 195.455f, 0, -30},  {-81.818f, -50.000f, 30, -30},  {-27.273f, -50.000f, 30, 30},
      {-27.273f, 195.455f, 0, 30},   {27.273f, 195.455f, 0, -30},    {27.273f, -50.000f, 30, -30},
      {81.818f, -50.000f, 30, 30},   {81.818f, 195.455f, 0, 30},     {136.364f, 195.455f, 0, -30},
      {136.364f, -50.000f, 30, -30}, {190.909f, -50.000f, 30, 30},   {190.909f, 195.455f, 0, 30},
      {245.455f, 195.455f, 0, -30},  {245.455f, -50.000f, 30, -30},  {300.000f, -50.000f, 30, 30},
  };
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 25, zoom, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), 56) << "the chicks' one each, no more";
    for (WaveClassicComb* w : wavetest::wavesOnEveryPeer<WaveClassicComb>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICCOMB);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus) << "no clean sweep";
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
    }
    for (GameController* gc : f.controllers()) {
      const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 1u);
      const NetBezierPath* path = paths[0];
      EXPECT_EQ(path->style, 2);
      EXPECT_FLOAT_EQ(path->scrollSpeed, 0.01f);
      EXPECT_EQ(path->headingOffset, 0.0f);
      EXPECT_TRUE(path->bLooping);
      const auto points = wavetest::pointsOf(path->path);
      ASSERT_EQ(points.size(), 25u) << "24 points and the closing segment";
      for (size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(points[i].first.x, comb[i].x, 1e-3f);
        EXPECT_NEAR(points[i].first.y, comb[i].y, 1e-3f);
        EXPECT_EQ(points[i].second.x, comb[i].hx);
        EXPECT_EQ(points[i].second.y, comb[i].hy);
      }
      EXPECT_EQ(points[24].first.x, 300.0f) << "closed up the right side onto the arch";
      EXPECT_EQ(points[24].first.y, 250.0f);
      EXPECT_EQ(points[24].second.y, 100.0f);
    }
    const std::vector<EnemyGroupTimedQueue*> queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    EXPECT_NEAR(queues[0]->releaseIntervalMin, 0.1, 1e-4);
    EXPECT_NEAR(queues[0]->releaseIntervalMax, 0.1, 1e-4);
    auto* path = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer).at(0);
    const std::vector<Enemy*> members = membersOf(queues[0]);
    ASSERT_EQ(members.size(), 64u);
    int ufos = 0;
    for (size_t n = 0; n < members.size(); ++n) {
      SCOPED_TRACE("member " + std::to_string(n));
      Enemy* e = members[n];
      MoverSequence* sequence = e->getMoverSequence();
      if (n % 8 == 0) {
        ASSERT_EQ(e->getRuntimeClass(), UfoZapper::staticRuntimeClass());
        EXPECT_EQ(e->hitPoints, 900);
        EXPECT_EQ(sequence->facingMode, 2);
        ++ufos;
      } else {
        ASSERT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
        EXPECT_EQ(e->hitPoints, 150);
        EXPECT_EQ(sequence->facingMode, 1);
      }
      EXPECT_TRUE(e->bPrimary);
      // The first ones have left already, from the same point.
      if (n >= 2) {
        auto* start = dynamic_cast<MoverFixed*>(sequence->getPrevious());
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(start->position.y, 345.0f * zoom, 1e-2f) << "above the top centre by the field's height";
        EXPECT_EQ(start->parent.get(), nullptr);
      }
      auto* place = wavetest::moverOf<MoverNetPathPoint>(sequence);
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->getNetPath(), path);
      EXPECT_NEAR(place->t, float(n) / 64.0f, 1e-3f);
      EXPECT_EQ(place->blendStyle, 6);
      EXPECT_FLOAT_EQ(place->blendRate, 0.5f);
      EXPECT_EQ(place->lifetime, -1.0) << "on the comb for good";
    }
    EXPECT_EQ(ufos, 8);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone: a member leaves the queue every tenth of a second in the script's order, the UFO
// first; a member still waiting cannot be hit. Two seconds after the last one left, every
// member sits on its own place of the comb as the path has scrolled meanwhile (a hundredth of
// its length a second); the member killed on its way leaves a gap, the others keep their places
// and crawl on along the comb. Once all are killed (by nobody: no points) the wave is won with
// no clean sweep.
TEST(WaveClassicCombScript, TheChainTakesItsPlacesAndCrawlsRoundTheComb) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 25));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  auto* path = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer).at(0);
  const std::vector<Enemy*> members = membersOf(queue);
  ASSERT_EQ(members.size(), 64u);
  std::vector<int32_t> ids;
  for (Enemy* e : members) ids.push_back(e->objectUID);
  const double frame = gametest::SessionHarness::FRAME;
  std::map<size_t, double> released;
  const size_t gap = 20;
  bool bShot = false;
  for (int k = 0; k < int(7.0 / frame); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (size_t n = 0; n < ids.size(); ++n) {
      OxaBase* e = f.h.server->findObject(uint32_t(ids[n]));
      if (e && e->getParent() == queue && !released.count(n)) released[n] = f.gc->time;
    }
    if (!released.count(63)) {
      EXPECT_TRUE(members[63]->bIntangible) << "a waiting member cannot be hit";
      EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), released.size() - (bShot ? 1 : 0));
    }
    if (!bShot && released.count(gap) && f.gc->time - released[gap] >= 1.0) {
      f.h.asServer([&] { Enemy::die(members[gap], nullptr); });
      bShot = true;
    }
    f.h.frame();
  }
  ASSERT_EQ(released.size(), 64u);
  EXPECT_TRUE(released[0] <= released[1]) << "the UFO first";
  for (size_t n = 2; n < 64; ++n) {
    const double step = released[n] - released[n - 1];
    EXPECT_GE(step, 0.1 - 0.001) << n;
    EXPECT_LE(step, 0.1 + frame + 0.001) << n;
  }
  f.h.run(released[63] + 2.2 - f.gc->time);
  wavetest::holdFire(f.gc->enemyLayer);
  auto onPlace = [&](const char* when) {
    for (size_t n = 0; n < 64; ++n) {
      if (n == gap) continue;
      Vector3 want;
      path->getPointAt(float(n) / 64.0f, &want);
      for (Enemy* copy : f.copies(members[n]))
        EXPECT_LT((copy->getMoverSequence()->position - want).length(), 0.5f) << when << " member " << n;
    }
  };
  onPlace("settled");
  EXPECT_EQ(f.h.server->findObject(uint32_t(ids[gap])), nullptr);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 63u) << "the gap";
  // Five seconds on: the path has scrolled a twentieth of its length, the chain with it.
  const float scrolled = path->scrollOffset;
  const Vector3 ufoAt = members[8]->position;
  f.h.run(5.0);
  wavetest::holdFire(f.gc->enemyLayer);
  EXPECT_NEAR(path->scrollOffset - scrolled, 0.05f, 0.002f);
  EXPECT_GT((members[8]->position - ufoAt).length(), 20.0f) << "the chain crawls";
  onPlace("crawling");
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "nobody leaves on their own";
  EXPECT_EQ(wavetest::settledDivergence(f), "");

  EXPECT_EQ(wavetest::killEveryEnemyInPlay(f), 63);
  // The UFOs' pilots bail out of their wrecks, one chick each, and hold the wave open too; the
  // wrecks count as made and fall out of view.
  EXPECT_EQ(wavetest::killUntilWon(f, 20.0), 8);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 64 + 8 + 8);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 64 + 8);
  f.h.frames(2);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "no clean sweep";
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
