// Wave 21 on a server and two clients: one timed queue of twelve introduction zappers of 900
// hit points, each with its four draws (speed, side, height, turning point) by the field's size,
// placed 10 % beyond its entry edge, and its glide in, zap and hold, glide back out and removal;
// the remark in a local game alone, the draws alike either way. Left alone, the queue lets a
// UFO in at once and each further one 2 to 3 s later; each reaches its turning point in its
// distance over its speed, fires its two bolts there and nowhere else, holds a second, leaves
// the way it came and is removed at its start without points, and the wave is won. A UFO shot
// down leaves its wreck and its pilot chick, and the wave waits for the chick; every UFO and
// pilot shot gives the clean sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/waves/ufos/UfoWaveFixture.h"
#include "game/enemies/Chick.h"
#include "game/enemies/UfoWreck.h"
#include "game/enemies/UfoZapperIntro.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverIdle.h"
#include "game/projectiles/BulletBolt.h"
#include "game/waves/ufos/WaveUfoIntroduction.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr double FRAME = gametest::SessionHarness::FRAME;

// A zapper turns at a height in [-0.25, 0.8) of the half height, within [-0.25, 0.75) of the
// half width from its entry edge's side.
constexpr ufowavetest::Reach REACH{-0.25f, 1.05f, -0.25f, 1.0f};
ufowavetest::Flight nextFlight(NetRandom& r, float hw, float hh) { return ufowavetest::nextFlight(r, hw, hh, REACH); }

}  // namespace

// At the wave's field and a wider one: the queue alone in the enemy layer, first at once, then
// 2 to 3 s apart; twelve introduction zappers in the script's order, each placed at its start
// level, with its glide in (its speed, easing 2), its zap (kind 0, a second), its glide back to
// the start (easing 1) and its removal; the script draws four numbers a UFO and no more.
TEST(WaveUfoIntroductionScript, TwelveZappersWaitInOneQueueWithTheirFourMovers) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 21, zoom, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), 12 * 4) << "four draws a UFO, no more";
    wavetest::expectWaveOnEveryPeer<WaveUfoIntroduction>(f, {.title = tid::WAVEUFOINTRODUCTION});
    EnemyGroupTimedQueue* queue = nullptr;
    ASSERT_NO_FATAL_FAILURE(ufowavetest::expectTheQueueAlone(f, 2.0, 3.0, &queue));
    EXPECT_EQ(f.gc->lowerEnemyLayer->getFirstChild(), nullptr);
    const float hw = 400.0f * zoom, hh = 300.0f * zoom;
    const std::vector<UfoZapperIntro*> ufos = wavetest::membersAs<UfoZapperIntro>(queue);
    ASSERT_EQ(ufos.size(), 12u);
    std::set<float> sides;
    for (size_t k = 0; k < ufos.size(); ++k) {
      SCOPED_TRACE("UFO " + std::to_string(k));
      const ufowavetest::Flight e = nextFlight(before, hw, hh);
      sides.insert(e.side);
      UfoZapperIntro* ufo = ufos[k];
      ASSERT_NE(ufo, nullptr);
      EXPECT_EQ(ufo->getRuntimeClass(), UfoZapperIntro::staticRuntimeClass());
      EXPECT_EQ(ufo->hitPoints, 900);
      EXPECT_EQ(ufo->maxHitPoints, 900);
      EXPECT_LE(ufo->attackIntervalMin, 0.0) << "no attack timer";
      EXPECT_TRUE(ufo->bPrimary);
      MoverSequence* sequence = ufo->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, 0) << "level whatever its heading";
      const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
      ASSERT_EQ(steps.size(), 4u);
      auto* in = dynamic_cast<MoverToPoint*>(steps[0]);
      auto* zap = dynamic_cast<MoverAttack*>(steps[1]);
      auto* out = dynamic_cast<MoverToPoint*>(steps[2]);
      ASSERT_NE(zap, nullptr);
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[3]), nullptr);
      ASSERT_NO_FATAL_FAILURE(ufowavetest::expectGlides(in, out, e));
      EXPECT_EQ(zap->attackKind, 0);
      EXPECT_DOUBLE_EQ(zap->lifetime, 1.0);
      // The first is let in at the queue's first tick and glides from its start; the others
      // still wait there.
      if (k == 0) {
        EXPECT_EQ(sequence->getCurrent(), in);
        wavetest::expectPoint(in->from, e.start, 0.1f, "set off from beyond its edge");
      } else {
        ASSERT_NO_FATAL_FAILURE(ufowavetest::expectPlacedAtItsStart(sequence, e));
      }
      ufowavetest::expectWithinReach(e, hw, hh, REACH);
    }
    EXPECT_TRUE(before == after);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The ship's remark on the chickens' progress comes in a local game alone; a networked game
