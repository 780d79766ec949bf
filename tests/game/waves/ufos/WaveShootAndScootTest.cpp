// Waves 44 and 83 on a server and two clients: one timed queue of beaming UFOs (12 released 3 s
// apart, or 16 released 1.5 s apart on the wider field), each with its four draws in the order
// speed, side, height, hovering x, by the field's size: placed 10 % beyond its entry edge, its
// hovering point on its own side up to a fifth of the half width past the middle, its glide
// in, warning and beam of a second each, glide back out and removal. Left alone, each warns
// and fires at its hovering point, never crosses to the other edge and is removed at its start
// without points; the wave is won once the last has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/waves/WaveOnEveryPeer.h"
#include "game/waves/ufos/UfoWaveFixture.h"
#include "game/enemies/UfoBeamer.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverIdle.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/ufos/WaveShootAndScoot.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr double FRAME = gametest::SessionHarness::FRAME;

// A beamer hovers at a height in [-0.5, 0.8) of the half height, on its own side within
// [-0.7, 0.2) of the half width from its entry edge's side.
constexpr ufowavetest::Reach REACH{-0.5f, 1.3f, -0.7f, 0.9f};
ufowavetest::Flight nextFlight(NetRandom& r, float hw, float hh) { return ufowavetest::nextFlight(r, hw, hh, REACH); }

}  // namespace

// Both rows: the title and the clean sweep offered, the zoom of the row, the queue alone in the
// enemy layer with its interval, and in the script's order the UFOs of the planet's hit points,
// level, each placed beyond its edge at its height with its five movers as its draws give them;
// four draws a UFO and no more. The hovering points fall on the UFO's own side, within
// [-0.7, 0.2) of the half width from its entry edge's side, at heights in [-0.5, 0.8) of the
// half height, and both sides come up.
TEST(WaveShootAndScootScript, BeamersWaitInOneQueueWithTheirHoveringPointsAndFiveMovers) {
  const struct {
    int32_t wave, variant;
    float zoom;
    size_t ufos;
    double interval;
    int32_t hitPoints;
  } cases[] = {{44, 0, 1.0f, 12, 3.0, 2500}, {83, 1, 1.5f, 16, 1.5, 3500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), int(c.ufos) * 4) << "four draws a UFO, no more";
    wavetest::expectWaveOnEveryPeer<WaveShootAndScoot>(
        f, {.title = tid::WAVESHOOTANDSCOOT, .variant = c.variant, .zoom = c.zoom});
    for (GameController* gc : f.controllers()) EXPECT_FLOAT_EQ(gc->zoom, c.zoom);
    EnemyGroupTimedQueue* queue = nullptr;
    ASSERT_NO_FATAL_FAILURE(ufowavetest::expectTheQueueAlone(f, c.interval, c.interval, &queue));
    const EdgeRect field = f.gc->getPlayfieldBounds();
    const float hw = (field.right - field.left) * 0.5f, hh = (field.top - field.bottom) * 0.5f;
    EXPECT_FLOAT_EQ(hw, 400.0f * c.zoom);
    EXPECT_FLOAT_EQ(hh, 300.0f * c.zoom);
    const std::vector<UfoBeamer*> ufos = wavetest::membersAs<UfoBeamer>(queue);
    ASSERT_EQ(ufos.size(), c.ufos);
    std::set<float> sides;
    for (size_t k = 0; k < ufos.size(); ++k) {
      SCOPED_TRACE("UFO " + std::to_string(k));
      const ufowavetest::Flight e = nextFlight(before, hw, hh);
      sides.insert(e.side);
      ufowavetest::expectWithinReach(e, hw, hh, REACH);
      for (UfoBeamer* ufo : f.copies(ufos[k])) {
        ASSERT_NE(ufo, nullptr);
        EXPECT_EQ(ufo->getRuntimeClass(), UfoBeamer::staticRuntimeClass());
        EXPECT_EQ(ufo->hitPoints, c.hitPoints);
        EXPECT_TRUE(ufo->bPrimary);
        MoverSequence* sequence = ufo->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 0) << "level whatever its heading";
        EXPECT_EQ(sequence->loopMode, 0) << "each mover once";
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 5u);
        auto* in = dynamic_cast<MoverToPoint*>(steps[0]);
        auto* warn = dynamic_cast<MoverAttack*>(steps[1]);
        auto* fire = dynamic_cast<MoverAttack*>(steps[2]);
        auto* out = dynamic_cast<MoverToPoint*>(steps[3]);
        ASSERT_TRUE(in && warn && fire && out);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[4]), nullptr) << "removed at the end";
        ufowavetest::expectGlides(in, out, e);
        EXPECT_EQ(warn->attackKind, -1);
        EXPECT_DOUBLE_EQ(warn->lifetime, 1.0);
        EXPECT_EQ(fire->attackKind, 0);
        EXPECT_DOUBLE_EQ(fire->lifetime, 1.0);
      }
      // The first is let in at the queue's first tick and glides from its start; the others
      // still wait there.
      MoverSequence* sequence = ufos[k]->getMoverSequence();
      if (k == 0) {
        EXPECT_NE(sequence->getCurrent(), nullptr);
      } else {
        ASSERT_NO_FATAL_FAILURE(ufowavetest::expectPlacedAtItsStart(sequence, e));
      }
    }
    EXPECT_EQ(sides.size(), 2u) << "from both sides";
    EXPECT_TRUE(before == after);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The counts and intervals by variant: only the first sends twelve every 3 s.
