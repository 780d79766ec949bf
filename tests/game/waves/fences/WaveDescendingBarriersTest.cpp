// Waves 24 and 101 on a server and two clients: one queue of eight rows, three seconds apart,
// each an eight-block wall whose weak link stands at an inner slot drawn from the shared
// generator, with barriers E, D and C by their distance from it; the rows' fall at one speed
// and their removal with what is left of them; the first use's bare chicken and the later
// uses' shelled one, which hatches and outlives its row; the clean sweep the wave offers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/fences/WaveDescendingBarriers.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::drawI;
using wavetest::membersOf;
using wavetest::WaveField;
using Block = WaveDescendingBarriers::Block;

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

struct Row {
  int weakLink;
  float phi;
};
// Each row's weak link and phase from the generator as it stood before the script, then the
// draws of the weak link's construction: the chicken's two, or the shell's one and its
// chicken's two.
std::vector<Row> expectedRows(NetRandom& r, bool bShelled) {
  std::vector<Row> rows;
  for (int row = 0; row < WaveDescendingBarriers::ROWS; ++row) {
    const int k = drawI(r, 6) + 1;
    const float phi = drawF(r, TWO_PI);
    rows.push_back({k, phi});
    for (int n = 0; n < (bShelled ? 3 : 2); ++n) r.next();
  }
  return rows;
}

// The wave built as the controller builds a wave, by its class id, with any variant, and its
// script run on every peer at the planet of the campaign's row.
WaveDescendingBarriers* buildByClassId(WaveField& f, int32_t wave, int32_t variant) {
  WaveDescendingBarriers* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName("WaveDescendingBarriers"));
    w = dynamic_cast<WaveDescendingBarriers*>(rc ? rc->createObject() : nullptr);
    if (!w) return;
    f.h.server->registerObject(w);
    Wave::setVariant(w, variant);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
    Wave::createWave(w);
  });
  f.h.frames(2);
  return w;
}

}  // namespace

// The rows' blocks for every weak link the draw allows (1 to 6; never an end block): the weak
// link, then E, D and C with distance; slots 100 units apart from -350 to 350 on the wave's
// field, the end blocks at one height and tilt; the body frame of the weak link along the row.
TEST(WaveDescendingBarriersRows, BlocksByDistanceFromTheWeakLink) {
  const char* rows[6] = {"EWEDCCCC", "DEWEDCCC", "CDEWEDCC", "CCDEWEDC", "CCCDEWED", "CCCCDEWE"};
  const int32_t frames[6] = {6, 13, 20, 27, 34, 41};
  for (int k = 1; k <= 6; ++k) {
    std::string got;
    for (int i = 0; i < 8; ++i) {
      switch (WaveDescendingBarriers::blockAt(i, k)) {
        case Block::WeakLink: got += 'W'; break;
        case Block::BarrierE: got += 'E'; break;
        case Block::BarrierD: got += 'D'; break;
        case Block::BarrierC: got += 'C'; break;
      }
    }
    EXPECT_EQ(got, rows[k - 1]) << "weak link " << k;
    EXPECT_EQ(WaveDescendingBarriers::bodyFrameOf(k), frames[k - 1]) << "weak link " << k;
  }
  for (float phi : {0.0f, 1.0f, 4.5f}) {
    for (int i = 0; i < 8; ++i) {
      const Vector3 p = WaveDescendingBarriers::slotPlace(i, phi, 400.0f);
      EXPECT_NEAR(p.x, -350.0f + 100.0f * float(i), 1e-3f) << i;
      EXPECT_NEAR(p.y, 25.0f * std::cos(TWO_PI * float(i) / 7.0f + phi), 1e-3f) << i;
      EXPECT_NEAR(WaveDescendingBarriers::slotTilt(i, phi), -0.25f * std::sin(TWO_PI * float(i) / 7.0f + phi), 1e-5f);
    }
    EXPECT_NEAR(WaveDescendingBarriers::slotPlace(0, phi, 400.0f).y, WaveDescendingBarriers::slotPlace(7, phi, 400.0f).y,
                1e-3f);
    EXPECT_NEAR(WaveDescendingBarriers::slotTilt(0, phi), WaveDescendingBarriers::slotTilt(7, phi), 1e-5f);
    EXPECT_NEAR(WaveDescendingBarriers::slotPlace(7, phi, 600.0f).x, 550.0f, 1e-3f) << "the spacing follows the field";
  }
}

