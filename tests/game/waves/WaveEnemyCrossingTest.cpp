// Wave 27 on a server and two clients: the exit height drawn again until it stands a tenth of
// the field's height from the entry height; one queue of fifteen convoys, each its own queue of
// a bomber UFO and one to nine chicks sharing one Z path of 8 s through the convoy's bend and
// heights, mirrored by its side, with a removal after it; the convoys leaving every 3 s from
// alternate sides, their members every half second, survivors removed beyond the exit edge
// without points; and the clean sweep offered.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoBomber.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/WaveEnemyCrossing.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

// The exit height on a field 600 high (heights from draws up to 420, less 150): drawn until it
// stands at least 60 from the entry height, exactly 60 being far enough; each redraw takes the
// next draw, so the convoys after it see other numbers.
TEST(WaveEnemyCrossingHeights, TheExitHeightIsRedrawnUntilATenthAway) {
  const struct {
    float y0;
    std::vector<float> draws;
    float y1;
    size_t used;
  } cases[] = {
      {0.0f, {300.0f}, 150.0f, 1},
      {0.0f, {210.0f}, 60.0f, 1},
      {0.0f, {209.9f, 90.0f}, -60.0f, 2},
      {0.0f, {100.0f, 150.0f, 200.0f, 230.0f}, 80.0f, 4},
      {-150.0f, {0.0f, 59.0f, 61.0f}, -89.0f, 3},
      {269.0f, {419.0f, 360.0f, 358.0f}, 208.0f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("y0 " + std::to_string(c.y0) + ", first draw " + std::to_string(c.draws[0]));
    size_t used = 0;
    const float y1 = WaveEnemyCrossing::exitHeight(c.y0, 600.0f, [&](float band) {
      EXPECT_FLOAT_EQ(band, 420.0f);
      return used < c.draws.size() ? c.draws[used++] : c.draws.back();
    });
    EXPECT_NEAR(y1, c.y1, 1e-3f);
    EXPECT_EQ(used, c.used);
  }
  EXPECT_FLOAT_EQ(WaveEnemyCrossing::heightOf(0.0f, 900.0f), -225.0f) << "the band follows the field";
  EXPECT_FLOAT_EQ(WaveEnemyCrossing::bandOf(900.0f), 630.0f);
  EXPECT_EQ(WaveEnemyCrossing::sideOf(0), -1) << "the first from the right";
  EXPECT_EQ(WaveEnemyCrossing::sideOf(1), 1);
  EXPECT_EQ(WaveEnemyCrossing::sideOf(14), -1);
}

// At the wave's zoom and a wider one, on every peer: the convoy queue alone in the enemy layer,
// 3 s apart, holding fifteen convoy queues of half a second; each convoy as its draws (size,
// bend, entry height, exit height redrawn, replayed on a copy of the generator) make it: the
// UFO first (1,400 hit points, never tilting), then chicks (150, banking), every member on its
// own path of 8 s in the mixed style through the same four points, the ends 5 % of the width
// beyond the edges, every tangent along the convoy's way; a removal after the path.
TEST(WaveEnemyCrossingScript, FifteenConvoysOfAUfoAndChicksOnTheirZPaths) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 27, zoom, &before, &after));
    for (WaveEnemyCrossing* w : wavetest::wavesOnEveryPeer<WaveEnemyCrossing>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEENEMYCROSSING);
      EXPECT_TRUE(w->bKillBonus) << "the clean sweep is offered";
      EXPECT_FALSE(w->bKillBonusVoid);
    }
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the convoy queue alone";
    auto* convoys = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    EXPECT_NEAR(convoys->releaseIntervalMin, 3.0, 1e-3);
    EXPECT_NEAR(convoys->releaseIntervalMax, 3.0, 1e-3);
    const std::vector<Enemy*> groups = membersOf(convoys);
    ASSERT_EQ(groups.size(), 15u);
    const EdgeRect field = f.gc->getPlayfieldBounds();
    const float w = field.right - field.left, h = field.top - field.bottom;
    NetRandom replay = before;
    int redrawn = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
      SCOPED_TRACE("convoy " + std::to_string(g));
      int n = 0;
      float x0 = 0.0f, y0 = 0.0f, y1 = 0.0f;
      wavetest::asEveryPeer(f, [&] {
        n = int(replay.getI(9)) + 2;
        x0 = replay.getF(0.8f * w) - 0.4f * w;
        y0 = replay.getF(0.7f * h) - 0.25f * h;
        do {
          y1 = replay.getF(0.7f * h) - 0.25f * h;
          if (std::fabs(y0 - y1) < 0.1f * h) ++redrawn;
        } while (std::fabs(y0 - y1) < 0.1f * h);
        for (int i = 1; i < n; ++i) replay.next();  // the chicks' constructions
      });
      auto* convoy = dynamic_cast<EnemyGroupTimedQueue*>(groups[g]);
      ASSERT_NE(convoy, nullptr);
      EXPECT_NEAR(convoy->releaseIntervalMin, 0.5, 1e-3);
      EXPECT_NEAR(convoy->releaseIntervalMax, 0.5, 1e-3);
      const std::vector<Enemy*> members = membersOf(convoy);
      ASSERT_EQ(int(members.size()), n);
      const float s = g % 2 == 1 ? 1.0f : -1.0f;
      const Vector3 want[4] = {Vector3(-s * 0.55f * w, y0, 0.0f), Vector3(s * x0, y0, 0.0f), Vector3(s * x0, y1, 0.0f),
                               Vector3(s * 0.55f * w, y1, 0.0f)};
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("member " + std::to_string(i));
        Enemy* e = members[size_t(i)];
        if (i == 0) {
          ASSERT_EQ(e->getRuntimeClass(), UfoBomber::staticRuntimeClass());
          EXPECT_EQ(e->hitPoints, 1400);
        } else {
          ASSERT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
          EXPECT_EQ(e->hitPoints, 150);
        }
        MoverSequence* sequence = e->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, i == 0 ? 0 : 1);
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 2u) << "the path and the removal";
        auto* path = dynamic_cast<MoverPath*>(steps[0]);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->pathStyle, 2);
        EXPECT_TRUE(path->bValueIsRate);
        EXPECT_FLOAT_EQ(path->value, 0.125f);
        const auto points = wavetest::pointsOf(path->path);
        ASSERT_EQ(points.size(), 4u);
        for (int p = 0; p < 4; ++p) {
          EXPECT_NEAR(points[size_t(p)].first.x, want[p].x, 1e-2f) << "point " << p + 1;
          EXPECT_NEAR(points[size_t(p)].first.y, want[p].y, 1e-2f) << "point " << p + 1;
          EXPECT_FLOAT_EQ(points[size_t(p)].second.x, s * 100.0f);
          EXPECT_EQ(points[size_t(p)].second.y, 0.0f);
        }
        EXPECT_GE(std::fabs(points[0].first.y - points[3].first.y), 0.1f * h - 1e-3f);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr);
      }
    }
    EXPECT_TRUE(replay == after) << "the script draws this and no more";
    std::printf("zoom %.1f: %d exit heights drawn again\n", zoom, redrawn);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone: the convoys leave every 3 s, the first from the right, the next from the left, in
