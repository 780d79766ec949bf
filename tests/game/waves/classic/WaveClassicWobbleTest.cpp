// Waves 10 and 100 on a server and two clients: thirty-two chickens on their anchors in one
// timed queue, the block's slots and frames, the entry paths by the field and the wobbles in
// fixed units; the safe-zone ring near the lower right corner by the wave's own zoom; the
// release beat, the block complete and wobbling, and a chicken shot on its way in leaving a
// gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/waves/WobbleSwimSweepProbes.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/classic/WaveClassicWobble.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

using wavetest::WobbleProbe;

// Per use and zoom: the queue alone in the enemy layer with a tenth of a second between its
// members, the 64 members alternating anchor and chicken column by column (column 0 at the
// right, row 0 lowest); each anchor's entry from 1.1 half-widths left of the centre on its row
// into its slot from half a field below, in four seconds with the smooth ease; each chicken's
// frame, eyes, hit points and wobble around its own anchor; in wave 100 a bubble of radius 40
// on each chicken, in the enemy layer beside the queue, shown 2 s and popped 2 s in turn from
// its first pop 5.0 to 6.0 s after the script by the slot. The field's zoom moves the entry
// and its dip, never the slots or the wobble; the script draws only the chickens' two each.
TEST(WaveClassicWobbleScript, BlockOfThirtyTwoOnTheirAnchorsInOneQueue) {
  const struct {
    int32_t wave;
    float zoom;
    int32_t firstFrame;
    int32_t hitPoints;
  } cases[] = {{10, 1.0f, 24, 200}, {10, 1.5f, 24, 200}, {100, 1.0f, 8, 1100}};
  const float columnX[8] = {250.0f, 178.571f, 107.143f, 35.714f, -35.714f, -107.143f, -178.571f, -250.0f};
  const float rowY[4] = {20.0f, 86.667f, 153.333f, 220.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave) + " at zoom " + std::to_string(c.zoom));
    WaveField f(2);
    ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, c.wave, c.zoom, 32 * 2));
    for (WaveClassicWobble* w : wavetest::wavesOnEveryPeer<WaveClassicWobble>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICWOBBLE);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.wave == 10 ? 0 : 1);
    }
    // The queue first; in the second use a bubble for each chicken after it, in slot order.
    const std::vector<OxaBase*> layer = childrenOf<OxaBase>(f.gc->enemyLayer);
    ASSERT_EQ(layer.size(), c.wave == 100 ? 33u : 1u) << "the queue alone, or with a bubble each";
    auto* queue = dynamic_cast<EnemyGroupTimedQueue*>(layer[0]);
    ASSERT_NE(queue, nullptr);
    EXPECT_NEAR(queue->releaseIntervalMin, 0.1, 1e-4);
    EXPECT_NEAR(queue->releaseIntervalMax, 0.1, 1e-4);
    EXPECT_EQ(f.gc->lowerEnemyLayer->getFirstChild(), nullptr) << "no shared path";
    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 64u);
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE("slot " + std::to_string(i) + "," + std::to_string(j));
        const size_t n = size_t(2 * (4 * i + j));
        auto* anchor = dynamic_cast<EnemyAnchor*>(members[n]);
        ASSERT_NE(anchor, nullptr);
        const Vector3 slot = WaveClassicWobble::slotOf(i, j);
        EXPECT_NEAR(slot.x, columnX[i], 1e-3f);
        EXPECT_NEAR(slot.y, rowY[j], 1e-3f);
        MoverSequence* anchorSequence = anchor->getMoverSequence();
        EXPECT_EQ(anchorSequence->facingMode, 1);
        // The entry alone: the first anchor is on it already.
        const std::vector<Mover*> anchorSteps = childrenOf<Mover>(anchorSequence);
        ASSERT_EQ(anchorSteps.size(), 1u);
        auto* entry = dynamic_cast<MoverPath*>(anchorSteps[0]);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_FLOAT_EQ(entry->value, 0.25f);
        EXPECT_EQ(entry->easingStyle, 5);
        EXPECT_EQ(entry->parent.get(), nullptr);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first.x, -440.0f * c.zoom, 1e-3f);
        EXPECT_NEAR(points[0].first.y, rowY[j], 1e-3f);
        EXPECT_NEAR(points[0].second.x, 100.0f, 1e-4f);
        EXPECT_NEAR(points[0].second.y, 0.0f, 1e-4f);
        EXPECT_NEAR(points[1].first.x, columnX[i], 1e-3f);
        EXPECT_NEAR(points[1].first.y, rowY[j], 1e-3f);
        EXPECT_NEAR(points[1].second.x, 0.0f, 1e-4f);
        EXPECT_NEAR(points[1].second.y, 300.0f * c.zoom, 1e-3f) << "half a field below the slot";

        Enemy* member = members[n + 1];
        ASSERT_EQ(member->getRuntimeClass(), Viruvor::staticRuntimeClass());
        auto* chicken = static_cast<Viruvor*>(member);
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(chicken->skinVariant, c.firstFrame + i + j) << "diagonal bands";
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->hitPoints, c.hitPoints);
        EXPECT_TRUE(chicken->bPrimary) << "a required enemy";
        MoverSequence* sequence = chicken->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 1);
        EXPECT_EQ(sequence->loopMode, 0);
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 1u) << "the wobble alone";
        auto* wobble = dynamic_cast<MoverLissajous*>(steps[0]);
        ASSERT_NE(wobble, nullptr);
        EXPECT_FLOAT_EQ(wobble->radius, 60.0f);
        EXPECT_NEAR(wobble->cyclesPerSecond, 0.1f, 1e-4f);
        EXPECT_EQ(wobble->scale.rate, 0.0f) << "never shrinking";
        EXPECT_EQ(wobble->lifetime, -1.0) << "never finishing";
        EXPECT_EQ(wobble->startPhase, 0.0f);
        EXPECT_EQ(wobble->parent.get(), anchor) << "around its own anchor";
        if (c.wave != 100) continue;
        auto* bubble = dynamic_cast<Bubble*>(layer.at(size_t(1 + 4 * i + j)));
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->host.get(), chicken);
        EXPECT_FALSE(bubble->bWatchCompanion) << "no companion";
        EXPECT_FLOAT_EQ(bubble->size * bubble->pSkin->width, 80.0f) << "radius 40";
        EXPECT_DOUBLE_EQ(bubble->visibleTime, 2.0);
        EXPECT_DOUBLE_EQ(bubble->hiddenTime, 2.0);
        EXPECT_NEAR(WaveClassicWobble::firstPopOf(i, j), 5.0 + 0.1 * (i + j), 1e-12);
        // Shown since the script ran, a tenth of a second and a frame or two before play, its
        // first pop pending (as the half float carries it).
        EXPECT_EQ(bubble->state, Bubble::STATE_SHOWN);
        EXPECT_EQ(bubble->stateGoto, Bubble::STATE_POPPED);
        EXPECT_NEAR(bubble->stateLeft, halfFloatValue(float(WaveClassicWobble::firstPopOf(i, j))) - 0.115, 0.016);
        MoverSequence* seated = bubble->getMoverSequence();
        auto* seat = dynamic_cast<MoverFixed*>(seated->getCurrent() ? seated->getCurrent() : seated->getPrevious());
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->parent.get(), chicken) << "sits on its chicken";
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The frames of the two uses, slot by slot: 24 to 34 in wave 10, 8 to 18 in wave 100, equal
// along each diagonal.
TEST(WaveClassicWobbleScript, BodyFramesFormDiagonalBands) {
  const struct {
    int32_t variant;
    int i, j;
    int32_t frame;
  } cases[] = {{0, 0, 0, 24}, {0, 7, 3, 34}, {0, 3, 1, 28}, {0, 1, 3, 28}, {1, 0, 0, 8}, {1, 7, 3, 18}, {1, 2, 2, 12}};
  for (const auto& c : cases)
    EXPECT_EQ(WaveClassicWobble::bodyFrameOf(c.variant, c.i, c.j), c.frame) << c.variant << " " << c.i << "," << c.j;
}

