// Wave 47, "Fenced In", on a server and two clients: one closed loop near the field's edges and
// a queue letting one ring out at a time; five rings of 2 to 6 members (chicks, chickens,
// zapper UFOs, ricochet chickens, bomber UFOs), each member on a slot that rides the loop a lap
// in 10 s, flying in from the border of the grown field and then weaving round its slot, the
// neighbours joined by fences. A fence is off until 2.0 + 0.5 k s after its ring comes out,
// then on for 0.5 n s and off for 0.5 s. A fence whose end has died, also while its ring still
// waits, finds the end gone and dies at its first tick; the rest of the ring plays on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/fences/WaveSurroundFences.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

EnemyGroupCappedQueue* queueOf(WaveField& f) {
  const auto queues = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
  return queues.size() == 1 ? queues[0] : nullptr;
}

std::vector<EnemyGroup*> ringsOf(WaveField& f) {
  std::vector<EnemyGroup*> rings;
  if (EnemyGroupCappedQueue* q = queueOf(f))
    for (Enemy* e : membersOf(q))
      if (auto* g = dynamic_cast<EnemyGroup*>(e)) rings.push_back(g);
  return rings;
}

// The ring's members, slot by slot.
std::vector<Enemy*> membersOfRing(EnemyGroup* ring) {
  std::vector<Enemy*> out;
  for (EnemyGroup* slot : childrenOf<EnemyGroup>(ring))
    for (Enemy* e : childrenOf<Enemy>(slot)) out.push_back(e);
  return out;
}

bool released(WaveField& f, EnemyGroup* ring) {
  EnemyGroupCappedQueue* q = queueOf(f);
  return q && ring->getParent() == q;
}

void killRing(WaveField& f, EnemyGroup* ring) {
  const std::vector<Enemy*> members = membersOfRing(ring);
  f.h.asServer([&] {
    for (Enemy* e : members) Enemy::die(e, nullptr);
  });
}

// Whether fence k of a ring of n stands on this long after the ring came out.
bool onAt(double since, int k, int n) {
  const double first = 2.0 + 0.5 * k;
  if (since < first) return false;
  return std::fmod(since - first, 0.5 * (n + 1)) < 0.5 * n;
}

}  // namespace

