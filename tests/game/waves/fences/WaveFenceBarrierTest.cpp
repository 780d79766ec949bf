// Wave 42 on a server and two clients: a capped queue of five rows and an optional barrier
// wandering below the field, each row's members made in the script's order from the shared
// draws and each fenced to the barrier; the fences' timetable, a member's and a shell's lines
// standing off both ends by the member's inset, the rows coming one at a time as the last one
// goes; and a fence whose end died while its row waited, dying at its first tick out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/BarrierA.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/fences/WaveFenceBarrier.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

using Kind = WaveFenceBarrier::Kind;

// What a row holds, by kind, and the skin frames of its chickens and of its shells' passengers.
struct RowCase {
  int chicks, chickens, shells;
  std::vector<int32_t> chickenFrames, passengerFrames;
};
const RowCase ROWS[WaveFenceBarrier::ROWS] = {
    {1, 0, 0, {}, {}},
    {3, 0, 0, {}, {}},
    {3, 2, 0, {3, 4}, {}},
    {3, 3, 1, {3, 4, 5}, {30}},
    {3, 3, 3, {3, 4, 5}, {30, 31, 32}},
};

void expectCurve(Mover* m, float x1, float y1, float x2, float y2) {
  auto* curve = dynamic_cast<MoverRandomCurve*>(m);
  ASSERT_NE(curve, nullptr);
  EXPECT_FALSE(curve->bValueIsRate);
  EXPECT_FLOAT_EQ(curve->value, 100.0f);
  EXPECT_FLOAT_EQ(curve->tangentLength, 200.0f);
  EXPECT_FLOAT_EQ(curve->x1, x1);
  EXPECT_FLOAT_EQ(curve->y1, y1);
  EXPECT_FLOAT_EQ(curve->x2, x2);
  EXPECT_FLOAT_EQ(curve->y2, y2);
}

// The rows of the queue, released first.
std::vector<EnemyGroup*> rowsOf(WaveField& f) {
  std::vector<EnemyGroup*> rows;
  for (auto* q : childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer))
    for (Enemy* e : membersOf(q))
      if (auto* g = dynamic_cast<EnemyGroup*>(e)) rows.push_back(g);
  return rows;
}

BarrierA* barrierOf(WaveField& f) {
  const auto barriers = childrenOf<BarrierA>(f.gc->enemyLayer);
  return barriers.empty() ? nullptr : barriers[0];
}

// The row's members, holder by holder.
std::vector<Enemy*> membersOfRow(EnemyGroup* row) {
  std::vector<Enemy*> out;
  for (EnemyGroup* holder : childrenOf<EnemyGroup>(row))
    for (Enemy* e : childrenOf<Enemy>(holder)) out.push_back(e);
  return out;
}

void killRow(WaveField& f, EnemyGroup* row) {
  const std::vector<Enemy*> members = membersOfRow(row);
  f.h.asServer([&] {
    for (Enemy* e : members) Enemy::die(e, nullptr);
  });
}

bool released(WaveField& f, EnemyGroup* row) {
  for (auto* q : childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer))
    if (row->getParent() == q) return true;
  return false;
}

}  // namespace