// Both uses from the table, and a variant the campaign never sets (built by class id, with the
// shelled weak link of the later uses): the clean sweep offered, one queue of eight rows three
// seconds apart, each row's path from 1.15 half heights above to 1.265 below in 10 s and its
// removal; each row's weak link and phase from the generator (the script draws those and the
// constructions' draws, no more) and its eight members in slot order, placed on the row, with
// their kinds, hit points by the planet, looks and movers.
TEST(WaveDescendingBarriersScript, EightRowsOfSevenBarriersAndOneWeakLink) {
  const struct {
    const char* what;
    int32_t wave, variant;
    bool bByClassId, bShelled;
    int32_t e, d, c, weakHitPoints, chickenHitPoints;
  } cases[] = {{"wave 24", 24, 0, false, false, 7000, 12000, 22000, 300, 300},
               {"wave 101", 101, 1, false, true, 15000, 20000, 30000, 2500, 1100},
               {"variant 1 by class id", 101, 1, true, true, 15000, 20000, 30000, 2500, 1100},
               {"variant 2 by class id", 24, 2, true, true, 7000, 12000, 22000, 900, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    NetRandom before = f.h.server->random, after;
    WaveDescendingBarriers* wave = nullptr;
    if (c.bByClassId) {
      wave = buildByClassId(f, c.wave, c.variant);
      ASSERT_NE(wave, nullptr);
      after = f.h.server->random;
      for (WaveDescendingBarriers* copy : f.copies(wave)) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->variant, c.variant);
      }
    } else {
      ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
      for (WaveDescendingBarriers* w : wavetest::wavesOnEveryPeer<WaveDescendingBarriers>(f)) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->variant, c.variant);
        wave = w;
      }
    }
    EXPECT_EQ(wave->titleText, tid::WAVEDESCENDINGBARRIERS);
    EXPECT_EQ(wave->headerText, 0);
    EXPECT_EQ(wave->subtitleText, 0);
    EXPECT_TRUE(wave->bKillBonus) << "the clean sweep is offered";
    EXPECT_FLOAT_EQ(wave->zoom, 1.0f);
    NetRandom drawn = before;
    const std::vector<Row> rows = expectedRows(drawn, c.bShelled);
    EXPECT_TRUE(after == drawn) << "the script draws these numbers and no more";

    ASSERT_EQ(f.gc->enemyLayer->getFirstChild(), f.gc->enemyLayer->getLastChild()) << "the queue alone";
    auto* queue = dynamic_cast<EnemyGroupTimedQueue*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(queue, nullptr);
    EXPECT_NEAR(queue->releaseIntervalMin, 3.0, 1e-3);
    EXPECT_NEAR(queue->releaseIntervalMax, 3.0, 1e-3);
    const std::vector<Enemy*> groups = membersOf(queue);
    ASSERT_EQ(groups.size(), 8u);
    for (size_t r = 0; r < groups.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      auto* row = dynamic_cast<EnemyGroup*>(groups[r]);
      ASSERT_NE(row, nullptr);
      EXPECT_GE(rows[r].weakLink, 1);
      EXPECT_LE(rows[r].weakLink, 6) << "never an end block";
      MoverSequence* rowSequence = row->getMoverSequence();
      EXPECT_EQ(rowSequence->facingMode, 5);
      auto* start = dynamic_cast<MoverFixed*>(rowSequence->getPrevious());
      ASSERT_NE(start, nullptr);
      EXPECT_NEAR(start->position.y, 345.0f, 1e-3f);
      EXPECT_NEAR(start->position.x, 0.0f, 1e-6f);
      const std::vector<Mover*> steps = childrenOf<Mover>(rowSequence);
      ASSERT_EQ(steps.size(), 2u) << "the fall and the removal";
      auto* fall = dynamic_cast<MoverFixed*>(steps[0]);
      ASSERT_NE(fall, nullptr);
      EXPECT_NEAR(fall->position.y, -379.5f, 1e-3f);
      EXPECT_NEAR(fall->position.x, 0.0f, 1e-6f);
      EXPECT_EQ(fall->blendStyle, 1);
      EXPECT_FLOAT_EQ(fall->blendRate, 0.1f);
      EXPECT_DOUBLE_EQ(fall->lifetime, 10.0);
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr);

      const std::vector<Enemy*> blocks = childrenOf<Enemy>(row);
      ASSERT_EQ(blocks.size(), 8u);
      for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        Enemy* b = blocks[size_t(i)];
        const Vector3 place = WaveDescendingBarriers::slotPlace(i, rows[r].phi, 400.0f);
        auto* at = dynamic_cast<MoverFixed*>(b->getMoverSequence()->getPrevious());
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->position.x, place.x, 1e-3f);
        EXPECT_NEAR(at->position.y, place.y, 1e-3f);
        EXPECT_EQ(at->parent.get(), row);
        const int d = std::abs(i - rows[r].weakLink);
        if (d == 0 && !c.bShelled) {
          ASSERT_EQ(b->getRuntimeClass(), Viruvor::staticRuntimeClass());
          auto* chicken = static_cast<Viruvor*>(b);
          EXPECT_EQ(chicken->hitPoints, c.weakHitPoints);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, WaveDescendingBarriers::bodyFrameOf(i));
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(chicken->getMoverSequence()->facingMode, 0) << "upright";
          EXPECT_FLOAT_EQ(at->rotation, 0.0f);
          EXPECT_TRUE(chicken->bCountsInStatistics);
        } else if (d == 0) {
          ASSERT_EQ(b->getRuntimeClass(), EggShellAlt::staticRuntimeClass());
          auto* shell = static_cast<EggShellAlt*>(b);
          EXPECT_EQ(shell->hitPoints, c.weakHitPoints);
          EXPECT_FLOAT_EQ(shell->scale.x, 0.75f);
          EXPECT_EQ(shell->coinKind, 0) << "no floating coins";
          EXPECT_FLOAT_EQ(shell->dropChance[EggShellAlt::DROP_COIN], 1.0f);
          EXPECT_FLOAT_EQ(at->rotation, 0.0f);
          for (EggShell* copy : f.copies(static_cast<EggShell*>(shell))) {
            auto* inside = dynamic_cast<Viruvor*>(copy->getContents());
            ASSERT_NE(inside, nullptr) << "every peer's shell holds its chicken";
            EXPECT_TRUE(inside->bIntangible);
            EXPECT_EQ(inside->getParent(), nullptr) << "in no group until it hatches";
          }
          auto* inside = static_cast<Viruvor*>(shell->getContents());
          EXPECT_EQ(inside->hitPoints, c.chickenHitPoints);
          EXPECT_EQ(inside->skinVariant, WaveDescendingBarriers::bodyFrameOf(i));
          EXPECT_EQ(inside->mode, Viruvor::EYES_ON_PLAYER);
          MoverSequence* hatchling = inside->getMoverSequence();
          EXPECT_EQ(hatchling->facingMode, 1);
          EXPECT_EQ(hatchling->loopMode, 2);
          const std::vector<Mover*> roam = childrenOf<Mover>(hatchling);
          ASSERT_EQ(roam.size(), 1u);
          auto* curve = dynamic_cast<MoverRandomCurve*>(roam[0]);
          ASSERT_NE(curve, nullptr);
          EXPECT_FLOAT_EQ(curve->value, 100.0f);
          EXPECT_FALSE(curve->bValueIsRate);
          EXPECT_FLOAT_EQ(curve->x1, -0.8f);
          EXPECT_FLOAT_EQ(curve->y1, 0.8f);
          EXPECT_FLOAT_EQ(curve->x2, 0.8f);
          EXPECT_FLOAT_EQ(curve->y2, -0.5f);
          EXPECT_FLOAT_EQ(curve->tangentLength, 200.0f);
        } else {
          const RuntimeClass* kind = d == 1   ? BarrierE::staticRuntimeClass()
                                     : d == 2 ? BarrierD::staticRuntimeClass()
                                              : BarrierC::staticRuntimeClass();
          ASSERT_EQ(b->getRuntimeClass(), kind) << "distance " << d;
          auto* barrier = static_cast<Barrier*>(b);
          EXPECT_EQ(barrier->hitPoints, d == 1 ? c.e : d == 2 ? c.d : c.c);
          EXPECT_EQ(barrier->maxDamagePerHit, 500);
          EXPECT_FLOAT_EQ(barrier->scale.x, 1.0f);
          EXPECT_FLOAT_EQ(barrier->arcAngle, 0.0f) << "no effect overlay";
          EXPECT_NEAR(barrier->angleOffset, -1.5707964f, 1e-3f);
          EXPECT_EQ(barrier->getLinkedObject(), nullptr);
          EXPECT_NEAR(at->rotation, WaveDescendingBarriers::slotTilt(i, rows[r].phi), 1e-5f);
          EXPECT_TRUE(barrier->bPrimary) << "a required enemy";
          EXPECT_FALSE(barrier->bCountsInStatistics);
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// A released row slides straight down at 72.45 units a second from y = 345, its blocks at their
// slots on it (the barriers tilted by their slot), and 10 s after its release it is gone with
// every block still on it, on every peer, without a kill; the next row follows 3 s after it.
// Left alone the wave ends with the last row's removal, about 31 s after the first release,
// without points or clean sweep.
TEST(WaveDescendingBarriersRows, RowsFallAtOneSpeedAndLeaveWithWhatIsLeft) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 24));
  wavetest::holdFire(f.gc->enemyLayer);
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> rows = membersOf(queue);
  ASSERT_EQ(rows.size(), 8u);
  std::vector<uint32_t> firstRowIds{uint32_t(rows[0]->objectUID)};
  for (Enemy* b : childrenOf<Enemy>(rows[0])) firstRowIds.push_back(uint32_t(b->objectUID));
  ASSERT_EQ(firstRowIds.size(), 9u);
  const double frame = gametest::SessionHarness::FRAME;
  // The first row leaves at the queue's first tick, in the script's frame; the next ones are
  // seen leaving.
  ASSERT_EQ(rows[0]->getParent(), queue);
  double released1 = -1.0, released2 = -1.0;
  while (released2 < 0.0) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    if (released1 < 0.0 && rows[1]->getParent() == queue) released1 = f.gc->time;
    if (released2 < 0.0 && rows[2]->getParent() == queue) released2 = f.gc->time;
    ASSERT_LT(f.gc->time, 30.0);
  }
  EXPECT_NEAR(released2 - released1, 3.0, 2 * frame + 1e-3);
  const double released0 = released1 - 3.0;
  f.h.run(released0 + 7.0 - f.gc->time);
  // Seven seconds into its fall: 345 - 7 x 72.45, and still 72.45 a second.
  const double y0 = rows[0]->position.y;
  const double into = f.gc->time - released0;
  EXPECT_NEAR(y0, 345.0 - 72.45 * into, 72.45 * 2 * frame + 0.1);
  f.h.frame();
  EXPECT_NEAR((y0 - rows[0]->position.y) / frame, 72.45, 0.1);
  EXPECT_FLOAT_EQ(rows[0]->position.x, 0.0f);
  for (Barrier* b : childrenOf<Barrier>(rows[0])) {
    const Vector3 off = b->position - rows[0]->position;
    EXPECT_NEAR(std::fmod(off.x + 350.0f, 100.0f), 0.0f, 0.01f) << "on a slot";
    EXPECT_LE(std::fabs(off.y), 25.01f);
    EXPECT_NEAR(b->rotation.z, b->getMoverSequence()->getPrevious()->rotation, 1e-3f) << "tilted by its slot";
  }
  // The row is gone 10 s after its release, blocks and all, on every peer.
  f.h.run(released0 + 10.0 - f.gc->time - 0.1);
  ASSERT_NE(f.h.server->findObject(firstRowIds[0]), nullptr) << "still falling just before";
  EXPECT_LT(rows[0]->position.y, -370.0f);
  f.h.run(0.2);
  for (NetRole* role : f.roles())
    for (uint32_t id : firstRowIds) EXPECT_EQ(role->findObject(id), nullptr) << id;

  for (int i = 0; i < int(40.0 / frame) && f.gc->state == GameController::PLAYING; ++i) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
  }
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "the wave ends by itself";
  EXPECT_NEAR(f.gc->time - released0, 31.0, 0.5);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 8) << "the chickens; barriers count in no statistics";
  f.h.frames(2);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "no kill, no clean sweep";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Every weak chicken killed as its row comes in (by nobody: no points of their own) makes the