// As the script leaves every peer: the title and no clean sweep; the loop under the path layer
// through (+-360, 0) and (0, +-270) with handles of 150, counter-clockwise; the queue alone in
// the enemy layer, one ring out at a time; ring j of j + 2 slots, each slot still-facing and
// looping one lap of the loop from its share i / n at a tenth a second, carrying one member of
// the ring's kind, look and facing, placed where the ray at its share's angle leaves the field
// grown by 50, gliding onto its slot in 1 s and then weaving 60 units round it; the fences from
// each member to the next (one only for two), with the ring's end gap and timetable. The
// script draws only what its constructions draw.
TEST(WaveSurroundFencesScript, FiveRingsOfFencedMembersOnOneLoop) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 47, &before, &after));
  for (WaveSurroundFences* w : wavetest::wavesOnEveryPeer<WaveSurroundFences>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVESURROUNDFENCES);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  // A chick's one, a chicken's two; the UFOs, groups, fences and movers none.
  EXPECT_EQ(wavetest::drawsBetween(before, after), 2 * 1 + 3 * 2 + 5 * 2) << "the constructions' draws, no more";

  const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(paths.size(), 1u);
  NetBezierPath* loop = paths[0];
  const auto points = wavetest::pointsOf(loop->path);
  ASSERT_EQ(points.size(), 5u) << "four points and the closing segment";
  const float want[5][4] = {{360, 0, 0, 150}, {0, 270, -150, 0}, {-360, 0, 0, -150}, {0, -270, 150, 0}, {360, 0, 0, 150}};
  for (size_t p = 0; p < 5; ++p) {
    EXPECT_NEAR(points[p].first.x, want[p][0], 1e-3f) << p;
    EXPECT_NEAR(points[p].first.y, want[p][1], 1e-3f) << p;
    EXPECT_NEAR(points[p].second.x, want[p][2], 1e-3f) << p;
    EXPECT_NEAR(points[p].second.y, want[p][3], 1e-3f) << p;
  }

  ASSERT_EQ(childrenOf<Enemy>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
  EnemyGroupCappedQueue* queue = queueOf(f);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->maxActive, 1);
  const std::vector<EnemyGroup*> rings = ringsOf(f);
  ASSERT_EQ(rings.size(), 5u);
  EXPECT_TRUE(released(f, rings[0]));
  for (size_t j = 1; j < 5; ++j) EXPECT_FALSE(released(f, rings[j])) << j;

  // Per ring: the kind, the body skin (-1: none), the facing and the end gap.
  const struct {
    RuntimeClass* kind;
    int32_t skin, facing;
    float gap;
  } table[5] = {{Chick::staticRuntimeClass(), -1, 1, 35.0f},
                {Viruvor::staticRuntimeClass(), 0, 1, 35.0f},
                {UfoZapper::staticRuntimeClass(), -1, 2, 50.0f},
                {ViruvorRicochet::staticRuntimeClass(), 1, 1, 35.0f},
                {UfoBomber::staticRuntimeClass(), -1, 2, 50.0f}};
  // Where the members enter at zoom 1, on the rectangle (-450, 350) to (450, -350).
  const float right = 450.0f, top = 350.0f;
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE("ring " + std::to_string(j));
    const int n = j + 2;
    const std::vector<EnemyGroup*> slots = childrenOf<EnemyGroup>(rings[size_t(j)]);
    ASSERT_EQ(slots.size(), size_t(n));
    std::vector<Enemy*> members;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE("member " + std::to_string(i));
      const float t = float(i) / float(n);
      EnemyGroup* slot = slots[size_t(i)];
      EXPECT_FALSE(slot->bPrimary);
      EXPECT_EQ(slot->getMoverSequence()->facingMode, 0);
      EXPECT_EQ(slot->getMoverSequence()->loopMode, 1);
      auto* ride = wavetest::moverOf<MoverAlongNetPath>(slot->getMoverSequence());
      ASSERT_NE(ride, nullptr);
      EXPECT_EQ(ride->getNetPath(), loop);
      EXPECT_FLOAT_EQ(ride->tFrom, t);
      EXPECT_FLOAT_EQ(ride->tTo, 1.0f + t);

      const std::vector<Enemy*> inSlot = childrenOf<Enemy>(slot);
      ASSERT_EQ(inSlot.size(), 1u);
      Enemy* e = inSlot[0];
      members.push_back(e);
      EXPECT_EQ(e->getRuntimeClass(), table[j].kind);
      EXPECT_TRUE(e->bPrimary);
      if (auto* chicken = dynamic_cast<Viruvor*>(e)) {
        EXPECT_EQ(chicken->skinStyle, table[j].skin);
        EXPECT_EQ(chicken->skinVariant, i);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      } else {
        EXPECT_EQ(table[j].skin, -1);
      }
      MoverSequence* s = e->getMoverSequence();
      EXPECT_EQ(s->facingMode, table[j].facing);
      // The start: on the grown field's border at the angle of the share.
      auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
      ASSERT_NE(start, nullptr);
      const double a = 2.0 * 3.14159265358979 * t;
      const double c = std::cos(a), sn = std::sin(a);
      const double reach = std::min(std::abs(c) > 1e-6 ? right / std::abs(c) : 1e9, std::abs(sn) > 1e-6 ? top / std::abs(sn) : 1e9);
      EXPECT_NEAR(start->position.x, reach * c, 0.05);
      EXPECT_NEAR(start->position.y, reach * sn, 0.05);
      EXPECT_EQ(start->parent.get(), nullptr);
      const std::vector<Mover*> movers = childrenOf<Mover>(s);
      ASSERT_EQ(movers.size(), 2u);
      auto* onSlot = dynamic_cast<MoverFixed*>(movers[0]);
      ASSERT_NE(onSlot, nullptr);
      EXPECT_EQ(onSlot->parent.get(), slot);
      EXPECT_NEAR(onSlot->position.length(), 0.0f, 1e-6f);
      EXPECT_EQ(onSlot->blendStyle, 6);
      EXPECT_FLOAT_EQ(onSlot->blendRate, 1.0f);
      EXPECT_DOUBLE_EQ(onSlot->lifetime, 1.0);
      auto* weave = dynamic_cast<MoverLissajous*>(movers[1]);
      ASSERT_NE(weave, nullptr);
      EXPECT_EQ(weave->parent.get(), slot);
      EXPECT_FLOAT_EQ(weave->radius, 60.0f);
      EXPECT_FLOAT_EQ(weave->cyclesPerSecond, 0.1f);
      EXPECT_FLOAT_EQ(weave->startPhase, t);
      EXPECT_EQ(weave->blendStyle, 6);
      EXPECT_FLOAT_EQ(weave->blendRate, 1.0f);
    }
    const std::vector<Fence*> fences = childrenOf<Fence>(rings[size_t(j)]);
    ASSERT_EQ(fences.size(), size_t(n == 2 ? 1 : n));
    for (size_t k = 0; k < fences.size(); ++k) {
      SCOPED_TRACE("fence " + std::to_string(k));
      EXPECT_EQ(fences[k]->getEndpointA(), members[k]);
      EXPECT_EQ(fences[k]->getEndpointB(), members[(k + 1) % size_t(n)]);
      EXPECT_FLOAT_EQ(fences[k]->endpointRadius, table[j].gap);
      EXPECT_DOUBLE_EQ(fences[k]->onTime, 0.5 * n);
      EXPECT_DOUBLE_EQ(fences[k]->offTime, 0.5);
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Played with the enemies' attacks held, ring after ring, each as the one before has gone: every
// fence is off until 2.0 + 0.5 k s after its ring came out, then on for 0.5 n s and off for
// 0.5 s, so the gap runs round the ring once a cycle (sampled every frame away from a switch);
// by 1.5 s the members are on their slots, weaving within reach of them, inside the field. A
// killed ring's fences die with it. After the fifth the wave is won, and the peers agree.
TEST(WaveSurroundFencesPlay, RingsOneAtATimeWithTheirFencesOnInTurn) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, 47, nullptr));
  const std::vector<EnemyGroup*> rings = ringsOf(f);
  ASSERT_EQ(rings.size(), 5u);
  const double frame = f.h.frameTime;
  for (size_t j = 0; j < rings.size(); ++j) {
    SCOPED_TRACE("ring " + std::to_string(j));
    const int n = int(j) + 2;
    for (int k = 0; k < 200 && !released(f, rings[j]); ++k) f.h.frame();
    ASSERT_TRUE(released(f, rings[j]));
    for (size_t later = j + 1; later < rings.size(); ++later) EXPECT_FALSE(released(f, rings[later])) << later;
    const double out = f.gc->time;
    const std::vector<Fence*> fences = childrenOf<Fence>(rings[j]);
    const std::vector<Enemy*> members = membersOfRing(rings[j]);
    const std::vector<EnemyGroup*> slots = childrenOf<EnemyGroup>(rings[j]);
    ASSERT_EQ(fences.size(), size_t(n == 2 ? 1 : n));
    int mismatches = 0, sampled = 0;
    const double span = 2.0 + 0.5 * n + 2.0 * 0.5 * (n + 1);
    for (int k = 0; k < int(span / frame); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      const double since = f.gc->time - out;
      for (size_t q = 0; q < fences.size(); ++q) {
        // Away from the switches by two frames either way.
        if (onAt(since - 2 * frame, int(q), n) != onAt(since + 2 * frame, int(q), n)) continue;
        ++sampled;
        for (Fence* copy : f.copies(fences[q]))
          if ((copy->state == Fence::STATE_ON) != onAt(since, int(q), n)) {
            ++mismatches;
            ADD_FAILURE() << "fence " << q << " at " << since << " s: " << (copy->state == Fence::STATE_ON ? "on" : "off");
          }
        if (mismatches > 5) return;
      }
      if (std::abs(since - 1.5) < frame / 2) {
        for (size_t i = 0; i < members.size(); ++i) {
          const Vector3 d = members[i]->getMoverSequence()->position - slots[i]->getMoverSequence()->position;
          EXPECT_LT(d.length(), 60.0f * 1.5f) << "member " << i << " weaving round its slot";
          EXPECT_LT(std::abs(members[i]->position.x), 400.0f + 60.0f) << i;
          EXPECT_LT(std::abs(members[i]->position.y), 300.0f + 60.0f) << i;
        }
      }
    }
    EXPECT_GT(sampled, 0);
    std::vector<uint32_t> fenceIds;
    for (Fence* fence : fences) fenceIds.push_back(uint32_t(fence->objectUID));
    killRing(f, rings[j]);
    f.h.frames(2);
    for (uint32_t id : fenceIds) EXPECT_EQ(f.h.server->findObject(id), nullptr) << "down with its ring";
  }
  // The UFOs' pilots that bailed out are shot too.
  const int pilots = wavetest::killUntilWon(f, 10.0);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "no ring left in the queue";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 2 + 3 + 4 + 5 + 6 + pilots);
  wavetest::letCoinsDriftOut(f, 20.0);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// A fence's end killed: a member of the ring in play (ring 0's chick, its one fence) or of the