// turn; inside a convoy the UFO first and a chick every half second. Each member enters beyond
// its edge and, 8 s later, is removed beyond the other one without dying: no points, no kill.
// Once every convoy has crossed unharmed the wave is over, no clean sweep given.
TEST(WaveEnemyCrossingScript, ConvoysCrossInTurnAndSurvivorsAreRemovedAtTheExit) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 27));
  auto* convoys = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> groups = membersOf(convoys);
  ASSERT_EQ(groups.size(), 15u);
  struct Seen {
    double released = -1.0, gone = -1.0;
    float entryX = 0.0f, lastX = 0.0f;
  };
  std::map<uint32_t, Seen> seen;
  std::map<size_t, double> convoyOut;
  std::vector<std::vector<uint32_t>> ids(groups.size());
  std::vector<uint32_t> convoyIds;
  for (Enemy* g : groups) convoyIds.push_back(uint32_t(g->objectUID));
  for (size_t g = 0; g < groups.size(); ++g)
    for (Enemy* e : membersOf(static_cast<EnemyGroupTimedQueue*>(groups[g]))) ids[g].push_back(uint32_t(e->objectUID));
  const double frame = gametest::SessionHarness::FRAME;
  for (int k = 0; k < int(70.0 / frame) && f.gc->state == GameController::PLAYING; ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (size_t g = 0; g < groups.size(); ++g) {
      OxaBase* convoy = f.h.server->findObject(convoyIds[g]);
      if (convoy && convoy->getParent() == convoys && !convoyOut.count(g)) convoyOut[g] = f.gc->time;
      for (uint32_t id : ids[g]) {
        Seen& s = seen[id];
        auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id));
        if (e && e->getParent() && e->getParent()->getParent() == convoys && s.released < 0.0) {
          s.released = f.gc->time;
          s.entryX = e->position.x;
        }
        if (e && s.released >= 0.0) s.lastX = e->position.x;
        if (!e && s.released >= 0.0 && s.gone < 0.0) s.gone = f.gc->time;
      }
    }
    f.h.frame();
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "over once all have crossed";
  ASSERT_EQ(convoyOut.size(), 15u);
  // The first convoy and its UFO left at the queues' first ticks, before the loop looked; the
  // others are seen leaving.
  for (size_t g = 2; g < 15; ++g) EXPECT_NEAR(convoyOut[g] - convoyOut[g - 1], 3.0, frame + 0.01) << g;
  const float w = 800.0f;
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE("convoy " + std::to_string(g));
    const float s = g % 2 == 1 ? 1.0f : -1.0f;
    for (size_t i = 0; i < ids[g].size(); ++i) {
      const Seen& m = seen[ids[g][i]];
      ASSERT_GE(m.released, 0.0) << "member " << i;
      ASSERT_GE(m.gone, 0.0) << "member " << i;
      const bool bSeenLeaving = g > 0 || i > 0;
      if (i > 0 && (g > 0 || i > 1)) {
        EXPECT_NEAR(m.released - seen[ids[g][i - 1]].released, 0.5, frame + 0.01) << "member " << i;
      }
      if (bSeenLeaving) {
        EXPECT_NEAR(m.gone - m.released, 8.0, 3 * frame + 0.01) << "member " << i;
      }
      EXPECT_LT(s * m.entryX, -0.5f * w) << "in beyond the entry edge";
      EXPECT_GT(s * m.lastX, 0.5f * w) << "out beyond the exit edge";
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(ids[g][i]), nullptr);
    }
  }
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  f.h.frames(2);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "removed, not killed: no points, no sweep";
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