// says nothing, and the script draws the same numbers either way.
TEST(WaveUfoIntroductionScript, TheShipRemarksInALocalGameAloneWithTheSameDraws) {
  wavetest::expectTheShipsLinesInALocalGameOnly({.wave = 21, .start = tid::BUBBLEVIRUVORPROGRESS, .draws = 48});
}

namespace {

// What one UFO did, seen frame by frame on the server.
struct Seen {
  double released = -1.0, zapped = -1.0, leaving = -1.0, removed = -1.0;
  Vector3 zappedAt, leftFrom, lastAt;
  float mostRoll = 0.0f;
};

// The wave left alone (no ships) to its end or the seconds given: each UFO's release (out of the
// waiting list), its zap (its attack mover current), its way out (its second glide current) and
// its removal (gone from the registry), and where each bolt was first seen.
struct Watch {
  std::vector<int32_t> ids;
  std::vector<Seen> seen;
  std::vector<std::pair<double, Vector3>> bolts;
  double started = 0.0;

  void run(WaveField& f, EnemyGroupTimedQueue* queue, double seconds) {
    for (Enemy* e : membersOf(queue)) ids.push_back(e->objectUID);
    started = f.gc->time;
    seen.resize(ids.size());
    std::set<int32_t> boltIds;
    auto running = [&] { return f.gc->state == GameController::WAVE_SCRIPT || f.gc->state == GameController::PLAYING; };
    for (int i = 0; i < int(seconds / FRAME) && running(); ++i) {
      // The first look is at the script's own frame, where the queue has ticked once.
      if (i > 0) f.h.frame();
      const double t = f.gc->time;
      for (size_t k = 0; k < ids.size(); ++k) {
        Seen& s = seen[k];
        auto* ufo = dynamic_cast<UfoZapperIntro*>(f.h.server->findObject(uint32_t(ids[k])));
        if (!ufo) {
          if (s.removed < 0.0 && s.released >= 0.0) s.removed = t;
          continue;
        }
        if (s.released < 0.0 && ufo->getParent() == queue) s.released = t;
        if (s.released < 0.0) continue;
        s.lastAt = ufo->position;
        s.mostRoll = std::max(s.mostRoll, std::fabs(ufo->rotation.z));
        Mover* current = ufo->getMoverSequence()->getCurrent();
        if (s.zapped < 0.0 && dynamic_cast<MoverAttack*>(current)) s.zapped = t, s.zappedAt = ufo->position;
        if (s.leaving < 0.0 && s.zapped >= 0.0 && dynamic_cast<MoverToPoint*>(current))
          s.leaving = t, s.leftFrom = ufo->position;
      }
      for (BulletBolt1c* bolt : childrenOf<BulletBolt1c>(f.gc->enemyShotLayer))
        if (boltIds.insert(bolt->objectUID).second) bolts.emplace_back(t, bolt->position);
    }
  }
};

}  // namespace