// wave's kills its spawns, and the clean sweep is given to every player on every peer; the
// barriers, which count nowhere, leave with their rows.
TEST(WaveDescendingBarriersRows, EveryWeakLinkKilledGivesTheCleanSweep) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 24));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  std::vector<Viruvor*> weak;
  for (Enemy* row : membersOf(queue)) weak.push_back(childrenOf<Viruvor>(row).at(0));
  size_t killed = 0;
  for (int i = 0; i < int(45.0 / gametest::SessionHarness::FRAME) && f.gc->state == GameController::PLAYING; ++i) {
    wavetest::holdFire(f.gc->enemyLayer);
    if (killed < weak.size() && weak[killed]->getParent() && weak[killed]->getParent()->getParent() == queue) {
      f.h.asServer([&] { Enemy::die(weak[killed], nullptr); });
      ++killed;
    }
    f.h.frame();
  }
  ASSERT_EQ(killed, 8u);
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 8);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 8);
  f.h.frames(3);
  for (PlayerInfo* p : f.players()) {
    EXPECT_GT(p->score, 0) << "the clean sweep";
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  }
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Wave 101: a broken shell hands its chicken to the controller, which lets it into the enemy
// layer, tangible, from the shell's place; it roams on random curves, outlives its row and keeps
// the wave open until it is shot. The shells left whole leave with their rows, their chickens
// inside.
TEST(WaveDescendingBarriersRows, AHatchedChickenOutlivesItsRow) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 101));
  wavetest::holdFire(f.gc->enemyLayer);
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> rows = membersOf(queue);
  auto* shell = childrenOf<EggShellAlt>(rows[0]).at(0);
  auto* chicken = dynamic_cast<Viruvor*>(shell->getContents());
  ASSERT_NE(chicken, nullptr);
  const uint32_t rowId = uint32_t(rows[0]->objectUID);
  std::vector<uint32_t> unhatched;
  for (size_t r = 1; r < rows.size(); ++r) unhatched.push_back(uint32_t(childrenOf<EggShellAlt>(rows[r]).at(0)->getContents()->objectUID));
  f.h.run(2.0);
  wavetest::holdFire(f.gc->enemyLayer);
  ASSERT_EQ(rows[0]->getParent(), queue);
  const Vector3 broken = shell->position;
  f.h.asServer([&] { Enemy::die(shell, nullptr); });
  f.h.frames(3);
  for (Viruvor* copy : f.copies(chicken)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->bIntangible);
  }
  EXPECT_EQ(chicken->getParent(), f.gc->enemyLayer);
  EXPECT_LT((chicken->position - broken).length(), 10.0f) << "from the shell's place";
  chicken->attackIntervalMin = 0.0;
  f.h.run(10.0);
  wavetest::holdFire(f.gc->enemyLayer);
  EXPECT_EQ(f.h.server->findObject(rowId), nullptr) << "the row is gone";
  ASSERT_EQ(f.h.server->findObject(uint32_t(chicken->objectUID)), chicken) << "its chicken is not";
  EXPECT_TRUE(dynamic_cast<MoverRandomCurve*>(chicken->getMoverSequence()->getCurrent()) != nullptr) << "roaming";
  EXPECT_LT(std::fabs(chicken->position.x), 400.0f);
  for (int i = 0; i < int(40.0 / gametest::SessionHarness::FRAME); ++i) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
  }
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "the hatched chicken holds the wave open";
  for (NetRole* role : f.roles())
    for (uint32_t id : unhatched) EXPECT_EQ(role->findObject(id), nullptr) << "left inside its shell with its row";
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  f.h.asServer([&] { Enemy::die(chicken, nullptr); });
  for (int i = 0; i < 100 && f.gc->state == GameController::PLAYING; ++i) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  f.h.frames(2);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
