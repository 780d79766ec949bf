// Wave 94, "Droid Highway", on a server and two clients: the lanes' directions and heights and
// the droids' kinds and places; the script's anchor, its figure of eight, four scrolling lanes
// in the path layer and thirty-two droids on them in the anchor's frame, drawing one number a
// droid and no more; in play the anchor coming down from above the field onto its figure of
// eight, the lanes carrying their droids each its own way and wrapping them round, the wave won
// once every droid is gone though the anchor still moves, with no clean-sweep bonus; the ship's
// line in a local game only; and the wave's own messages, registered under
// their ids, a client's or a misdirected one dropped with a warning. Ids, poses, scores and
// generators agree, under two seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/droids/WaveDroidRows.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

// A field whose shared generator starts from the seed, the players with ships.
struct RowsField : WaveField {
  explicit RowsField(uint32_t seed) : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), seed); });
    h.frames(2);
    giveShips();
  }
};

// What the script leaves: the anchor, the lanes top to bottom and the droids lane by lane.
struct Highway {
  EnemyAnchor* anchor = nullptr;
  std::vector<NetBezierPath*> lanes;
  std::vector<Droid*> droids;
};
Highway highwayOf(GameController* gc) {
  Highway w;
  const auto anchors = childrenOf<EnemyAnchor>(gc->enemyLayer);
  if (!anchors.empty()) w.anchor = anchors.front();
  w.lanes = childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
  w.droids = childrenOf<Droid>(gc->enemyLayer);
  return w;
}

// A world point in the anchor's frame (its place and its tilt).
Vector3 inAnchorFrame(const Enemy* anchor, Vector3 p) {
  const float c = std::cos(anchor->rotation.z), s = std::sin(anchor->rotation.z);
  const Vector3 d = p - anchor->position;
  return {c * d.x + s * d.y, -s * d.x + c * d.y, 0.0f};
}

float widthOf(GameController* gc) {
  const EdgeRect field = gc->getPlayfieldBounds();
  return field.right - field.left;
}
float heightOf(GameController* gc) {
  const EdgeRect field = gc->getPlayfieldBounds();
  return field.top - field.bottom;
}

using wavetest::said;

}  // namespace

