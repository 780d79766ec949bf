// Wave 20 on a server and two clients: one anchor swaying on its flat loop, one queue of 48
// members column by column (the inner six by four chickens, the frame of chicks), each with its
// entry path round the field by the field's size and its slot holder on the anchor in fixed
// units; the green safe-zone ring by the wave's own zoom; the release beat, the block complete
// and swaying on its 8 s loop, a member shot on its way in leaving a gap, and no clean sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/RoundaboutWeakestLinkProbes.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/classic/WaveClassicCircular.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::CircularProbe;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

void expectPoint(const Vector3& got, float x, float y, const char* what) {
  EXPECT_NEAR(got.x, x, 1e-2f) << what;
  EXPECT_NEAR(got.y, y, 1e-2f) << what;
}

}  // namespace

// At the wave's field and a wider one: the anchor and the queue alone in the enemy layer, the
// anchor banking on its closed sway path of 8 s a lap, the queue's tenth of a second, and the
// 48 members in the script's order with their class, hit points, frame and eyes, their entry
// path (the first four points by the row and the field, the fifth the slot, cut after 3 s) and
// their slot holder on the anchor; the script itself draws nothing beyond the constructions.
TEST(WaveClassicCircularScript, FortyEightStreamInOneQueueWithTheirPathsAndSlots) {
  // The entry's first four points of each row on the wave's own field (hw 400, hh 300): rows
  // 4 and 5 start beyond the right edge and dip below the bottom.
  const struct {
    float p1x, p2x, p3y, p4x;
  } rows[6] = {{-360.0f, 320.0f, -270.0f, -320.0f}, {-120.0f, 333.333f, -280.0f, -333.333f},
               {120.0f, 346.667f, -290.0f, -346.667f}, {360.0f, 360.0f, -300.0f, -360.0f},
               {600.0f, 373.333f, -310.0f, -373.333f}, {840.0f, 386.667f, -320.0f, -386.667f}};
  const float columnX[8] = {250.0f, 178.571f, 107.143f, 35.714f, -35.714f, -107.143f, -178.571f, -250.0f};
  const float rowY[6] = {-80.0f, -20.0f, 40.0f, 100.0f, 160.0f, 220.0f};
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 20, zoom, &before, &after));
    // The chickens' two each and the chicks' one (the shared phase of their breathing).
    EXPECT_EQ(wavetest::drawsBetween(before, after), 24 * 2 + 24) << "the constructions' draws, no more";
    for (WaveClassicCircular* w : wavetest::wavesOnEveryPeer<WaveClassicCircular>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICCIRCULAR);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus) << "no clean sweep";
      EXPECT_EQ(w->variant, 0);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    const std::vector<OxaBase*> layer = childrenOf<OxaBase>(f.gc->enemyLayer);
    ASSERT_EQ(layer.size(), 2u) << "the anchor and the queue";
    auto* anchor = dynamic_cast<EnemyAnchor*>(layer[0]);
    auto* queue = dynamic_cast<EnemyGroupTimedQueue*>(layer[1]);
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(f.gc->lowerEnemyLayer->getFirstChild(), nullptr) << "no shared path";
    MoverSequence* anchorSequence = anchor->getMoverSequence();
    EXPECT_EQ(anchorSequence->facingMode, 4);
    EXPECT_EQ(anchorSequence->loopMode, 1);
    auto* sway = dynamic_cast<MoverPath*>(anchorSequence->getCurrent());
    ASSERT_NE(sway, nullptr) << "the anchor sways from the script on";
    EXPECT_TRUE(sway->bValueIsRate);
    EXPECT_FLOAT_EQ(sway->value, 0.125f);
    const auto swayPoints = wavetest::pointsOf(sway->path);
    ASSERT_EQ(swayPoints.size(), 3u) << "two points and the closing segment";
    expectPoint(swayPoints[0].first, 100.0f, 0.0f, "sway start");
    expectPoint(swayPoints[0].second, 0.0f, -20.0f, "sway start handle");
    expectPoint(swayPoints[1].first, -100.0f, 0.0f, "sway turn");
    expectPoint(swayPoints[1].second, 0.0f, 20.0f, "sway turn handle");
    expectPoint(swayPoints[2].first, 100.0f, 0.0f, "closed");
    EXPECT_NEAR(queue->releaseIntervalMin, 0.1, 1e-4);
    EXPECT_NEAR(queue->releaseIntervalMax, 0.1, 1e-4);

    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 48u);
    int chickens = 0;
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE("slot " + std::to_string(i) + "," + std::to_string(j));
        Enemy* e = members[size_t(6 * i + j)];
        const bool bInner = i >= 1 && i <= 6 && j >= 1 && j <= 4;
        if (bInner) {
          ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
          auto* chicken = static_cast<Viruvor*>(e);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, 6 * i + j);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(chicken->hitPoints, 300);
          ++chickens;
        } else {
          ASSERT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
          EXPECT_EQ(e->hitPoints, 150);
        }
        EXPECT_TRUE(e->bPrimary);
        MoverSequence* sequence = e->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 5);
        EXPECT_EQ(sequence->loopMode, 0);
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 2u) << "the entry and the slot";
        auto* entry = dynamic_cast<MoverPath*>(steps[0]);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_FLOAT_EQ(entry->value, 0.2f);
        EXPECT_EQ(entry->easingStyle, 0);
        EXPECT_DOUBLE_EQ(entry->lifetime, 3.0);
        EXPECT_EQ(entry->parent.get(), nullptr) << "in play-field coordinates";
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 5u);
        const auto& r = rows[j];
        expectPoint(points[0].first, r.p1x * zoom, 345.0f * zoom, "P1");
        expectPoint(points[1].first, r.p2x * zoom, 0.0f, "P2");
        expectPoint(points[2].first, 0.0f, r.p3y * zoom, "P3");
        expectPoint(points[3].first, r.p4x * zoom, 0.0f, "P4");
        expectPoint(points[4].first, columnX[i], rowY[j], "P5, the slot in fixed units");
        const float a = std::atan2(-345.0f * zoom, (r.p2x - r.p1x) * zoom);
        expectPoint(points[0].second, 100.0f * std::cos(a), 100.0f * std::sin(a), "toward P2");
        expectPoint(points[1].second, 0.0f, -100.0f, "down");
        expectPoint(points[2].second, -300.0f, 0.0f, "leftward");
        expectPoint(points[3].second, 0.0f, 200.0f, "up");
        expectPoint(points[4].second, 0.0f, 50.0f, "into the slot");
        auto* holder = dynamic_cast<MoverFixed*>(steps[1]);
        ASSERT_NE(holder, nullptr);
        expectPoint(holder->position, columnX[i], rowY[j], "slot");
        EXPECT_NEAR(holder->rotation, 1.5707964f, 1e-6f);
        EXPECT_EQ(holder->blendStyle, 6);
        EXPECT_FLOAT_EQ(holder->blendRate, 0.5f);
        EXPECT_EQ(holder->lifetime, -1.0) << "in the slot for good";
        EXPECT_EQ(holder->parent.get(), anchor);
      }
    }
    EXPECT_EQ(chickens, 24);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The start: the base's banner and scroll speed, the zoom left at 1.0, and on the clients only
