// Wave 40 on a server and two clients: one swaying anchor and eight column queues, each with
// the chicks' squad and then the chickens' squad, five each in a release queue, their entry
// paths by the field and their slots on the anchor in fixed units; the anchor's flat loop; the
// replacement rule (a column's chickens come once its chicks are gone, whatever the other
// columns do, and not while one of them lives); the chain bonus of a release queue only; and
// the wave won once all eighty are shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/classic/WaveClassicSwoop.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr int32_t WAVE = 40;
const float COLUMN_X[8] = {-250.0f, -178.571f, -107.143f, -35.714f, 35.714f, 107.143f, 178.571f, 250.0f};
const float ROW_Y[5] = {220.0f, 157.5f, 95.0f, 32.5f, -30.0f};
// Places travel as half floats (the server keeps what the clients read): within a quarter of a
// unit below 1024.
constexpr float PLACE = 0.26f;

// One column of the running wave: its queue, and per squad (chicks, then chickens) the squad
// and the five enemies of its release queue, in row order.
struct Column {
  EnemyGroupCappedQueue* queue = nullptr;
  EnemyGroup* squad[2] = {nullptr, nullptr};
  EnemyGroupTimedQueue* release[2] = {nullptr, nullptr};
  std::vector<Enemy*> enemies[2];
};

std::vector<Column> columnsOf(GameController* gc) {
  std::vector<Column> out;
  for (auto* q : childrenOf<EnemyGroupCappedQueue>(gc->enemyLayer)) {
    Column c;
    c.queue = q;
    const std::vector<Enemy*> squads = membersOf(q);
    for (size_t j = 0; j < squads.size() && j < 2; ++j) {
      c.squad[j] = dynamic_cast<EnemyGroup*>(squads[j]);
      if (!c.squad[j]) continue;
      const auto queues = childrenOf<EnemyGroupTimedQueue>(c.squad[j]);
      if (queues.size() != 1) continue;
      c.release[j] = queues[0];
      c.enemies[j] = membersOf(queues[0]);
    }
    out.push_back(c);
  }
  return out;
}

bool alive(WaveField& f, int32_t id) { return f.h.server->findObject(uint32_t(id)) != nullptr; }

// Where the slot (x, y) stands with the anchor where it is now.
Vector3 onAnchor(EnemyAnchor* anchor, float x, float y) {
  const Vector3 local(x, y, 0.0f);
  Vector3 out;
  anchor->local2world(&out, &local);
  return out;
}

}  // namespace

