// Waves 45 and 106 on a server and two clients: the anchor on its small figure of eight, five
// row lines (the first, third and fifth entering from the left, the others from the right) and
// five queues of sixteen capped at seven, made in one order under the same ids everywhere; the
// members of each row by variant with their hit points, entry point, wait and two slot movers.
// In play the seven in front stand at slots s x halfWidth x (-0.7375 + 1.6 k / 7) in the
// anchor's frame; when one dies those behind move up a place and the next comes in, so the
// sixteenth (an egg shell) enters only after nine of its row have died.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Barrier.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveVendingRows.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::pointsOf;
using wavetest::WaveField;
using Member = WaveVendingRows::Member;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A world point in the anchor's frame (its place and its tilt).
Vector3 inAnchorFrame(const Enemy* anchor, Vector3 p) {
  const float c = std::cos(anchor->rotation.z), s = std::sin(anchor->rotation.z);
  const Vector3 d = p - anchor->position;
  return {c * d.x + s * d.y, -s * d.x + c * d.y, 0.0f};
}

// A row's class by place, as the letters of its table: chick, chicken, armoured chicken,
// bomber, barriers E, D, C and shell.
char letterOf(Enemy* e) {
  if (dynamic_cast<Chick*>(e)) return 'k';
  if (dynamic_cast<ViruvorRicochet*>(e)) return 'r';
  if (dynamic_cast<Viruvor*>(e)) return 'c';
  if (dynamic_cast<UfoBomber*>(e)) return 'u';
  if (dynamic_cast<BarrierE*>(e)) return 'E';
  if (dynamic_cast<BarrierD*>(e)) return 'D';
  if (dynamic_cast<BarrierC*>(e)) return 'C';
  if (dynamic_cast<EggShellAlt*>(e)) return 's';
  return '?';
}

struct Rows {
  EnemyAnchor* anchor = nullptr;
  std::vector<EnemyGroupCappedQueue*> queues;
  std::vector<NetBezierPath*> lines;
};
Rows rowsOf(GameController* gc) {
  Rows r;
  const auto anchors = childrenOf<EnemyAnchor>(gc->enemyLayer);
  if (!anchors.empty()) r.anchor = anchors.front();
  r.queues = childrenOf<EnemyGroupCappedQueue>(gc->enemyLayer);
  r.lines = childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
  return r;
}

}  // namespace

// The member table and the rows' geometry: by place, the light, stronger and strongest three
// between the three barriers and the four shells; the variants differ in places 0-2, 4-6 and
// 8-10 alone, and any variant but the first builds the second's. Rows alternate sides from the
// left, 0.8 to 0 of the half height, slot 0 at the far end and slot 6 6/7 of the way back.
TEST(WaveVendingRowsTable, MembersByPlaceAndSlotsAlongTheRows) {
  const struct {
    int32_t variant;
    const char* row;
  } cases[] = {{0, "kkkEcccDrrrCssss"}, {1, "cccErrrDuuuCssss"}, {3, "cccErrrDuuuCssss"}};
  for (const auto& c : cases) {
    std::string got;
    for (int j = 0; j < WaveVendingRows::MEMBERS; ++j) {
      const char* letters = "kcruEDCs";
      got += letters[int(WaveVendingRows::memberAt(j, c.variant))];
    }
    EXPECT_EQ(got, c.row) << "variant " << c.variant;
  }
  const float sides[] = {-1, 1, -1, 1, -1};
  const float heights[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(WaveVendingRows::sideOf(i), sides[i]) << i;
    EXPECT_NEAR(WaveVendingRows::rowY(i, 450.0f), heights[i] * 450.0f, 1e-3f) << i;
  }
  for (float hw : {400.0f, 600.0f}) {
    EXPECT_NEAR(WaveVendingRows::slotX(0, -1.0f, hw), 0.7375f * hw, 1e-3f) << "from the left, slot 0 far right";
    EXPECT_NEAR(WaveVendingRows::slotX(0, 1.0f, hw), -0.7375f * hw, 1e-3f);
    for (int k = 0; k < 7; ++k)
      for (float s : {-1.0f, 1.0f})
        EXPECT_NEAR(WaveVendingRows::slotX(k, s, hw), s * hw * (-0.7375f + 1.6f * float(k) / 7.0f), 1e-3f);
    EXPECT_LT(WaveVendingRows::slotX(6, 1.0f, hw), 0.64f * hw) << "short of the entry edge";
  }
}