// The start: the base's banner and scroll speed, the zoom left at 1.0, and on the clients only
// one green ring of radius 100 at (320, -240), by the wave's own zoom whatever view the
// controller stands at.
TEST(WaveClassicWobbleStart, SafeZoneRingNearTheLowerRightCorner) {
  for (float controllerZoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(controllerZoom);
    WaveField f(2);
    WobbleProbe* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, 10);
      GameController::setZoom(f.gc, controllerZoom, 1.0f);
      w = new WobbleProbe();
      f.h.server->registerObject(w);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::startWave(w);
    });
    f.h.frames(2);
    for (WobbleProbe* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, 25.0f) << "the first wave of its planet";
    }
    wavetest::expectRingOnClientsOnly(f, w, 320.0f, -240.0f, true);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left alone: the queue lets an anchor out every fifth of a second, its chicken a tenth after
// it (the first pair at the queue's first tick); each anchor glides into its slot in four
// seconds and stays there, and its chicken circles it, never more than 60 units off in x or y,
// so the block reaches from -310 to 310 and from -40 to 280. The chickens never leave: the
// wave waits for every one to be shot; the one shot on its way in leaves a gap, its anchor
// going on to its slot unseen. Once the last chicken falls the wave is won although the
// anchors stay, and their queue goes with the layer.
TEST(WaveClassicWobbleScript, AnchorsCarryTheBlockInAndTheChickensWobbleUntilShot) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 10));
  EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> members = membersOf(queue);
  ASSERT_EQ(members.size(), 64u);
  std::vector<int32_t> ids;
  for (Enemy* e : members) ids.push_back(e->objectUID);
  const double frame = gametest::SessionHarness::FRAME;
  std::map<size_t, double> released;
  bool bShotOnItsWay = false;
  // The first chicken of the third column is shot a second after it left the queue.
  const size_t gap = 2 * (4 * 2 + 0) + 1;
  // The queue ticks from the script on, 0.1 s before play: the first anchor left then, its
  // chicken as play began.
  const double t0 = f.gc->time - 0.1;
  for (int k = 0; k < int(11.0 / frame); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (size_t n = 0; n < ids.size(); ++n) {
      OxaBase* e = f.h.server->findObject(uint32_t(ids[n]));
      if (e && e->getParent() == queue && !released.count(n)) released[n] = f.gc->time;
    }
    if (!bShotOnItsWay && released.count(gap) && f.gc->time - released[gap] >= 1.0) {
      f.h.asServer([&] { Enemy::die(members[gap], nullptr); });
      bShotOnItsWay = true;
    }
    f.h.frame();
  }
  ASSERT_EQ(released.size(), 64u);
  EXPECT_EQ(released[0], t0 + 0.1);
  EXPECT_EQ(released[1], t0 + 0.1);
  for (size_t n = 2; n < 64; ++n) {
    const double gapToPrevious = released[n] - released[n - 1];
    EXPECT_GE(gapToPrevious, 0.1 - 1e-9) << n;
    EXPECT_LE(gapToPrevious, 0.1 + frame + 1e-9) << n;
  }
  EXPECT_NEAR(released[63] - t0, 6.3, 63 * frame + 1e-6) << "the last chicken";

  const std::vector<Enemy*> alive = wavetest::ScriptedPilot::shootable(*f.h.server);
  EXPECT_EQ(alive.size(), 31u) << "the shot chicken's gap";
  EXPECT_EQ(f.h.server->findObject(uint32_t(ids[gap])), nullptr);
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      const size_t n = size_t(2 * (4 * i + j));
      const Vector3 slot = WaveClassicWobble::slotOf(i, j);
      const Vector3 at = members[n]->getMoverSequence()->position;
      EXPECT_NEAR(at.x, slot.x, 0.05f) << "anchor " << i << "," << j << " in its slot";
      EXPECT_NEAR(at.y, slot.y, 0.05f) << "anchor " << i << "," << j << " in its slot";
      if (n + 1 == gap) continue;
      // Where its movers put it (its body bobs about that).
      const Vector3 c = members[n + 1]->getMoverSequence()->position;
      EXPECT_LE(std::fabs(c.x - slot.x), 60.0f + 0.05f) << i << "," << j;
      EXPECT_LE(std::fabs(c.y - slot.y), 60.0f + 0.05f) << i << "," << j;
      left = std::min(left, c.x), right = std::max(right, c.x);
      bottom = std::min(bottom, c.y), top = std::max(top, c.y);
    }
  }
  EXPECT_GE(left, -310.05f);
  EXPECT_LE(right, 310.05f);
  EXPECT_GE(bottom, -40.05f);
  EXPECT_LE(top, 280.05f);
  // The chickens wobble: one figure every 10 s moves each of them.
  const Vector3 before = members[1]->position;
  f.h.run(2.5);
  EXPECT_GT((members[1]->position - before).length(), 10.0f);

  f.h.run(20.0);
  EXPECT_EQ(f.gc->state, 7) << "no chicken leaves on its own";
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  EXPECT_EQ(wavetest::killEveryEnemyInPlay(f), 31);
  for (int k = 0; k < 100 && f.gc->state == 7; ++k) f.h.frame();
  EXPECT_EQ(f.gc->state, 8) << "the anchors count for nothing";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 32);
  f.h.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