// next ring while it still waits (ring 1's second chicken, the ends of fences 0 and 1). A
// waiting ring stands as it was; the fence finds its end gone (its weak link reads null) and
// dies at its first tick out, nothing crashes, the fence of living ends switches on as ever
// (fence 2 at 3.0 s), the other members play on, and the peers agree.
TEST(WaveSurroundFencesPlay, AFenceWhoseEndDiedReadsItAsGoneAndDies) {
  const struct {
    const char* what;
    size_t ring, member;
    std::vector<bool> bFenceDies;
  } cases[] = {{"a member in play", 0, 0, {true}}, {"a member waiting in the queue", 1, 1, {true, true, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, 47));
    wavetest::holdFire(f.gc->enemyLayer);
    const std::vector<EnemyGroup*> rings = ringsOf(f);
    ASSERT_EQ(rings.size(), 5u);
    ASSERT_TRUE(released(f, rings[0]));
    ASSERT_FALSE(released(f, rings[1]));
    const std::vector<Fence*> fences = childrenOf<Fence>(rings[c.ring]);
    const std::vector<Enemy*> members = membersOfRing(rings[c.ring]);
    ASSERT_EQ(fences.size(), c.bFenceDies.size());
    std::vector<uint32_t> fenceIds, memberIds;
    for (Fence* fence : fences) fenceIds.push_back(uint32_t(fence->objectUID));
    for (Enemy* e : members) memberIds.push_back(uint32_t(e->objectUID));
    f.h.asServer([&] { Enemy::die(members[c.member], nullptr); });
    if (c.ring > 0) {
      f.h.run(1.0);
      for (uint32_t id : fenceIds) EXPECT_NE(f.h.server->findObject(id), nullptr) << "a waiting ring stands as it was";
      killRing(f, rings[0]);
      for (int k = 0; k < 50 && !released(f, rings[c.ring]); ++k) f.h.frame();
      ASSERT_TRUE(released(f, rings[c.ring]));
    }
    f.h.frames(2);
    for (size_t k = 0; k < fenceIds.size(); ++k)
      EXPECT_EQ(f.h.server->findObject(fenceIds[k]) == nullptr, bool(c.bFenceDies[k])) << "fence " << k;
    for (size_t i = 0; i < memberIds.size(); ++i)
      if (i != c.member) {
        EXPECT_NE(f.h.server->findObject(memberIds[i]), nullptr) << "member " << i << " plays on";
      }
    if (c.ring > 0) {
      f.h.run(3.1);
      EXPECT_EQ(fences[2]->state, Fence::STATE_ON) << "the living fence is on from 3.0 s";
    } else {
      f.h.run(1.0);
      EXPECT_FALSE(released(f, rings[1])) << "a chick is left: the ring is still in play";
    }
    wavetest::letCoinsDriftOut(f, 20.0);
    wavetest::letEffectsPlayOut(f, 10.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