// Lanes 0 and 2 run to the right, 1 and 3 to the left, 220, 153.33, 86.67 and 20 above the
// anchor; the top lane is zapper, drone, zapper, drone... in parameter order, eighths apart.
TEST(WaveDroidRowsLanes, DirectionsHeightsKindsAndPlaces) {
  const struct {
    int lane;
    float sign, height;
    const char* kinds;  // Z a zapper, D a drone, by place
  } table[] = {
      {0, 1.0f, 220.0f, "ZDZDZDZD"},
      {1, -1.0f, 153.333f, "DDDDDDDD"},
      {2, 1.0f, 86.667f, "DDDDDDDD"},
      {3, -1.0f, 20.0f, "DDDDDDDD"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE("lane " + std::to_string(r.lane));
    EXPECT_EQ(WaveDroidRows::laneSign(r.lane), r.sign);
    EXPECT_NEAR(WaveDroidRows::laneHeight(r.lane), r.height, 1e-3f);
    std::string kinds;
    for (int c = 0; c < WaveDroidRows::DROIDS_PER_LANE; ++c) kinds += WaveDroidRows::isZapper(r.lane, c) ? 'Z' : 'D';
    EXPECT_EQ(kinds, r.kinds);
  }
  const float places[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
  for (int c = 0; c < 8; ++c) EXPECT_FLOAT_EQ(WaveDroidRows::placeOf(c), places[c]) << c;
  EXPECT_EQ(WaveDroidRows::LANES * WaveDroidRows::DROIDS_PER_LANE, 32);
}

// Wave 94 on every peer under two seeds: the wave's defaults (no clean-sweep bonus); in the
// enemy layer the anchor first, then the 32 droids lane by lane; the anchor tilting with its
// motion and looping its figure of eight (through (100, 0) and (-100, 0), handles straight down,
// closed, an eighth of a lap a second, blended in by style 3 at 1/8 a second); four straight
// lanes in the path layer, scrolling a tenth a second and looping, from 0.75 W behind the centre
// to 0.75 W ahead in their direction; each droid of its lane's kind, upright, at its eighth of
// the lane in the anchor's frame. The script draws 32 numbers, one a droid, and no more.
TEST(WaveDroidRowsScript, AnAnchorFourLanesAndThirtyTwoDroids) {
  for (uint32_t seed : {11u, 20261229u}) {
    SCOPED_TRACE(seed);
    RowsField f(seed);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 94, 0.0f, &before, &after));
    for (WaveDroidRows* w : wavetest::wavesOnEveryPeer<WaveDroidRows>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->variant, 0);
      EXPECT_EQ(w->titleText, tid::WAVEDROIDROWS);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    EXPECT_EQ(said(tid::WAVEDROIDROWS), "Droid Highway");
    EXPECT_EQ(wavetest::drawsBetween(before, after), 32) << "one bob a droid";

    const float w = widthOf(f.gc);
    for (GameController* gc : f.controllers()) {
      SCOPED_TRACE(gc == f.gc ? "server" : "client");
      std::string order;
      for (ChildIterator it(gc->enemyLayer); !it.bEnd; it.advance())
        order += dynamic_cast<EnemyAnchor*>(it.current) ? "A" : dynamic_cast<DroidZapper*>(it.current) ? "Z"
                 : dynamic_cast<DroidDrone*>(it.current)  ? "D"
                                                          : "?";
      EXPECT_EQ(order, "AZDZDZDZD" + std::string(24, 'D'));
      const Highway hw = highwayOf(gc);
      ASSERT_NE(hw.anchor, nullptr);
      MoverSequence* a = hw.anchor->getMoverSequence();
      EXPECT_EQ(a->facingMode, 4);
      auto* sway = wavetest::moverOf<MoverPath>(a);
      ASSERT_NE(sway, nullptr);
      EXPECT_TRUE(sway->bValueIsRate);
      EXPECT_FLOAT_EQ(sway->value, 0.125f);
      EXPECT_EQ(sway->blendStyle, 3);
      EXPECT_FLOAT_EQ(sway->blendRate, 0.125f);
      const auto swayPoints = wavetest::pointsOf(sway->path);
      ASSERT_EQ(swayPoints.size(), 3u) << "two points, closed";
      const float swayX[] = {100.0f, -100.0f, 100.0f};
      for (size_t i = 0; i < 3; ++i) {
        wavetest::expectPoint(swayPoints[i].first, Vector3(swayX[i], 0, 0), 1e-3f, "sway point");
        wavetest::expectPoint(swayPoints[i].second, Vector3(0, -100, 0), 1e-3f, "sway handle");
      }

      ASSERT_EQ(hw.lanes.size(), 4u);
      ASSERT_EQ(hw.droids.size(), 32u);
      for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE("lane " + std::to_string(r));
        NetBezierPath* lane = hw.lanes[size_t(r)];
        const float s = WaveDroidRows::laneSign(r), y = WaveDroidRows::laneHeight(r);
        EXPECT_EQ(lane->style, 1);
        EXPECT_FLOAT_EQ(lane->scrollSpeed, 0.1f);
        EXPECT_FLOAT_EQ(lane->headingOffset, 0.0f);
        EXPECT_TRUE(lane->bLooping);
        const auto points = wavetest::pointsOf(lane->path);
        ASSERT_EQ(points.size(), 2u);
        wavetest::expectPoint(points[0].first, Vector3(-0.75f * w * s, y, 0), 1e-2f, "start");
        wavetest::expectPoint(points[1].first, Vector3(0.75f * w * s, y, 0), 1e-2f, "end");
        for (const auto& p : points) wavetest::expectPoint(p.second, Vector3(100.0f * s, 0, 0), 1e-3f, "handle");
        for (int c = 0; c < 8; ++c) {
          SCOPED_TRACE("droid " + std::to_string(c));
          Droid* d = hw.droids[size_t(r * 8 + c)];
          const bool bZapper = WaveDroidRows::isZapper(r, c);
          EXPECT_EQ(d->getRuntimeClass(),
                    bZapper ? DroidZapper::staticRuntimeClass() : DroidDrone::staticRuntimeClass());
          EXPECT_EQ(d->hitPoints, bZapper ? 3000 : 2000);
          MoverSequence* sequence = d->getMoverSequence();
          EXPECT_EQ(sequence->facingMode, 0);
          const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
          auto* ride = wavetest::moverOf<MoverNetPathPoint>(sequence);
          ASSERT_NE(ride, nullptr);
          EXPECT_LE(steps.size(), 1u) << "the lane point alone";
          EXPECT_EQ(ride->getNetPath(), lane);
          EXPECT_EQ(ride->parent.get(), hw.anchor) << "in the anchor's frame";
          EXPECT_FLOAT_EQ(ride->t, float(c) / 8.0f);
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// In play: the anchor starts 0.075 H above the top edge, is on its figure of eight at (100, 0)
// after one 8-s lap and again after the next, tilting at most a sixteenth of a radian. In the
// anchor's frame each droid keeps its lane's height, the droids of a lane 0.1875 W apart, the
// lane carrying them 0.15 W a second its own way; the last droid of each lane reaches the
// lane's end 0.75 W ahead and comes back 0.75 W behind. Every droid killed ends the wave while
// the anchor still sways; the kills pay no clean-sweep bonus. The peers agree throughout.
TEST(WaveDroidRowsPeers, LanesScrollAndWrapUnderTheSwayingAnchor) {
  for (uint32_t seed : {5u, 0x94949494u}) {
    SCOPED_TRACE(seed);
    RowsField f(seed);
    ASSERT_TRUE(wavetest::playAt(f, 94));
    wavetest::holdFire(f.gc->enemyLayer);
    const Highway hw = highwayOf(f.gc);
    ASSERT_NE(hw.anchor, nullptr);
    ASSERT_EQ(hw.droids.size(), 32u);
    const float w = widthOf(f.gc), h = heightOf(f.gc);
    EXPECT_NEAR(hw.anchor->position.x, 0.0f, 5.0f);
    // A few frames of the blend have passed since the script placed it.
    EXPECT_NEAR(hw.anchor->position.y, 0.575f * h, 15.0f) << "above the top edge";
    EXPECT_GT(hw.anchor->position.y, 0.5f * h);

    auto local = [&](int r, int c) {
      return inAnchorFrame(hw.anchor, hw.droids[size_t(r * 8 + c)]->getMoverSequence()->position);
    };
    // Along the lane in its own direction, from its start, as a share of its 1.5 W length.
    auto along = [&](int r, int c) { return (local(r, c).x * WaveDroidRows::laneSign(r) + 0.75f * w) / (1.5f * w); };
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 8; ++c) {
        EXPECT_NEAR(local(r, c).y, WaveDroidRows::laneHeight(r), 0.5f) << r << "," << c;
        if (c > 0) {
          const float gap = std::fmod(along(r, c) - along(r, c - 1) + 1.0f, 1.0f);
          EXPECT_NEAR(gap * 1.5f * w, 0.1875f * w, 0.5f) << r << "," << c;
        }
      }
    }

    // One second on, every droid 0.15 W further its lane's way (the last of a lane wraps
    // within the next 1.25 s, so droid 0 is measured).
    std::vector<float> at0;
    for (int r = 0; r < 4; ++r) at0.push_back(along(r, 0));
    const double t0 = f.gc->time;
    while (f.gc->time - t0 < 1.0 - 1e-6) f.h.frame();
    const double dt = f.gc->time - t0;
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR((along(r, 0) - at0[size_t(r)]) * 1.5f * w, 0.15f * w * float(dt), 0.5f) << "lane " << r;

    // The last droid of each lane, 7/8 along and moving on, comes to the end and reappears at
    // the start, within the next 1.5 s.
    std::vector<float> lastBefore(4, 0.0f), firstAfter(4, -1.0f);
    std::vector<bool> wrapped(4, false);
    for (int k = 0; k < int(1.5 / f.h.frameTime); ++k) {
      std::vector<float> prev;
      for (int r = 0; r < 4; ++r) prev.push_back(local(r, 7).x * WaveDroidRows::laneSign(r));
      f.h.frame();
      for (int r = 0; r < 4; ++r) {
        const float now = local(r, 7).x * WaveDroidRows::laneSign(r);
        if (!wrapped[size_t(r)] && now < prev[size_t(r)]) {
          wrapped[size_t(r)] = true;
          lastBefore[size_t(r)] = prev[size_t(r)];
          firstAfter[size_t(r)] = now;
        }
      }
    }
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE("lane " + std::to_string(r));
      ASSERT_TRUE(wrapped[size_t(r)]);
      EXPECT_GT(lastBefore[size_t(r)], 0.74f * w) << "near the end, 0.75 W ahead";
      EXPECT_LT(firstAfter[size_t(r)], -0.74f * w) << "back at the start, 0.75 W behind";
    }

    // After the first lap and the second, the anchor at (100, 0); never tilting more than 1/16.
    float mostTilt = 0.0f;
    auto* sway = wavetest::moverOf<MoverPath>(hw.anchor->getMoverSequence());
    ASSERT_NE(sway, nullptr);
    int laps = 0;
    float lastProgress = sway->progress;
    for (int n = 0; n < 20000 && laps < 2; ++n) {
      f.h.frame();
      if (sway->progress < lastProgress) {
        ++laps;
        EXPECT_NEAR(hw.anchor->position.x, 100.0f, 2.0f) << "lap " << laps;
        EXPECT_NEAR(hw.anchor->position.y, 0.0f, 2.0f) << "lap " << laps;
      }
      lastProgress = sway->progress;
      mostTilt = std::max(mostTilt, std::fabs(hw.anchor->rotation.z));
    }
    EXPECT_EQ(laps, 2);
    EXPECT_NEAR(f.gc->time - t0, 16.0, 0.3) << "a lap every 8 s from the script on";
    EXPECT_GT(mostTilt, 0.03f) << "it does tilt";
    EXPECT_LE(mostTilt, 0.0625f + 1e-4f);
    for (Enemy* d : hw.droids)
      for (Enemy* copy : f.copies(d)) {
        EXPECT_NEAR(copy->position.x, d->position.x, 0.05f);
        EXPECT_NEAR(copy->position.y, d->position.y, 0.05f);
      }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

    // Every droid destroyed wins the wave, the anchor still swaying; no clean sweep.
    const int32_t scoreBefore = wavetest::totalScore(f);
    wavetest::killUntilWon(f, 10.0);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 32);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 32) << "the anchor does not count";
    EXPECT_EQ(wavetest::totalScore(f), scoreBefore) << "killed by nobody, and no bonus for the sweep";
    f.h.frames(2);
    EXPECT_EQ(childrenOf<EnemyAnchor>(f.gc->enemyLayer).size(), 0u) << "the wave's end takes the anchor";
    EXPECT_EQ(childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer).size(), 0u) << "and the lanes";
    wavetest::expectScoresAgree(f);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// In a local game the ship says its line of the search for the Milky Way as the wave starts;