// Both rows of the campaign: the title and the clean sweep, the construction draws (two a
// chicken of either kind, one a shell, and one a chick for its shared breathing phase); in the enemy layer the anchor then the five queues, each capped at
// seven with sixteen members in the table's order and hit points of the planet; the five lines
// from the far end towards the entry side relative to the anchor; each member placed at its
// entry point, facing in, with its wait and its two slot movers on its row's line in the
// anchor's frame; the barriers optional. Alike on every peer.
TEST(WaveVendingRowsScript, FiveQueuesOfSixteenOnTheirLinesOnEveryPeer) {
  const struct {
    int32_t wave, variant;
    const char* row;
    int draws;
    int32_t hitPoints[16];
  } cases[] = {
      {45, 0, "kkkEcccDrrrCssss", 5 * (3 + 6 + 6 + 4), {250, 250, 250, 900, 500, 500, 500, 1400, 750, 750, 750, 2400, 1300, 1300, 1300, 1300}},
      {106, 1, "cccErrrDuuuCssss", 5 * (6 + 6 + 4),
       {1100, 1100, 1100, 1500, 1650, 1650, 1650, 2000, 3000, 3000, 3000, 3000, 2500, 2500, 2500, 2500}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveVendingRows* w : wavetest::wavesOnEveryPeer<WaveVendingRows>(f)) {
      ASSERT_NE(w, nullptr) << "the wave plays its own class";
      EXPECT_EQ(w->titleText, tid::WAVEVENDINGROWS);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    std::string order;
    for (OxaBase* o : childrenOf<OxaBase>(f.gc->enemyLayer))
      order += dynamic_cast<EnemyAnchor*>(o) ? "A" : dynamic_cast<EnemyGroupCappedQueue*>(o) ? "Q" : "?";
    EXPECT_EQ(order, "AQQQQQ");
    const EdgeRect field = f.gc->getPlayfieldBounds();
    const float hw = (field.right - field.left) * 0.5f, hh = (field.top - field.bottom) * 0.5f;
    for (GameController* gc : f.controllers()) {
      const Rows r = rowsOf(gc);
      ASSERT_NE(r.anchor, nullptr);
      MoverSequence* a = r.anchor->getMoverSequence();
      EXPECT_EQ(a->facingMode, 4);
      EXPECT_EQ(a->loopMode, 1);
      auto* sway = wavetest::moverOf<MoverPath>(a);
      ASSERT_NE(sway, nullptr);
      EXPECT_TRUE(sway->bValueIsRate);
      EXPECT_FLOAT_EQ(sway->value, 0.125f);
      EXPECT_EQ(sway->blendStyle, 0) << "not placed, not blended";
      const auto swayPoints = pointsOf(sway->path);
      ASSERT_EQ(swayPoints.size(), 3u) << "two points, closed";
      EXPECT_NEAR(swayPoints[0].first.x, 25.0f, 1e-3f);
      EXPECT_NEAR(swayPoints[1].first.x, -25.0f, 1e-3f);
      for (const auto& p : swayPoints) EXPECT_NEAR(p.second.y, -25.0f, 1e-3f);

      ASSERT_EQ(r.lines.size(), 5u);
      ASSERT_EQ(r.queues.size(), 5u);
      for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const float s = i % 2 == 0 ? -1.0f : 1.0f;
        const float y = 0.8f * hh * (1.0f - float(i) / 4.0f);
        NetBezierPath* line = r.lines[size_t(i)];
        EXPECT_EQ(line->style, 1);
        EXPECT_FLOAT_EQ(line->scrollSpeed, 0.0f);
        EXPECT_NEAR(line->headingOffset, s < 0 ? 1.5f * PI : 0.5f * PI, 1e-5f);
        const auto points = pointsOf(line->path);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first.x, -0.7375f * s * hw, 1e-3f);
        EXPECT_NEAR(points[1].first.x, 0.8625f * s * hw, 1e-3f);
        for (const auto& p : points) {
          EXPECT_NEAR(p.first.y, y, 1e-3f);
          EXPECT_NEAR(p.second.x, 1.0f, 1e-5f);
          EXPECT_NEAR(p.second.y, 0.0f, 1e-5f);
        }
        EnemyGroupCappedQueue* queue = r.queues[size_t(i)];
        EXPECT_EQ(queue->maxActive, 7);
        const std::vector<Enemy*> members = membersOf(queue);
        ASSERT_EQ(members.size(), 16u);
        std::string got;
        for (Enemy* e : members) got += letterOf(e);
        EXPECT_EQ(got, c.row);
        for (size_t j = 0; j < members.size(); ++j) {
          SCOPED_TRACE("member " + std::to_string(j));
          Enemy* e = members[j];
          EXPECT_EQ(e->hitPoints, c.hitPoints[j]);
          const bool bBarrier = j == 3 || j == 7 || j == 11;
          EXPECT_EQ(e->bPrimary, !bBarrier);
          EXPECT_EQ(e->bSecondary, bBarrier) << "the barriers are optional";
          MoverSequence* seq = e->getMoverSequence();
          EXPECT_EQ(seq->loopMode, 3);
          const char kind = c.row[j];
          EXPECT_EQ(seq->facingMode, kind == 'u' ? 2 : 5);
          if (auto* chicken = dynamic_cast<Viruvor*>(e)) {
            const bool bMetal = kind == 'r';
            EXPECT_EQ(chicken->skinStyle, bMetal ? Viruvor::SKIN_METAL : Viruvor::SKIN_STRIPES);
            EXPECT_EQ(chicken->skinVariant, bMetal ? int32_t(j) : 32);
            EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          }
          if (auto* barrier = dynamic_cast<Barrier*>(e)) {
            EXPECT_NEAR(barrier->angleOffset, PI, 1e-5f);
            EXPECT_FALSE(barrier->bLinked);
          }
          if (auto* shell = dynamic_cast<EggShellAlt*>(e)) {
            EXPECT_NEAR(shell->scale.x, 0.75f, 1e-3f);
            EXPECT_EQ(shell->coinKind, 0);
          }
          // Placed at the entry point; the first seven let in at the queue's first tick wait
          // there, the others have not begun.
          auto* placed = dynamic_cast<MoverFixed*>(seq->getPrevious());
          ASSERT_NE(placed, nullptr);
          EXPECT_NEAR(placed->position.x, 1.1f * s * hw, 0.1f);
          EXPECT_NEAR(placed->position.y, y, 0.1f);
          EXPECT_NEAR(placed->rotation, s < 0 ? 0.0f : PI, 1e-3f);
          EXPECT_EQ(placed->parent.get(), nullptr);
          EXPECT_EQ(e->getParent() == queue, j < 7) << "seven let in at once";
          auto* wait = wavetest::moverOf<MoverWait>(seq);
          ASSERT_NE(wait, nullptr);
          EXPECT_DOUBLE_EQ(wait->lifetime, 2.0);
          const auto slots = childrenOf<MoverNetPathSlot>(seq);
          ASSERT_EQ(slots.size(), 2u) << "two slot movers take turns";
          for (MoverNetPathSlot* slot : slots) {
            EXPECT_EQ(slot->getNetPath(), line);
            EXPECT_EQ(slot->parent.get(), r.anchor) << "in the anchor's frame";
            EXPECT_NEAR(slot->spacing, 1.0f / 7.0f, 1e-5f);
            EXPECT_FLOAT_EQ(slot->baseT, 0.0f);
            EXPECT_EQ(slot->blendStyle, 6);
            EXPECT_FLOAT_EQ(slot->blendRate, 0.5f);
            EXPECT_DOUBLE_EQ(slot->lifetime, 2.0);
          }
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// In play: the first seven of each row wait two seconds at the entry point together, then
// spread to slots 0 to 6 within two more, in the anchor's frame on every peer. Killing the
// member at slot 0 of the first row again and again, those behind glide a place forward
// within four seconds (never backward, never past the far end) and the next one comes in;
// the sixteenth waits through eight deaths and enters at the ninth, ending at slot 6.
TEST(WaveVendingRowsSlots, SevenStandInTheirSlotsAndTheSixteenthEntersAfterNineDeaths) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 45));
  wavetest::holdFire(f.gc->enemyLayer);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f, hh = (field.top - field.bottom) * 0.5f;
  const Rows rows = rowsOf(f.gc);
  ASSERT_NE(rows.anchor, nullptr);
  ASSERT_EQ(rows.queues.size(), 5u);

  auto placeOf = [&](Enemy* e) { return inAnchorFrame(rows.anchor, e->getMoverSequence()->position); };
  // Every row's active members at slot k (their place among the active ones), on every peer.
  auto expectInSlots = [&](const char* when) {
    SCOPED_TRACE(when);
    for (NetRole* role : f.roles()) {
      auto* anchor = dynamic_cast<Enemy*>(role->findObject(uint32_t(rows.anchor->objectUID)));
      ASSERT_NE(anchor, nullptr);
      for (int i = 0; i < 5; ++i) {
        auto* queue = dynamic_cast<OxaBase*>(role->findObject(uint32_t(rows.queues[size_t(i)]->objectUID)));
        ASSERT_NE(queue, nullptr);
        const auto active = childrenOf<Enemy>(queue);
        EXPECT_EQ(active.size(), 7u) << "row " << i;
        for (size_t k = 0; k < active.size(); ++k) {
          const Vector3 p = inAnchorFrame(anchor, active[k]->getMoverSequence()->position);
          EXPECT_NEAR(p.x, WaveVendingRows::slotX(int(k), WaveVendingRows::sideOf(i), hw), 0.5f)
              << "row " << i << " slot " << k;
          EXPECT_NEAR(p.y, WaveVendingRows::rowY(i, hh), 0.5f) << "row " << i << " slot " << k;
        }
      }
    }
  };
  f.h.run(1.9);
  for (int i = 0; i < 5; ++i)
    for (Enemy* e : childrenOf<Enemy>(rows.queues[size_t(i)]))
      EXPECT_NEAR(e->getMoverSequence()->position.x, 1.1f * WaveVendingRows::sideOf(i) * hw, 0.5f)
          << "row " << i << " still waits at the entry point";
  f.h.run(2.2);
  expectInSlots("four seconds in");

  EnemyGroupCappedQueue* first = rows.queues[0];
  const std::vector<Enemy*> all = membersOf(first);
  ASSERT_EQ(all.size(), 16u);
  const int32_t lastId = all[15]->objectUID;
  for (int death = 1; death <= 9; ++death) {
    SCOPED_TRACE("death " + std::to_string(death));
    std::vector<Enemy*> behind = childrenOf<Enemy>(first);
    ASSERT_EQ(behind.size(), 7u);
    Enemy* front = behind.front();
    behind.erase(behind.begin());
    f.h.asServer([&] { Enemy::die(front, nullptr); });
    f.h.frames(2);
    auto* last = dynamic_cast<Enemy*>(f.h.server->findObject(uint32_t(lastId)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getParent() == first, death == 9) << "the sixteenth enters at the ninth death alone";
    for (GameController* gc : f.controllers())
      EXPECT_EQ(childrenOf<Enemy>(rowsOf(gc).queues[0]).size(), 7u) << "the next one let in";
    // Those behind glide one place forward and no further back than they were.
    std::vector<float> lastX;
    for (Enemy* e : behind) lastX.push_back(placeOf(e).x);
    for (int n = 0; n < int(4.1 / f.h.frameTime); ++n) {
      f.h.frame();
      for (size_t k = 0; k < behind.size(); ++k) {
        const float x = placeOf(behind[k]).x;
        // Row 0 enters from the left: forward is to the right.
        EXPECT_GE(x, lastX[k] - 0.5f) << "never backward";
        EXPECT_LE(x, WaveVendingRows::slotX(int(k), -1.0f, hw) + 0.5f) << "never past its new slot";
        lastX[k] = x;
      }
    }
    expectInSlots("four seconds after the death");
  }
  auto* last = dynamic_cast<Enemy*>(f.h.server->findObject(uint32_t(lastId)));
  ASSERT_NE(last, nullptr);
  EXPECT_NE(dynamic_cast<EggShellAlt*>(last), nullptr);
  EXPECT_NEAR(placeOf(last).x, WaveVendingRows::slotX(6, -1.0f, hw), 0.5f) << "at slot 6";
  EXPECT_EQ(first->getWaiting()->getFirstChild(), nullptr) << "nobody waits";
  wavetest::letEffectsPlayOut(f, 6.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The barriers never keep the wave going: every other member killed as it comes in, in all
// five rows, the wave plays on while any queue still has members waiting and ends once the
// last of the 65 required members has died; the 15 barriers then vanish on every peer, and
// the emptied queues have gone.
TEST(WaveVendingRowsEnd, TheWaveEndsWithTheLastRequiredMemberAndTheBarriersVanish) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 45));
  const Rows rows = rowsOf(f.gc);
  ASSERT_EQ(rows.queues.size(), 5u);
  auto barriersIn = [](GameController* gc) {
    size_t n = 0;
    for (EnemyGroupCappedQueue* q : childrenOf<EnemyGroupCappedQueue>(gc->enemyLayer))
      for (Enemy* e : wavetest::membersOf(q)) n += dynamic_cast<Barrier*>(e) ? 1 : 0;
    return n;
  };
  int killed = 0;
  for (int n = 0; n < int(60.0 / f.h.frameTime) && f.gc->state == GameController::PLAYING && killed < 65; ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    std::vector<Enemy*> targets;
    for (EnemyGroupCappedQueue* q : childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer))
      for (Enemy* e : childrenOf<Enemy>(q))
        if (!dynamic_cast<Barrier*>(e)) targets.push_back(e);
    // One a frame, so that the wave's state is seen after every death.
    if (!targets.empty()) {
      f.h.asServer([&] { Enemy::die(targets.front(), nullptr); });
      ++killed;
    }
    f.h.frame();
    if (killed < 65) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING) << "still " << 65 - killed << " to kill";
      EXPECT_EQ(barriersIn(f.gc), 15u);
    }
  }
  EXPECT_EQ(killed, 65);
  ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400)) << "the wave ends";
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(barriersIn(gc), 0u) << "vanished";
    EXPECT_TRUE(childrenOf<Barrier>(gc->enemyLayer).empty());
  }
  f.holdStill();
  wavetest::letCoinsDriftOut(f, 30.0);
  wavetest::letEffectsPlayOut(f, 6.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