// Left alone: the first UFO is let in at the queue's first tick and each further one 2 to 3 s
// after the one before, the twelfth 22 to 33 s after the first. Each glides to its turning point
// in its distance over its speed, zaps there (two bolts, and no others all wave long), holds a
// second, glides back in the same time and is removed at its start; the UFOs keep level but for
// their rocking. Nobody scores, nothing is killed, and the wave is won once the last has gone.
TEST(WaveUfoIntroductionFlight, EachGlidesInZapsOnceHoldsASecondAndLeavesUnscored) {
  WaveField f(2);
  NetRandom before;
  ASSERT_TRUE(wavetest::playToItsScript(f, 21, &before));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  Watch w;
  w.run(f, queue, 80.0);
  ASSERT_EQ(w.seen.size(), 12u);
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "every UFO has left";
  double lastRemoved = 0.0;
  for (size_t k = 0; k < 12; ++k) {
    SCOPED_TRACE("UFO " + std::to_string(k));
    const ufowavetest::Flight e = nextFlight(before, 400.0f, 300.0f);
    const Seen& s = w.seen[k];
    ASSERT_GE(s.released, 0.0);
    ASSERT_GE(s.zapped, 0.0);
    ASSERT_GE(s.leaving, 0.0);
    ASSERT_GE(s.removed, 0.0);
    if (k > 0) {
      const double gap = s.released - w.seen[k - 1].released;
      EXPECT_GE(gap, 2.0 - 1e-3);
      EXPECT_LE(gap, 3.0 + FRAME + 1e-3);
    }
    const double leg = (e.turn - e.start).length() / e.speed;
    EXPECT_NEAR(s.zapped - s.released, leg, 2 * FRAME + 1e-3) << "in its distance over its speed";
    wavetest::expectPoint(s.zappedAt, e.turn, 0.5f, "zaps at its turning point");
    EXPECT_NEAR(s.leaving - s.zapped, 1.0, FRAME + 1e-3) << "holds a second";
    wavetest::expectPoint(s.leftFrom, e.turn, 0.5f, "holds its place");
    EXPECT_NEAR(s.removed - s.leaving, leg, 2 * FRAME + 1e-3) << "out in the same time";
    wavetest::expectPoint(s.lastAt, e.start, e.speed * float(FRAME) + 0.5f, "removed at its start, off the field");
    EXPECT_GT(std::fabs(s.lastAt.x), 400.0f);
    EXPECT_LE(s.mostRoll, 0.02f + 1e-4f) << "level but for its rocking";
    // Its two bolts, made where and when it zapped.
    int bolts = 0;
    for (const auto& [t, at] : w.bolts)
      if (std::fabs(t - s.zapped) < 1e-6 && (at - s.zappedAt).length() < 5.0f) ++bolts;
    EXPECT_EQ(bolts, 2);
    lastRemoved = std::max(lastRemoved, s.removed);
  }
  EXPECT_EQ(w.bolts.size(), 24u) << "no bolt but the zaps";
  const double lastRelease = w.seen[11].released - w.seen[0].released;
  EXPECT_GE(lastRelease, 22.0 - 1e-3);
  EXPECT_LE(lastRelease, 33.0 + 11 * FRAME + 1e-3);
  EXPECT_LE(f.gc->time - lastRemoved, 3 * FRAME) << "won as the last one goes";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(w.seen[0].released, w.started) << "the first at the queue's first tick";
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "no points, no clean sweep";
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// The first UFO in flight after 5.5 s shot down by a ship: its player has its points, its
// wreck and its pilot chick are held and then let into play, the wreck falls out of view, and
// once the other eleven have flown out the wave still waits for the chick; the chick shot, the
// wave is won, without the clean sweep (eleven got away).
TEST(WaveUfoIntroductionFlight, AShotUfoLeavesAWreckAndAPilotTheWaveWaitsFor) {
  WaveField f(2);
  f.giveShips();
  ASSERT_TRUE(wavetest::playToItsScript(f, 21, nullptr));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<UfoZapperIntro*> ufos = wavetest::membersAs<UfoZapperIntro>(queue);
  std::vector<int32_t> ids;
  for (UfoZapperIntro* u : ufos) ids.push_back(u->objectUID);
  // The ships take no part but the kill, past the quick first kill's bonus: the bolts are
  // cleared before they come down. The target is the first UFO still in flight.
  for (int i = 0; i < int(5.5 / FRAME); ++i) {
    f.h.frame();
    if (i % 30 == 0) wavetest::clearShots(f);
  }
  UfoZapperIntro* target = nullptr;
  for (int32_t id : ids) {
    auto* u = dynamic_cast<UfoZapperIntro*>(f.h.server->findObject(uint32_t(id)));
    if (!target && u && u->getParent() == queue) target = u;
  }
  ASSERT_NE(target, nullptr);
  PlayerInfo* shooter = f.players()[0];
  auto* ship = static_cast<GameObject*>(shooter->ship.get());
  const int32_t points = target->calcPoints();
  EXPECT_EQ(points, UfoZapper::POINTS);
  f.h.asServer([&] { Enemy::die(target, ship); });
  EXPECT_EQ(shooter->score, points);
  EXPECT_EQ(childrenOf<UfoWreck>(f.gc->getHoldingContainer()).size(), 1u);
  EXPECT_EQ(childrenOf<Chick>(f.gc->getHoldingContainer()).size(), 1u);
  f.h.frames(2);
  std::vector<Chick*> pilots;
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->getHoldingContainer()->getFirstChild(), nullptr) << "let into play";
    EXPECT_EQ(childrenOf<UfoWreck>(gc->enemyLayer).size(), 1u);
    pilots = childrenOf<Chick>(gc->enemyLayer);
    ASSERT_EQ(pilots.size(), 1u);
  }
  Chick* pilot = childrenOf<Chick>(f.gc->enemyLayer).at(0);
  // The rest fly out unshot; the ships stand aside and the bolts are cleared as they come.
  bool bOthersGone = false;
  for (int i = 0; i < int(60.0 / FRAME) && !bOthersGone; ++i) {
    f.h.frame();
    if (i % 30 == 0) wavetest::clearShots(f);
    bOthersGone = true;
    for (int32_t id : ids) bOthersGone = bOthersGone && !f.h.server->findObject(uint32_t(id));
  }
  ASSERT_TRUE(bOthersGone);
  EXPECT_TRUE(childrenOf<UfoWreck>(f.gc->enemyLayer).empty()) << "the wreck has fallen out of view";
  f.h.run(2.0);
  ASSERT_EQ(f.gc->state, GameController::PLAYING) << "the pilot chick keeps the wave";
  EXPECT_EQ(f.h.server->findObject(uint32_t(pilot->objectUID)), pilot);
  f.h.asServer([&] { Enemy::die(pilot, nullptr); });
  for (int k = 0; k < 10 && f.gc->state == GameController::PLAYING; ++k) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 2);
  f.h.frames(3);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p == shooter ? points : 0) << "no clean sweep";
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// Every UFO shot down as it comes in, and every wreck and pilot as it is let into play (by
// nobody: no points of their own): the wave's kills are its spawns, the wrecks among them, and
// every player has the clean sweep on every peer.
TEST(WaveUfoIntroductionFlight, EveryUfoWreckAndPilotShotGivesTheCleanSweep) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, 21, nullptr));
  int killed = 0;
  for (int i = 0; i < int(45.0 / FRAME) && f.gc->state != GameController::WAVE_WON; ++i) {
    killed += wavetest::killEveryEnemyInPlay(f);
    f.h.frame();
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(killed, 36) << "twelve UFOs, their wrecks and their pilots";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, killed);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, killed);
  f.h.frames(3);
  for (PlayerInfo* p : f.players()) {
    EXPECT_GT(p->score, 0) << "the clean sweep";
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  }
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
