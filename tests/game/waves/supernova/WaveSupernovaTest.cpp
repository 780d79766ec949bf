// The supernova waves on a server and two clients: the rocks' speed and release interval by
// variant (700 every 0.25 s to 1000 every 0.175 s), the texts and remarks by the wave's place
// in the chapter; waves 70 to 77 at view angle 0 and zoom 3 with forty large rocks in one queue,
// each 0.4 half widths beyond the right edge at a drawn height, flying toward -x, 160 draws in
// that order on every peer; wave 78 with its texts, a safebox crossing the field in eight
// seconds and its removal, and ten rocks at 1000 every 0.7 s, 44 draws; and Dave's remarks in a
// game of one local player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Safebox.h"
#include "game/enemies/SupernovaChunk.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/supernova/WaveSupernova.h"
#include "game/waves/supernova/WaveSupernovaSafebox.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::membersAs;
using wavetest::WaveField;

namespace {

constexpr float PI = 3.1415927410125732f;

// The rocks of a queue checked against the script's draws replayed from `replay`: the height,
// then the shape and the two draws of the roll and spin, each rock large at the speed toward
// -x, the ones still waiting at x = 1.4 half widths.
void expectStream(WaveField& f, EnemyGroupTimedQueue* queue, NetRandom& replay, size_t count, float speed) {
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float height = field.top - field.bottom;
  const std::vector<SupernovaChunk*> rocks = membersAs<SupernovaChunk>(queue);
  ASSERT_EQ(rocks.size(), count);
  const std::vector<Enemy*> waiting = childrenOf<Enemy>(queue->getWaiting());
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("rock " + std::to_string(i));
    const float y = -0.5f * height + drawF(replay, height);
    const auto shape = static_cast<int32_t>(replay.next() % 9u);
    replay.next();
    replay.next();
    ASSERT_NE(rocks[i], nullptr);
    const bool bWaits = i + waiting.size() >= count;
    for (SupernovaChunk* copy : f.copies(rocks[i])) {
      EXPECT_EQ(copy->chunkSize, SupernovaChunk::LARGE);
      EXPECT_EQ(copy->chunkShape, shape);
      EXPECT_NEAR(copy->velocity.x, -speed, 0.5f);
      EXPECT_NEAR(copy->velocity.y, 0.0f, 1e-3f);
      EXPECT_NEAR(copy->scale.x, 3.0f, 1e-5f) << "a large rock at zoom 3";
      EXPECT_FLOAT_EQ(copy->position.y, y);
      if (bWaits) {
        EXPECT_FLOAT_EQ(copy->position.x, 1680.0f) << "1.4 half widths at zoom 3";
      }
    }
  }
}

std::vector<Mover*> stepsOf(Enemy* e) {
  MoverSequence* s = e->getMoverSequence();
  std::vector<Mover*> steps;
  if (Mover* p = s->getPrevious()) steps.push_back(p);
  for (Mover* m : childrenOf<Mover>(s)) steps.push_back(m);
  return steps;
}

}  // namespace

// The speed 700 + 300 p and the interval (10 - 3 p) / 40 for p = v / 7; the header and
// subtitle at the chapter's places 0, 3 and 6 and none elsewhere; the start's remarks at 2, 5
// and 7.
TEST(WaveSupernovaRules, SpeedsIntervalsTextsAndRemarks) {
  const struct {
    int32_t variant;
    float speed;
    double interval;
  } paces[] = {{0, 700.0f, 0.25},         {1, 742.857f, 0.239286}, {2, 785.714f, 0.228571}, {3, 828.571f, 0.217857},
               {4, 871.429f, 0.207143},   {5, 914.286f, 0.196429}, {6, 957.143f, 0.185714}, {7, 1000.0f, 0.175}};
  for (const auto& c : paces) {
    EXPECT_NEAR(WaveSupernova::speedOf(c.variant), c.speed, 1e-3f) << c.variant;
    EXPECT_NEAR(WaveSupernova::intervalOf(c.variant), c.interval, 1e-6) << c.variant;
    EXPECT_NEAR(39.0 * WaveSupernova::intervalOf(c.variant), 39.0 * c.interval, 1e-3) << "the last release";
  }
  const struct {
    int32_t place;
    int32_t header, subtitle, remark;
  } texts[] = {{0, tid::WAVESUPERNOVA1, tid::WAVESUPERNOVA3A, 0}, {1, 0, 0, 0},
               {2, 0, 0, tid::BUBBLESUPERNOVA2},                   {3, 0, tid::WAVESUPERNOVA3B, 0},
               {4, 0, 0, 0},                                        {5, 0, 0, tid::BUBBLESUPERNOVA3},
               {6, 0, tid::WAVESUPERNOVA3C, 0},                     {7, 0, 0, tid::BUBBLESUPERNOVA4},
               {8, 0, 0, 0}};
  for (const auto& c : texts) {
    EXPECT_EQ(WaveSupernova::headerOf(c.place), c.header) << c.place;
    EXPECT_EQ(WaveSupernova::subtitleOf(c.place), c.subtitle) << c.place;
    EXPECT_EQ(WaveSupernova::startRemarkOf(c.place), c.remark) << c.place;
  }
}