// As the script leaves every peer: the title and the clean-sweep bonus; in the enemy layer the
// queue letting one row out at a time and the optional barrier of 4,400 hit points, placed
// centred below the bottom edge and wandering on the bottom band; five rows of 1, 3, 5, 7 and 9
// members, each in a holder that stands still, by kind and skin as the table says, placed at
// its own drawn entry and wandering in the upper band, with a fence to the barrier after its
// holder. The script's draws, replayed: per member a chick's shared phase, a chicken's two or a
// shell's one and its passenger's two, then the entry: the 53 of the members' kinds and
// entries, and one more for each of the 13 chicks. In the same frame row 0 comes out and its
// chick and the barrier begin their curves, the barrier's target on its band round the ring.
TEST(WaveFenceBarrierScript, FiveFencedRowsAndTheBarrierFromTheSharedDraws) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 42, &before, &after));
  for (WaveFenceBarrier* w : wavetest::wavesOnEveryPeer<WaveFenceBarrier>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVEFENCEBARRIER);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_TRUE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
  }
  NetRandom replay = before;
  std::vector<float> entries;
  int chicks = 0;
  for (const RowCase& r : ROWS) {
    for (int j = 0; j < r.chicks + r.chickens + r.shells; ++j) {
      switch (WaveFenceBarrier::kindOf(j)) {
        case Kind::Chick:
          replay.next();
          ++chicks;
          break;
        case Kind::Chicken:
          replay.next(), replay.next();
          break;
        case Kind::Shell:
          replay.next(), replay.next(), replay.next();
          break;
      }
      entries.push_back(drawF(replay, 1.8f) - 0.9f);
    }
  }
  EXPECT_EQ(chicks, 13);
  EXPECT_EQ(wavetest::drawsBetween(before, replay), 53 + chicks);
  // In the script's frame the queue lets row 0 out and its chick begins its first curve, then
  // the barrier its own: each the target's y, then its x.
  const float chickY = (0.5f + drawF(replay, 0.4f)) * 300.0f, chickX = (-0.8f + drawF(replay, 1.6f)) * 400.0f;
  const float barrierY = (-0.8f + drawF(replay, 0.1f)) * 300.0f, barrierX = (-0.5f + drawF(replay, 1.0f)) * 400.0f;
  EXPECT_TRUE(after == replay) << "these and no more";
  EXPECT_GE(barrierX, -200.0f);
  EXPECT_LT(barrierX, 200.0f);
  EXPECT_GE(barrierY, -240.0f) << "round the danger zone's centre";
  EXPECT_LT(barrierY, -210.0f);

  const std::vector<Enemy*> layer = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(layer.size(), 2u);
  auto* queue = dynamic_cast<EnemyGroupCappedQueue*>(layer[0]);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->maxActive, 1);
  BarrierA* barrier = barrierOf(f);
  ASSERT_EQ(barrier, layer[1]);
  EXPECT_EQ(barrier->hitPoints, 4400);
  EXPECT_FALSE(barrier->bPrimary) << "optional";
  MoverSequence* path = barrier->getMoverSequence();
  EXPECT_EQ(path->loopMode, MoverSequence::LOOP_AFTER_START);
  auto* start = dynamic_cast<MoverFixed*>(path->getPrevious());
  ASSERT_NE(start, nullptr);
  EXPECT_FLOAT_EQ(start->position.x, 0.0f);
  EXPECT_FLOAT_EQ(start->position.y, -345.0f) << "0.075 of the height below the bottom edge";
  expectCurve(wavetest::moverOf<MoverRandomCurve>(path), -0.5f, -0.7f, 0.5f, -0.8f);
  auto targetOf = [](MoverSequence* s) {
    auto* curve = dynamic_cast<MoverRandomCurve*>(s->getCurrent());
    return curve ? wavetest::pointsOf(curve->path).back().first : Vector3(0, 0, 1);
  };
  EXPECT_FLOAT_EQ(targetOf(path).x, barrierX);
  EXPECT_FLOAT_EQ(targetOf(path).y, barrierY);

  const std::vector<EnemyGroup*> rows = rowsOf(f);
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(membersOfRow(rows[0]).size(), 1u);
  EXPECT_FLOAT_EQ(targetOf(membersOfRow(rows[0])[0]->getMoverSequence()).x, chickX);
  EXPECT_FLOAT_EQ(targetOf(membersOfRow(rows[0])[0]->getMoverSequence()).y, chickY);
  size_t n = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const RowCase& want = ROWS[r];
    const int members = WaveFenceBarrier::membersInRow(int(r));
    EXPECT_EQ(want.chicks + want.chickens + want.shells, members);
    const std::vector<OxaBase*> children = childrenOf<OxaBase>(rows[r]);
    ASSERT_EQ(children.size(), size_t(2 * members)) << "each holder, then its fence";
    int chicksSeen = 0, chickensSeen = 0, shellsSeen = 0;
    std::vector<int32_t> chickenFrames, passengerFrames;
    for (int j = 0; j < members; ++j, ++n) {
      SCOPED_TRACE("member " + std::to_string(j));
      auto* holder = dynamic_cast<EnemyGroup*>(children[size_t(2 * j)]);
      ASSERT_NE(holder, nullptr);
      EXPECT_EQ(holder->getMoverSequence()->facingMode, 0);
      const std::vector<Enemy*> held = childrenOf<Enemy>(holder);
      ASSERT_EQ(held.size(), 1u);
      Enemy* member = held[0];
      if (member->getRuntimeClass() == Chick::staticRuntimeClass()) {
        ++chicksSeen;
        EXPECT_EQ(member->hitPoints, 250);
      } else if (member->getRuntimeClass() == Viruvor::staticRuntimeClass()) {
        ++chickensSeen;
        auto* chicken = static_cast<Viruvor*>(member);
        EXPECT_EQ(member->hitPoints, 500);
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        chickenFrames.push_back(chicken->skinVariant);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      } else {
        ASSERT_EQ(member->getRuntimeClass(), EggShellAlt::staticRuntimeClass());
        ++shellsSeen;
        auto* shell = static_cast<EggShellAlt*>(member);
        EXPECT_EQ(shell->hitPoints, 1300);
        EXPECT_FLOAT_EQ(shell->scale.x, 0.75f);
        EXPECT_EQ(shell->coinKind, 0) << "no floating coin";
        EXPECT_EQ(shell->dropChance[EggShellAlt::DROP_COIN], 1.0f) << "a coin always";
        auto* passenger = dynamic_cast<Viruvor*>(shell->getContents());
        ASSERT_NE(passenger, nullptr);
        EXPECT_EQ(passenger->getParent(), nullptr) << "held outside the tree";
        EXPECT_TRUE(passenger->bIntangible);
        EXPECT_EQ(passenger->hitPoints, 500);
        passengerFrames.push_back(passenger->skinVariant);
        EXPECT_EQ(passenger->mode, Viruvor::EYES_ON_PLAYER);
        MoverSequence* freed = passenger->getMoverSequence();
        EXPECT_EQ(freed->facingMode, 1);
        EXPECT_EQ(freed->loopMode, MoverSequence::LOOP_AFTER_START);
        expectCurve(wavetest::moverOf<MoverRandomCurve>(freed), -0.8f, 0.8f, 0.8f, -0.5f);
      }
      MoverSequence* sequence = member->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, 2);
      EXPECT_EQ(sequence->loopMode, MoverSequence::LOOP_AFTER_START);
      auto* entry = dynamic_cast<MoverFixed*>(sequence->getPrevious());
      ASSERT_NE(entry, nullptr);
      EXPECT_FLOAT_EQ(entry->position.x, entries[n] * 400.0f);
      EXPECT_FLOAT_EQ(entry->position.y, 414.0f);
      EXPECT_GE(entry->position.x, -360.0f);
      EXPECT_LT(entry->position.x, 360.0f);
      expectCurve(wavetest::moverOf<MoverRandomCurve>(sequence), -0.8f, 0.9f, 0.8f, 0.5f);
      auto* fence = dynamic_cast<Fence*>(children[size_t(2 * j + 1)]);
      ASSERT_NE(fence, nullptr);
      EXPECT_EQ(fence->getEndpointA(), member);
      EXPECT_EQ(fence->getEndpointB(), barrier);
      EXPECT_FLOAT_EQ(fence->endpointRadius, WaveFenceBarrier::fenceInsetOf(j));
      EXPECT_EQ(fence->onTime, 1.0);
      EXPECT_EQ(fence->offTime, 3.0);
    }
    EXPECT_EQ(chicksSeen, want.chicks);
    EXPECT_EQ(chickensSeen, want.chickens);
    EXPECT_EQ(shellsSeen, want.shells);
    EXPECT_EQ(chickenFrames, want.chickenFrames);
    EXPECT_EQ(passengerFrames, want.passengerFrames);
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Played with the enemies' attacks held: one row at a time, each as the one before it has
// gone. Every fence is off for 2.0 + 0.5 j seconds from its row's release, then on for 1 s in
// every 4; while it stands its line runs from inset units off its member to inset units off
// the barrier. The members come in from above and wander the upper band, the barrier its
// bottom band. A killed member takes its fence down with it at once, and the row once all
// are gone; a broken shell's passenger flies on unfenced from where it burst while the next
// rows come. After the last row, its passengers shot, the barrier leaves and the wave is won.
// The peers agree.
TEST(WaveFenceBarrierPlay, RowsOneAtATimeWithTheirFencesOnOneSecondInFour) {
  WaveField f(2);
  // Row 0 comes out in the script's frame.
  ASSERT_TRUE(wavetest::playToItsScript(f, 42, nullptr));
  const std::vector<EnemyGroup*> rows = rowsOf(f);
  ASSERT_EQ(rows.size(), 5u);
  BarrierA* barrier = barrierOf(f);
  ASSERT_NE(barrier, nullptr);
  const double frame = f.h.frameTime;
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    for (int k = 0; k < 200 && !released(f, rows[r]); ++k) f.h.frame();
    ASSERT_TRUE(released(f, rows[r]));
    for (size_t later = r + 1; later < rows.size(); ++later) EXPECT_FALSE(released(f, rows[later])) << later;
    const double out = f.gc->time;
    const std::vector<Fence*> fences = childrenOf<Fence>(rows[r]);
    std::vector<uint32_t> fenceIds;
    for (Fence* fence : fences) fenceIds.push_back(uint32_t(fence->objectUID));
    const std::vector<Enemy*> members = membersOfRow(rows[r]);
    ASSERT_EQ(fences.size(), size_t(WaveFenceBarrier::membersInRow(int(r))));
    // Each fence's switches on: when it went on, when off again.
    std::vector<std::vector<double>> ons(fences.size()), offs(fences.size());
    std::vector<int32_t> last(fences.size(), Fence::STATE_OFF);
    for (int k = 0; k < int(7.75 / frame); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      // The member ticks before its fence, the barrier after the queue: the line runs from the
      // member as the frame leaves it to the barrier as it stood before the frame.
      const Vector3 b = barrier->position;
      f.h.frame();
      for (size_t j = 0; j < fences.size(); ++j) {
        Fence* fence = fences[j];
        if (fence->state != last[j]) (fence->state == Fence::STATE_ON ? ons[j] : offs[j]).push_back(f.gc->time - out);
        last[j] = fence->state;
        const Vector3 a = members[j]->position;
        const Vector3 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const float inset = WaveFenceBarrier::fenceInsetOf(int(j));
        EXPECT_NEAR(fence->beamLength, length - 2.0f * inset, 0.05f) << j;
        EXPECT_NEAR(fence->position.x, a.x + d.x / length * inset, 0.05f) << j;
        EXPECT_NEAR(fence->position.y, a.y + d.y / length * inset, 0.05f) << j;
      }
    }
    for (size_t j = 0; j < fences.size(); ++j) {
      SCOPED_TRACE("member " + std::to_string(j));
      const double first = WaveFenceBarrier::firstOnOf(int(j));
      ASSERT_GE(ons[j].size(), 1u);
      EXPECT_NEAR(ons[j][0], first, 2 * frame) << "off until its own first switch";
      ASSERT_GE(offs[j].size(), 1u);
      EXPECT_NEAR(offs[j][0] - ons[j][0], 1.0, 2 * frame) << "on for a second";
      if (ons[j].size() >= 2) {
        EXPECT_NEAR(ons[j][1] - ons[j][0], 4.0, 2 * frame) << "on again after three off";
      }
      EXPECT_EQ(ons[j].size(), first + 4.0 < 7.75 ? 2u : 1u);
    }
    // The members came down and wander above the middle, the barrier below it.
    for (Enemy* e : members) {
      EXPECT_GT(e->position.y, 0.0f);
      EXPECT_LT(e->position.y, 414.0f);
    }
    EXPECT_LT(barrier->position.y, -150.0f);
    EXPECT_GT(barrier->position.y, -420.0f);
    std::vector<Vector3> shellsAt;
    for (Enemy* e : members)
      if (dynamic_cast<EggShellAlt*>(e)) shellsAt.push_back(e->position);
    const size_t freedBefore = childrenOf<Viruvor>(f.gc->enemyLayer).size();
    killRow(f, rows[r]);
    f.h.frames(2);
    for (uint32_t id : fenceIds) EXPECT_EQ(f.h.server->findObject(id), nullptr) << "down with its member";
    // Each broken shell's passenger is out where the shell burst, fenced to nothing, and stays
    // while the next row comes.
    const std::vector<Viruvor*> freed = childrenOf<Viruvor>(f.gc->enemyLayer);
    ASSERT_EQ(freed.size(), freedBefore + shellsAt.size());
    for (size_t k = 0; k < shellsAt.size(); ++k) {
      Viruvor* passenger = freed[freedBefore + k];
      auto* curve = dynamic_cast<MoverRandomCurve*>(passenger->getMoverSequence()->getCurrent());
      ASSERT_NE(curve, nullptr) << k;
      const Vector3 from = wavetest::pointsOf(curve->path).front().first;
      // The burst point travels to the peers as half floats.
      EXPECT_NEAR(from.x, shellsAt[k].x, 0.5f) << k;
      EXPECT_NEAR(from.y, shellsAt[k].y, 0.5f) << k;
      EXPECT_FALSE(passenger->bIntangible);
    }
  }
  // The passengers of the broken shells play on; shot too, only the barrier is left.
  for (int k = 0; k < 500 && f.gc->state == GameController::PLAYING; ++k) {
    std::vector<Enemy*> targets;
    for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
      if (e != barrier) targets.push_back(e);
    f.h.asServer([&] {
      for (Enemy* e : targets) Enemy::die(e, nullptr);
    });
    f.h.frame();
  }
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "the barrier left, the wave is won";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 25 + 4) << "the members and the passengers";
  EXPECT_TRUE(f.gc->getCurrentWave()->bKillBonusVoid) << "the barrier left unshot";
  wavetest::letCoinsDriftOut(f, 20.0);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// An end that died while the fence's row still waited: the barrier shot down, or a waiting