TEST(WaveShootAndScootScript, AnyVariantButTheFirstSendsSixteenFaster) {
  const struct {
    int32_t variant;
    int ufos;
    double interval;
  } cases[] = {{0, 12, 3.0}, {1, 16, 1.5}, {2, 16, 1.5}, {-1, 16, 1.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(WaveShootAndScoot::ufosOf(c.variant), c.ufos) << c.variant;
    EXPECT_DOUBLE_EQ(WaveShootAndScoot::intervalOf(c.variant), c.interval) << c.variant;
  }
}

namespace {

// What one UFO did, seen frame by frame on the server.
struct Seen {
  double released = -1.0, warned = -1.0, fired = -1.0, leaving = -1.0, removed = -1.0;
  Vector3 warnedAt, firedAt, lastAt;
  float leastX = 1e9f, mostX = -1e9f;
};

}  // namespace

// Left alone: the first UFO at the queue's first tick and each further one 3 s after the one
// before. Each glides to its hovering point in its distance over its speed, warns there for a
// second, fires its beam there (one beam a UFO, no other all wave long) for a second, glides
// back on its own side in the same time and is removed at its start. Nobody scores, nothing
// is killed, and the wave is won once the last has gone.
TEST(WaveShootAndScootFlight, EachWarnsFiresAndLeavesOnItsOwnSideUnscored) {
  WaveField f(2);
  NetRandom before;
  ASSERT_TRUE(wavetest::playToItsScript(f, 44, &before));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  std::vector<int32_t> ids;
  for (Enemy* e : membersOf(queue)) ids.push_back(e->objectUID);
  ASSERT_EQ(ids.size(), 12u);
  std::vector<Seen> seen(ids.size());
  std::vector<std::pair<double, Vector3>> beams;
  std::set<int32_t> beamIds;
  const double started = f.gc->time;
  auto running = [&] { return f.gc->state == GameController::WAVE_SCRIPT || f.gc->state == GameController::PLAYING; };
  for (int i = 0; i < int(90.0 / FRAME) && running(); ++i) {
    if (i > 0) f.h.frame();
    const double t = f.gc->time;
    for (size_t k = 0; k < ids.size(); ++k) {
      Seen& s = seen[k];
      auto* ufo = dynamic_cast<UfoBeamer*>(f.h.server->findObject(uint32_t(ids[k])));
      if (!ufo) {
        if (s.removed < 0.0 && s.released >= 0.0) s.removed = t;
        continue;
      }
      if (s.released < 0.0 && ufo->getParent() == queue) s.released = t;
      if (s.released < 0.0) continue;
      s.lastAt = ufo->position;
      s.leastX = std::min(s.leastX, ufo->position.x);
      s.mostX = std::max(s.mostX, ufo->position.x);
      auto* attack = dynamic_cast<MoverAttack*>(ufo->getMoverSequence()->getCurrent());
      if (attack && attack->attackKind == -1 && s.warned < 0.0) s.warned = t, s.warnedAt = ufo->position;
      if (attack && attack->attackKind == 0 && s.fired < 0.0) s.fired = t, s.firedAt = ufo->position;
      if (s.fired >= 0.0 && s.leaving < 0.0 && dynamic_cast<MoverToPoint*>(ufo->getMoverSequence()->getCurrent()))
        s.leaving = t;
    }
    for (BulletTaperBlue* beam : childrenOf<BulletTaperBlue>(f.gc->enemyShotLayer))
      if (beamIds.insert(beam->objectUID).second) beams.emplace_back(t, beam->position);
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "every UFO has left";
  EXPECT_EQ(seen[0].released, started) << "the first at the queue's first tick";
  double lastRemoved = 0.0;
  for (size_t k = 0; k < seen.size(); ++k) {
    SCOPED_TRACE("UFO " + std::to_string(k));
    const ufowavetest::Flight e = nextFlight(before, 400.0f, 300.0f);
    const Seen& s = seen[k];
    ASSERT_GE(s.released, 0.0);
    ASSERT_GE(s.warned, 0.0);
    ASSERT_GE(s.fired, 0.0);
    ASSERT_GE(s.leaving, 0.0);
    ASSERT_GE(s.removed, 0.0);
    if (k > 0) {
      EXPECT_NEAR(s.released - seen[k - 1].released, 3.0, FRAME + 1e-3) << "3 s apart";
    }
    const double leg = (e.turn - e.start).length() / e.speed;
    EXPECT_NEAR(s.warned - s.released, leg, 2 * FRAME + 1e-3) << "in its distance over its speed";
    wavetest::expectPoint(s.warnedAt, e.turn, 0.5f, "warns at its hovering point");
    EXPECT_NEAR(s.fired - s.warned, 1.0, FRAME + 1e-3) << "a second's warning";
    wavetest::expectPoint(s.firedAt, e.turn, 0.5f, "fires from its hovering point");
    EXPECT_NEAR(s.leaving - s.fired, 1.0, FRAME + 1e-3) << "a second's beam";
    EXPECT_NEAR(s.removed - s.leaving, leg, 2 * FRAME + 1e-3) << "out in the same time";
    wavetest::expectPoint(s.lastAt, e.start, e.speed * float(FRAME) + 0.5f, "removed at its start, off the field");
    // Its own side only: between its start and its hovering point.
    EXPECT_GE(s.leastX, std::min(e.start.x, e.turn.x) - 0.5f);
    EXPECT_LE(s.mostX, std::max(e.start.x, e.turn.x) + 0.5f);
    int fired = 0;
    for (const auto& [t, at] : beams)
      if (std::fabs(t - s.fired) < 1e-6 && std::fabs(at.x - s.firedAt.x) < 5.0f) ++fired;
    EXPECT_EQ(fired, 1) << "its beam, where and when it fired";
    lastRemoved = std::max(lastRemoved, s.removed);
  }
  EXPECT_EQ(beams.size(), 12u) << "no beam but the UFOs' own";
  EXPECT_NEAR(seen[11].released - seen[0].released, 33.0, 11 * FRAME + 1e-3);
  EXPECT_LE(f.gc->time - lastRemoved, 3 * FRAME) << "won as the last one goes";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_GE(f.gc->waveStats.enemiesSpawned, 12) << "those that got away count against the clean sweep";
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "no points, no clean sweep";
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