// Each of waves 70 to 77 on every peer: the title, its texts by place, view angle 0 at zoom 3
// (a field of 2400 by 1800), one queue in the enemy layer releasing at the variant's interval,
// forty large rocks in it at the variant's speed from the script's 160 draws and no others.
TEST(WaveSupernovaScript, FortyLargeRocksAtTheVariantsPace) {
  for (int32_t wave = 70; wave <= 77; ++wave) {
    SCOPED_TRACE(wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, wave, 0.0f, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), 160);
    const int32_t variant = wave - 70;
    for (WaveSupernova* w : wavetest::wavesOnEveryPeer<WaveSupernova>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, variant);
      EXPECT_EQ(w->titleText, tid::WAVESUPERNOVA2);
      EXPECT_EQ(w->headerText, WaveSupernova::headerOf(variant));
      EXPECT_EQ(w->subtitleText, WaveSupernova::subtitleOf(variant));
      EXPECT_EQ(w->viewAngle, 0.0f);
      EXPECT_EQ(w->zoom, 3.0f);
    }
    const EdgeRect field = f.gc->getPlayfieldBounds();
    EXPECT_FLOAT_EQ(field.right - field.left, 2400.0f);
    EXPECT_FLOAT_EQ(field.top - field.bottom, 1800.0f);
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    EXPECT_NEAR(queue->releaseIntervalMin, WaveSupernova::intervalOf(variant), 1e-3);
    EXPECT_NEAR(queue->releaseIntervalMax, WaveSupernova::intervalOf(variant), 1e-3);
    NetRandom replay = before;
    expectStream(f, queue, replay, 40, WaveSupernova::speedOf(variant));
    EXPECT_TRUE(replay == after) << "the script draws this and no more";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Wave 78 on every peer: its three texts at view angle 0 and zoom 3; a safebox of the planet's
// hit points starting 1.21 half widths beyond the right edge at a height in 0.7 of the half
// height either side, one eight-second crossing at an eighth a second to as far beyond the
// left edge at a second such height, then its removal; a queue of ten large rocks at 1000 every
// 0.7 s; 44 draws in that order.
TEST(WaveSupernovaSafeboxScript, ASafeboxCrossesAmongTenRocks) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playAt(f, 78, 0.0f, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 44);
  for (WaveSupernovaSafebox* w : wavetest::wavesOnEveryPeer<WaveSupernovaSafebox>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, tid::WAVESUPERNOVA1);
    EXPECT_EQ(w->titleText, tid::WAVESUPERNOVASAFEBOX2);
    EXPECT_EQ(w->subtitleText, tid::WAVESUPERNOVASAFEBOX3);
    EXPECT_EQ(w->viewAngle, 0.0f);
    EXPECT_EQ(w->zoom, 3.0f);
  }
  const float hh = 900.0f;
  NetRandom replay = before;
  replay.next();  // the box's side of roll
  replay.next();  // and its rate
  const float startY = -0.35f * 1800.0f + drawF(replay, 0.35f * 1800.0f - (-0.35f * 1800.0f));
  const float endY = -0.35f * 1800.0f + drawF(replay, 0.35f * 1800.0f - (-0.35f * 1800.0f));
  ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 2u) << "the box and the queue";
  const std::vector<Safebox*> boxes = childrenOf<Safebox>(f.gc->enemyLayer);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->hitPoints, Safebox::hitPointsOn(7));
  const std::vector<Mover*> steps = stepsOf(boxes[0]);
  ASSERT_EQ(steps.size(), 3u);
  auto* start = dynamic_cast<MoverFixed*>(steps[0]);
  auto* crossing = dynamic_cast<MoverFixed*>(steps[1]);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(crossing, nullptr);
  EXPECT_NEAR(start->position.x, 1.21f * 1200.0f, 1e-2f);
  EXPECT_FLOAT_EQ(start->position.y, startY);
  EXPECT_NEAR(crossing->position.x, -1.21f * 1200.0f, 1e-2f);
  EXPECT_FLOAT_EQ(crossing->position.y, endY);
  for (float y : {startY, endY}) {
    EXPECT_GE(y, -0.7f * hh);
    EXPECT_LT(y, 0.7f * hh);
  }
  EXPECT_EQ(crossing->blendStyle, 1);
  EXPECT_FLOAT_EQ(crossing->blendRate, 0.125f);
  EXPECT_EQ(crossing->lifetime, 8.0);
  EXPECT_NE(dynamic_cast<MoverIdle*>(steps[2]), nullptr) << "a box let through leaves";

  const std::vector<EnemyGroupTimedQueue*> queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  ASSERT_EQ(queues.size(), 1u);
  EXPECT_NEAR(queues[0]->releaseIntervalMin, 0.7, 1e-3);
  EXPECT_NEAR(queues[0]->releaseIntervalMax, 0.7, 1e-3);
  expectStream(f, queues[0], replay, 10, 1000.0f);
  EXPECT_TRUE(replay == after);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // Left alone, the box is gone after its crossing without dying, and the wave ends by itself.
  const auto uid = static_cast<uint32_t>(boxes[0]->objectUID);
  f.h.run(8.5);
  EXPECT_EQ(f.h.server->findObject(uid), nullptr);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_TRUE(f.runToState(GameController::WAVE_WON, 400) || f.gc->wave == 79) << "every rock flew out";
}

// A game of one local player: wave 70 says "Open fire!" as its rocks are made, 72 "Incoming
// flaming death!", 75 "Keep her steady, now!" and 77 "Almost there!" at the start, the others
// nothing; a networked game says nothing, and the scripts draw the same either way.
TEST(WaveSupernovaRemarks, DaveMarksTheRunToTheCore) {
  const wavetest::ShipLines cases[] = {{70, tid::BUBBLESUPERNOVA1}, {71, 0}, {72, tid::BUBBLESUPERNOVA2}, {73, 0},
                                       {75, tid::BUBBLESUPERNOVA3}, {77, tid::BUBBLESUPERNOVA4}, {78, 0}};
  for (const wavetest::ShipLines& c : cases) wavetest::expectTheShipsLinesInALocalGameOnly(c);
}