// At zoom 1 and 1.5: the wave's own settings; the anchor first in the enemy layer, banking a
// little and looping its one sway path (a closed loop through (100, 0) and (-100, 0) with
// vertical handles of 20, an eighth of it a second); then the eight column queues, one squad
// out at a time and no chain bonus; each squad holding one release queue (at once, then every
// half second); chicks of 250 hit points in the first, chickens of 500 with frames 28 to 36 in
// the second. Every enemy's entry drops in from above the top edge, swings through a point
// half a field below the centre with the column's sideways handle and heads up to the slot,
// a fifth of it a second, cut at 3 s; then its slot on the anchor, gliding in within 2 s. The
// field's zoom moves the entry's first two points only. The script itself draws nothing: only
// the constructions do, two for each chicken and the breathing phase of each chick.
TEST(WaveClassicSwoopScript, EightColumnsOfChicksThenChickensOnOneSwayingAnchor) {
  const float swing[8] = {-200.0f, -142.857f, -85.714f, -28.571f, 28.571f, 85.714f, 142.857f, 200.0f};
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, WAVE, zoom, 40 * 2 + 40));
    for (WaveClassicSwoop* w : wavetest::wavesOnEveryPeer<WaveClassicSwoop>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICSWOOP);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus) << "never a clean sweep";
      EXPECT_FALSE(w->bBoss);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
      EXPECT_EQ(w->variant, 0);
    }
    EXPECT_EQ(f.gc->lowerEnemyLayer->getFirstChild(), nullptr) << "no shared path";
    auto* anchor = dynamic_cast<EnemyAnchor*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(anchor, nullptr) << "the anchor first, ticking before the slots on it";
    EXPECT_FALSE(anchor->bPrimary);
    EXPECT_FALSE(anchor->bSecondary);
    MoverSequence* anchorSequence = anchor->getMoverSequence();
    EXPECT_EQ(anchorSequence->facingMode, 4);
    EXPECT_EQ(anchorSequence->loopMode, 1);
    auto* sway = wavetest::moverOf<MoverPath>(anchorSequence);
    ASSERT_NE(sway, nullptr);
    EXPECT_TRUE(sway->bValueIsRate);
    EXPECT_FLOAT_EQ(sway->value, 0.125f);
    EXPECT_TRUE(sway->path.bLooping);
    const auto loop = wavetest::pointsOf(sway->path);
    ASSERT_EQ(loop.size(), 3u) << "out, back and closed";
    const Vector3 loopPoints[3][2] = {{{100, 0, 0}, {0, -20, 0}}, {{-100, 0, 0}, {0, 20, 0}}, {{100, 0, 0}, {0, -20, 0}}};
    for (size_t n = 0; n < 3; ++n) {
      EXPECT_EQ(loop[n].first, loopPoints[n][0]) << n;
      EXPECT_EQ(loop[n].second, loopPoints[n][1]) << n;
    }

    const std::vector<Column> columns = columnsOf(f.gc);
    ASSERT_EQ(columns.size(), 8u);
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 9u) << "the anchor and the columns only";
    const float hw = 400.0f * zoom, hh = 300.0f * zoom;
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("column " + std::to_string(i));
      const Column& c = columns[size_t(i)];
      EXPECT_EQ(c.queue->maxActive, 1);
      EXPECT_FALSE(c.queue->bChainBonus);
      ASSERT_EQ(membersOf(c.queue).size(), 2u);
      const float u = float(i) / 7.0f;
      for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j == 0 ? "chicks" : "chickens");
        ASSERT_NE(c.squad[j], nullptr);
        EXPECT_EQ(c.squad[j]->getRuntimeClass(), EnemyGroup::staticRuntimeClass()) << "a plain group";
        EXPECT_FALSE(c.squad[j]->bPrimary);
        ASSERT_NE(c.release[j], nullptr) << "the squad's one member";
        EXPECT_EQ(childrenOf<OxaBase>(c.squad[j]).size(), 1u);
        EXPECT_TRUE(c.release[j]->bChainBonus);
        // As the half floats the clients read.
        EXPECT_NEAR(c.release[j]->releaseIntervalMin, 0.5, 1e-3);
        EXPECT_NEAR(c.release[j]->releaseIntervalMax, 0.5, 1e-3);
        ASSERT_EQ(c.enemies[j].size(), 5u);
        for (int k = 0; k < 5; ++k) {
          SCOPED_TRACE("row " + std::to_string(k));
          Enemy* e = c.enemies[j][size_t(k)];
          if (j == 0) {
            EXPECT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
            EXPECT_EQ(e->hitPoints, 250);
          } else {
            ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
            auto* chicken = static_cast<Viruvor*>(e);
            EXPECT_EQ(chicken->hitPoints, 500);
            EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
            EXPECT_EQ(chicken->skinVariant, 28 + 2 * k) << "the same frames in every column";
            EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          }
          EXPECT_TRUE(e->bPrimary);
          MoverSequence* s = e->getMoverSequence();
          EXPECT_EQ(s->facingMode, MoverSequence::FACING_HEADING) << "the default";
          EXPECT_EQ(s->loopMode, 0);
          const std::vector<Mover*> steps = childrenOf<Mover>(s);
          ASSERT_EQ(steps.size(), 2u);
          auto* entry = dynamic_cast<MoverPath*>(steps[0]);
          ASSERT_NE(entry, nullptr);
          EXPECT_TRUE(entry->bValueIsRate);
          EXPECT_NEAR(entry->value, 0.2f, 1e-3f);
          EXPECT_EQ(entry->easingStyle, 0);
          EXPECT_EQ(entry->lifetime, 3.0);
          EXPECT_EQ(entry->parent.get(), nullptr);
          const auto points = wavetest::pointsOf(entry->path);
          ASSERT_EQ(points.size(), 3u);
          EXPECT_NEAR(points[0].first.x, -0.25f * hw + 0.5f * hw * u, PLACE);
          EXPECT_NEAR(points[0].first.y, 1.15f * hh, PLACE) << "above the top edge";
          EXPECT_EQ(points[0].second, Vector3(0, -100, 0)) << "heading straight down";
          EXPECT_NEAR(points[1].first.x, -0.5f * hw + hw * u, PLACE);
          EXPECT_NEAR(points[1].first.y, -0.5f * hh, PLACE);
          EXPECT_NEAR(points[1].second.x, swing[i], PLACE);
          EXPECT_EQ(points[1].second.y, 0.0f);
          EXPECT_NEAR(points[2].first.x, COLUMN_X[i], PLACE);
          EXPECT_NEAR(points[2].first.y, ROW_Y[k], PLACE);
          EXPECT_EQ(points[2].second, Vector3(0, 50, 0));
          auto* holder = dynamic_cast<MoverFixed*>(steps[1]);
          ASSERT_NE(holder, nullptr);
          EXPECT_NEAR(holder->position.x, COLUMN_X[i], PLACE);
          EXPECT_NEAR(holder->position.y, ROW_Y[k], PLACE);
          EXPECT_NEAR(holder->rotation, 1.5707964f, 2e-3f);
          EXPECT_EQ(holder->blendStyle, 6);
          EXPECT_FLOAT_EQ(holder->blendRate, 0.5f);
          EXPECT_EQ(holder->parent.get(), anchor);
          EXPECT_EQ(holder->lifetime, -1.0) << "in the slot for good";
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone for 8 s: every column's chicks leave at once and then every half second, row 0
// first, and stand in their slots on the swaying anchor, which has flown one lap of its loop
// (x from -100 to 100, y within 15 of the line); no chicken has come, each waits unmoved and
// cannot be hit. Then the chicks of column 2 are shot one a frame in order: that column's
// chickens come at once, in order, into the same slots, while every other column keeps its
// chicks, and the column that lost four chicks of five, shot last first, keeps waiting; only
// the release queue's chain in order gives every player the bonus. Shot as they come, the
// wave is won after all eighty, the chickens included.
TEST(WaveClassicSwoopScript, AColumnsChickensReplaceItsChicksOnceTheyAreGone) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, WAVE));
  auto* anchor = dynamic_cast<EnemyAnchor*>(f.gc->enemyLayer->getFirstChild());
  ASSERT_NE(anchor, nullptr);
  const std::vector<Column> columns = columnsOf(f.gc);
  ASSERT_EQ(columns.size(), 8u);
  const double frame = gametest::SessionHarness::FRAME;
  // The release queues tick once their squad is out, from the script's frame on, 0.1 s before
  // play: the first chick of every column is out by then, the second 0.4 s into play.
  const double start = f.gc->time;
  std::vector<std::vector<double>> released(8, std::vector<double>(5, -1.0));
  std::vector<Vector3> waitingAt;
  for (const Column& c : columns)
    for (Enemy* e : c.enemies[1]) waitingAt.push_back(e->getMoverSequence()->position);
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  for (int n = 0; n < int(8.0 / frame); ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (int i = 0; i < 8; ++i)
      for (int k = 0; k < 5; ++k)
        if (released[i][k] < 0.0 && columns[i].enemies[0][k]->getParent() == columns[i].release[0])
          released[i][k] = f.gc->time;
    size_t w = 0;
    for (const Column& c : columns) {
      ASSERT_EQ(c.queue->getWaiting()->getFirstChild(), c.squad[1]) << "the chickens' squad waits";
      for (Enemy* e : c.enemies[1]) {
        EXPECT_TRUE(e->bIntangible);
        EXPECT_EQ(e->getMoverSequence()->position, waitingAt[w++]) << "unmoved";
      }
    }
    left = std::min(left, anchor->position.x), right = std::max(right, anchor->position.x);
    low = std::min(low, anchor->position.y), high = std::max(high, anchor->position.y);
    f.h.frame();
  }
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("chick " + std::to_string(i) + "," + std::to_string(k));
      if (k == 0) {
        EXPECT_EQ(released[i][0], start) << "out as play begins";
      } else {
        EXPECT_GE(released[i][k] - released[i][1], 0.5 * (k - 1) - 1e-9);
        EXPECT_LE(released[i][k] - released[i][1], 0.5 * (k - 1) + k * frame + 1e-9);
      }
      Enemy* chick = columns[i].enemies[0][k];
      EXPECT_FALSE(chick->bIntangible);
      const Vector3 slot = onAnchor(anchor, COLUMN_X[i], ROW_Y[k]);
      EXPECT_NEAR(chick->getMoverSequence()->position.x, slot.x, PLACE);
      EXPECT_NEAR(chick->getMoverSequence()->position.y, slot.y, PLACE);
    }
  }
  EXPECT_NEAR(left, -100.0f, 1.0f);
  EXPECT_NEAR(right, 100.0f, 1.0f);
  EXPECT_NEAR(low, -15.0f, 0.5f);
  EXPECT_NEAR(high, 15.0f, 0.5f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // Four chicks of column 5, the lowest first: no chain, no chickens.
  for (int k = 4; k >= 1; --k) {
    f.h.asServer([&] { Enemy::die(columns[5].enemies[0][size_t(k)], nullptr); });
    f.h.frame();
  }
  const int32_t chicksSquad = columns[2].squad[0]->objectUID, lastChick = columns[5].enemies[0][0]->objectUID;
  std::vector<int32_t> scores;
  for (PlayerInfo* p : f.players()) scores.push_back(p->score);
  // Column 2 in order, one a frame: the release queue's chain of five.
  for (int k = 0; k < 5; ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.asServer([&] { Enemy::die(columns[2].enemies[0][size_t(k)], nullptr); });
    f.h.frame();
  }
  int framesToChickens = 0;
  while (columns[2].enemies[1][0]->getParent() != columns[2].release[1] && framesToChickens < 10) {
    f.h.frame();
    ++framesToChickens;
  }
  EXPECT_LE(framesToChickens, 3) << "at once";
  EXPECT_EQ(columns[2].squad[1]->getParent(), columns[2].queue);
  EXPECT_FALSE(alive(f, chicksSquad)) << "the emptied squad went";
  for (size_t p = 0; p < scores.size(); ++p)
    EXPECT_EQ(f.players()[p]->score - scores[p], 5 * 500) << "one chain bonus, nobody's kills";
  std::vector<double> chickenOut(5, -1.0);
  for (int n = 0; n < int(8.0 / frame); ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (int k = 0; k < 5; ++k)
      if (chickenOut[k] < 0.0 && columns[2].enemies[1][k]->getParent() == columns[2].release[1])
        chickenOut[k] = f.gc->time;
    for (int i = 0; i < 8; ++i) {
      if (i == 2) continue;
      ASSERT_EQ(columns[i].queue->getWaiting()->getFirstChild(), columns[i].squad[1]) << "column " << i;
    }
    f.h.frame();
  }
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE("chicken " + std::to_string(k));
    ASSERT_GE(chickenOut[k], 0.0);
    EXPECT_NEAR(chickenOut[k] - chickenOut[0], 0.5 * k, k * frame + 1e-9);
    Enemy* chicken = columns[2].enemies[1][k];
    EXPECT_FALSE(chicken->bIntangible);
    const Vector3 slot = onAnchor(anchor, COLUMN_X[2], ROW_Y[k]);
    EXPECT_NEAR(chicken->getMoverSequence()->position.x, slot.x, PLACE) << "the chicks' slot";
    EXPECT_NEAR(chicken->getMoverSequence()->position.y, slot.y, PLACE) << "the chicks' slot";
  }
  EXPECT_TRUE(alive(f, lastChick));
  EXPECT_EQ(columns[5].queue->getWaiting()->getFirstChild(), columns[5].squad[1]) << "one chick holds them back";
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  const int killed = wavetest::killUntilWon(f, 60.0);
  EXPECT_EQ(killed, 80 - 4 - 5);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 80);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 80);
  f.h.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