// member killed. Once the row is out each fence without its end dies in its first tick, the
// ones whose ends live switch on as ever, and every member of the row stays in play; the
// peers agree throughout.
TEST(WaveFenceBarrierPlay, AFenceWhoseEndDiedInTheQueueDiesAtItsFirstTick) {
  const struct {
    const char* what;
    bool bBarrier;  // else member 1 of row 1
  } cases[] = {{"the barrier", true}, {"a member", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, 42));
    wavetest::holdFire(f.gc->enemyLayer);
    const std::vector<EnemyGroup*> rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 5u);
    f.h.frames(2);
    ASSERT_TRUE(released(f, rows[0]));
    ASSERT_FALSE(released(f, rows[1]));
    const std::vector<Fence*> fences = childrenOf<Fence>(rows[1]);
    const std::vector<Enemy*> members = membersOfRow(rows[1]);
    ASSERT_EQ(fences.size(), 3u);
    std::map<uint32_t, bool> bEndDies;
    std::vector<uint32_t> memberIds;
    for (Enemy* e : members) memberIds.push_back(uint32_t(e->objectUID));
    if (c.bBarrier) {
      BarrierA* barrier = barrierOf(f);
      f.h.asServer([&] { Enemy::die(barrier, nullptr); });
      for (Fence* fence : fences) bEndDies[uint32_t(fence->objectUID)] = true;
    } else {
      f.h.asServer([&] { Enemy::die(members[1], nullptr); });
      for (size_t j = 0; j < fences.size(); ++j) bEndDies[uint32_t(fences[j]->objectUID)] = j == 1;
    }
    f.h.run(1.0);
    // The waiting row stands as it was: nobody ticks its fences.
    for (auto [id, bDies] : bEndDies) EXPECT_NE(f.h.server->findObject(id), nullptr) << "fence " << id;
    killRow(f, rows[0]);
    for (int k = 0; k < 50 && !released(f, rows[1]); ++k) f.h.frame();
    ASSERT_TRUE(released(f, rows[1]));
    f.h.frames(2);
    for (auto [id, bDies] : bEndDies) EXPECT_EQ(f.h.server->findObject(id) == nullptr, bDies) << "fence " << id;
    for (size_t j = 0; j < memberIds.size(); ++j) {
      if (!c.bBarrier && j == 1) continue;
      EXPECT_NE(f.h.server->findObject(memberIds[j]), nullptr) << "member " << j << " plays on";
    }
    if (!c.bBarrier) {
      EXPECT_EQ(childrenOf<EnemyGroup>(rows[1]).size(), 2u) << "the empty holder has gone";
      f.h.run(2.5);
      EXPECT_EQ(fences[0]->state, Fence::STATE_ON) << "the first fence of the row is on from 2 s";
    }
    wavetest::letCoinsDriftOut(f, 20.0);
    wavetest::letEffectsPlayOut(f, 10.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