// one green ring of radius 100 at (0, -150), by the wave's own zoom whatever view the
// controller stands at.
TEST(WaveClassicCircularStart, SafeZoneRingBelowTheCentre) {
  for (float controllerZoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(controllerZoom);
    WaveField f(2);
    CircularProbe* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, 20);
      GameController::setZoom(f.gc, controllerZoom, 1.0f);
      w = new CircularProbe();
      f.h.server->registerObject(w);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::startWave(w);
    });
    f.h.frames(2);
    for (CircularProbe* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, 25.0f) << "the first wave of its planet";
    }
    wavetest::expectRingOnClientsOnly(f, w, 0.0f, -150.0f, true);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left alone: the queue lets a member out every tenth of a second from its first tick, the last
// 4.7 s after the first; each flies its loop for 3 s and glides into its slot in 2, so about
// 10 s after the first release the block stands complete on the anchor (each member its slot's
// distance from it), and then sways with it on its 8 s loop, 200 units wide and at most 15
// units off the line. The member shot on its way in leaves a gap. Nobody leaves on their own:
// once all are killed (by nobody, no points) the wave is won with no clean sweep.
TEST(WaveClassicCircularScript, TheBlockFormsOnTheSwayingAnchorAndWaitsToBeShot) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 20));
  auto* anchor = childrenOf<EnemyAnchor>(f.gc->enemyLayer).at(0);
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> members = membersOf(queue);
  ASSERT_EQ(members.size(), 48u);
  std::vector<int32_t> ids;
  for (Enemy* e : members) ids.push_back(e->objectUID);
  const double frame = gametest::SessionHarness::FRAME;
  std::map<size_t, double> released;
  // The second chick of the third column, shot a second after it left the queue.
  const size_t gap = 6 * 2 + 0;
  bool bShot = false;
  for (int k = 0; k < int(10.5 / frame); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (size_t n = 0; n < ids.size(); ++n) {
      OxaBase* e = f.h.server->findObject(uint32_t(ids[n]));
      if (e && e->getParent() == queue && !released.count(n)) released[n] = f.gc->time;
    }
    if (!bShot && released.count(gap) && f.gc->time - released[gap] >= 1.0) {
      f.h.asServer([&] { Enemy::die(members[gap], nullptr); });
      bShot = true;
    }
    f.h.frame();
  }
  ASSERT_EQ(released.size(), 48u);
  // The first member left at the queue's first tick, in the script's frame, before the loop
  // looked; the others are seen leaving.
  for (size_t n = 2; n < 48; ++n) {
    const double step = released[n] - released[n - 1];
    EXPECT_GE(step, 0.1 - 0.001) << n;
    EXPECT_LE(step, 0.1 + frame + 0.001) << n;
  }
  EXPECT_NEAR(released[47] - released[1], 4.6, 46 * frame + 0.05);
  // Half a second after the last one settled, every member stands its slot's distance from the
  // anchor, and the members stand as their slots do to each other.
  f.h.run(std::max(0.0, released[47] + 5.5 - f.gc->time));
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 6; ++j) {
      const size_t n = size_t(6 * i + j);
      if (n == gap) continue;
      const Vector3 slot = WaveClassicCircular::slotOf(i, j);
      const Vector3 at = members[n]->getMoverSequence()->position;
      EXPECT_NEAR((at - anchor->position).length(), slot.length(), 0.5f) << i << "," << j;
      const Vector3 corner = members[0]->getMoverSequence()->position;
      EXPECT_NEAR((at - corner).length(), (slot - WaveClassicCircular::slotOf(0, 0)).length(), 0.5f) << i << "," << j;
    }
  }
  EXPECT_EQ(f.h.server->findObject(uint32_t(ids[gap])), nullptr);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 47u) << "the gap";
  // One lap of the sway: the anchor's x spans the loop's width, its y stays near the line, and
  // after 8 s it is back where it was, the block with it.
  const Vector3 lapStart = anchor->position;
  const Vector3 memberAtStart = members[20]->position;
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  for (int k = 0; k < int(8.0 / frame + 0.5); ++k) {
    f.h.frame();
    left = std::min(left, anchor->position.x), right = std::max(right, anchor->position.x);
    low = std::min(low, anchor->position.y), high = std::max(high, anchor->position.y);
  }
  EXPECT_NEAR(left, -100.0f, 1.0f);
  EXPECT_NEAR(right, 100.0f, 1.0f);
  EXPECT_NEAR(low, -15.0f, 1.0f);
  EXPECT_NEAR(high, 15.0f, 1.0f);
  EXPECT_NEAR((anchor->position - lapStart).length(), 0.0f, 1.0f);
  EXPECT_NEAR((members[20]->position - memberAtStart).length(), 0.0f, 1.0f);
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "nobody leaves on their own";
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  EXPECT_EQ(wavetest::killEveryEnemyInPlay(f), 47);
  for (int k = 0; k < 100 && f.gc->state == GameController::PLAYING; ++k) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "the anchor counts for nothing";
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 48);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 48);
  f.h.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "every kill, but no clean sweep";
  // The controller is held before the next wave starts: only this one is compared.
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
  f.holdStill();
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