// a networked game says nothing, and the script draws the same either way.
TEST(WaveDroidRowsScript, TheShipsLineInALocalGameOnly) {
  wavetest::expectTheShipsLinesInALocalGameOnly({.wave = 94, .start = tid::BUBBLEGALAXY5, .texts = [] {
    EXPECT_NE(said(tid::BUBBLEGALAXY5).find("No thanks, I've had my fill of supernovae"), std::string::npos);
  }});
}

namespace wavetest {

using DroidRowsProbe = CountingProbe<WaveDroidRows, 0x7e574f94u>;

}  // namespace wavetest

TEST(WaveDroidRowsMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {{"WaveDroidRowsStartWaveRPC", 0x375dc021u}, {"WaveDroidRowsCreateWaveRPC", 0x9d575cdau}});
  wavetest::expectWaveClasses({{"WaveDroidRows", 0x1976ae30u}});
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  EXPECT_EQ(m->findByName("WaveDroidRowsEndWaveRPC"), nullptr) << "the base's end";
}

namespace {

using DroidRowsHostileTest = wavetest::ProbeHostileCallTest<wavetest::DroidRowsProbe>;

}  // namespace

TEST_F(DroidRowsHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveDroidRowsStartWaveRPC", "WaveDroidRowsCreateWaveRPC"});
}
