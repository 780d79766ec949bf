// Wave 105 on a server and two clients: the start's zoom of 1.5; the chickens' ring and the
// chicks' wider backward one; wave 5's three anchor pairs; one capped queue of three groups of
// 32 chicks, and per formation one of three groups of ten chickens and one of three zapping
// saucers, every member waiting with its start and its movers; the constructions' draws alone.
// In play at most 32 chicks, 30 chickens and 3 saucers are out at once, a formation's next
// group or saucer coming only once its last is shot; each chick moves on to the next formation
// every five seconds, round and round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveViruvorsNChicks2.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {
constexpr int32_t WAVE = 105;

// The enemy layer after the script: A0 B0 A1 B1 A2 B2, then the chick queue, then per
// formation its chicken queue and its saucer queue.
struct Layout {
  std::vector<EnemyAnchor*> anchors;
  EnemyGroupCappedQueue* swarm = nullptr;
  EnemyGroupCappedQueue* chickens[3] = {};
  EnemyGroupCappedQueue* saucers[3] = {};
  EnemyAnchor* wanderer(int j) const { return anchors[size_t(2 * j)]; }
  EnemyAnchor* centre(int j) const { return anchors[size_t(2 * j + 1)]; }
};

Layout layoutOf(GameController* gc) {
  Layout l;
  l.anchors = childrenOf<EnemyAnchor>(gc->enemyLayer);
  const auto queues = childrenOf<EnemyGroupCappedQueue>(gc->enemyLayer);
  if (l.anchors.size() != 6 || queues.size() != 7) return Layout{};
  l.swarm = queues[0];
  for (int j = 0; j < 3; ++j) {
    l.chickens[j] = queues[size_t(1 + 2 * j)];
    l.saucers[j] = queues[size_t(2 + 2 * j)];
  }
  return l;
}

// A capped queue's groups, released first, and the members of each.
std::vector<EnemyGroupTimedQueue*> groupsOf(EnemyGroupCappedQueue* queue) {
  std::vector<EnemyGroupTimedQueue*> out;
  for (Enemy* e : membersOf(queue)) out.push_back(dynamic_cast<EnemyGroupTimedQueue*>(e));
  return out;
}

// The members out in play: the released ones of the released groups.
template <class T>
int outOf(EnemyGroupCappedQueue* queue) {
  int n = 0;
  for (EnemyGroupTimedQueue* g : childrenOf<EnemyGroupTimedQueue>(queue)) n += int(childrenOf<T>(g).size());
  n += int(childrenOf<T>(queue).size());
  return n;
}

// Where the sequence began: the start the placing made, behind the current mover once the
// member is out, the current one while it waits.
MoverFixed* startOf(MoverSequence* s) {
  if (auto* start = dynamic_cast<MoverFixed*>(s->getPrevious())) return start;
  return dynamic_cast<MoverFixed*>(s->getCurrent());
}

// A ring path of four points round the origin: its radius, from the points.
float radiusOf(NetBezierPath* ring) {
  float r = 0.0f;
  for (const auto& p : wavetest::pointsOf(ring->path)) r = std::max(r, p.first.length());
  return r;
}
}  // namespace

// The script on every peer: two rings, the anchors, seven capped queues holding their groups
// and members in order, every member's start, movers, frame and hit points; the chicks' and
// chickens' construction draws and the three anchors' first targets, nothing else.
TEST(WaveViruvorsNChicks2Script, QueuesOfChicksChickensAndSaucersOnEveryPeer) {
  WaveField f(2);
  ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, WAVE, 0.0f, 96 + 90 * 2 + 3 * 2));
  for (WaveViruvorsNChicks2* w : wavetest::wavesOnEveryPeer<WaveViruvorsNChicks2>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->titleText, tid::WAVEVIRUVORSNCHICKS);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.5f);
  }
  for (GameController* gc : f.controllers()) EXPECT_FLOAT_EQ(gc->zoom, 1.5f);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  ASSERT_FLOAT_EQ(field.right, 600.0f);
  ASSERT_FLOAT_EQ(field.top, 450.0f);

  const auto rings = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(rings.size(), 2u);
  NetBezierPath* chickenRing = rings[0];
  NetBezierPath* chickRing = rings[1];
  const struct {
    NetBezierPath* ring;
    float radius, scroll, heading;
  } ringCases[] = {{chickenRing, 100.0f, 0.25f, 0.0f}, {chickRing, 150.0f, -0.25f, 3.1415927f}};
  for (const auto& c : ringCases) {
    SCOPED_TRACE(c.radius);
    EXPECT_NEAR(radiusOf(c.ring), c.radius, 1e-3f);
    EXPECT_FLOAT_EQ(c.ring->scrollSpeed, c.scroll) << "a turn every four seconds";
    EXPECT_NEAR(c.ring->headingOffset, c.heading, 2e-3f);
    EXPECT_TRUE(c.ring->bLooping);
  }

  const Layout l = layoutOf(f.gc);
  ASSERT_NE(l.swarm, nullptr);
  for (int j = 0; j < 3; ++j) {
    auto* drift = dynamic_cast<MoverRandomCurve*>(l.wanderer(j)->getMoverSequence()->getCurrent());
    ASSERT_NE(drift, nullptr) << "wave 5's wandering anchors";
    EXPECT_FLOAT_EQ(drift->x1, -0.75f + 0.5f * float(j));
    EXPECT_EQ(l.centre(j)->getMoverSequence()->facingMode, 0);
  }

  // The chicks: three groups of 32, the first released, each chick on the three centres' rings
  // in turn, five seconds each, for ever.
  const auto chickGroups = groupsOf(l.swarm);
  ASSERT_EQ(chickGroups.size(), 3u);
  EXPECT_EQ(childrenOf<EnemyGroupTimedQueue>(l.swarm).size(), 1u) << "one group out";
  for (size_t g = 0; g < 3; ++g) {
    ASSERT_NE(chickGroups[g], nullptr);
    const auto chicks = membersOf(chickGroups[g]);
    ASSERT_EQ(chicks.size(), 32u);
    for (int i = 0; i < 32; ++i) {
      SCOPED_TRACE("chick group " + std::to_string(g) + " chick " + std::to_string(i));
      Enemy* c = chicks[size_t(i)];
      ASSERT_EQ(c->getRuntimeClass(), Chick::staticRuntimeClass());
      EXPECT_EQ(c->hitPoints, 550);
      MoverSequence* s = c->getMoverSequence();
      EXPECT_EQ(s->loopMode, 2);
      MoverFixed* start = startOf(s);
      ASSERT_NE(start, nullptr);
      wavetest::expectPoint(start->position, {0.0f, 517.5f, 0.0f}, 1e-3f, "above the top centre");
      const auto stays = childrenOf<MoverNetPathPoint>(s);
      ASSERT_EQ(stays.size(), 3u);
      for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(stays[size_t(m)]->getNetPath(), chickRing);
        EXPECT_NEAR(stays[size_t(m)]->t, 0.1f * float(i), 2e-3f) << "ten slots, ten chicks apart share one";
        EXPECT_EQ(stays[size_t(m)]->parent.get(), l.centre(m));
        EXPECT_EQ(stays[size_t(m)]->blendStyle, 1);
        EXPECT_FLOAT_EQ(stays[size_t(m)]->blendRate, 0.25f);
        EXPECT_DOUBLE_EQ(stays[size_t(m)]->lifetime, 5.0);
      }
    }
  }

  // The chickens and the saucers of each formation, in from above its corner or the top centre.
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE("formation " + std::to_string(j));
    const float entryX = -600.0f + 600.0f * float(j);
    const auto groups = groupsOf(l.chickens[j]);
    ASSERT_EQ(groups.size(), 3u);
    for (int q = 0; q < 3; ++q) {
      ASSERT_NE(groups[size_t(q)], nullptr);
      const auto chickens = membersOf(groups[size_t(q)]);
      ASSERT_EQ(chickens.size(), 10u);
      for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("group " + std::to_string(q) + " chicken " + std::to_string(k));
        auto* v = dynamic_cast<Viruvor*>(chickens[size_t(k)]);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(v->skinVariant, -(4 * j + 2 * q + k));
        EXPECT_EQ(v->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(v->hitPoints, 1100);
        MoverSequence* s = v->getMoverSequence();
        EXPECT_EQ(s->facingMode, 5) << "the default";
        EXPECT_EQ(s->loopMode, 0);
        MoverFixed* start = startOf(s);
        ASSERT_NE(start, nullptr);
        wavetest::expectPoint(start->position, {entryX, 569.25f, 0.0f}, 1e-3f, "1.265 half heights up");
        const auto seats = childrenOf<MoverNetPathPoint>(s);
        ASSERT_EQ(seats.size(), 1u);
        EXPECT_EQ(seats[0]->getNetPath(), chickenRing);
        EXPECT_NEAR(seats[0]->t, -0.1f * float(k), 1e-3f);
        EXPECT_EQ(seats[0]->parent.get(), l.centre(j));
        EXPECT_EQ(seats[0]->blendStyle, 1);
        EXPECT_FLOAT_EQ(seats[0]->blendRate, 0.5f);
        EXPECT_DOUBLE_EQ(seats[0]->lifetime, 6.0);
      }
    }
    const auto saucers = membersOf(l.saucers[j]);
    ASSERT_EQ(saucers.size(), 3u);
    for (Enemy* u : saucers) {
      ASSERT_EQ(u->getRuntimeClass(), UfoZapper::staticRuntimeClass());
      EXPECT_EQ(u->hitPoints, 2500);
      MoverSequence* s = u->getMoverSequence();
      EXPECT_EQ(s->facingMode, 1);
      MoverFixed* start = startOf(s);
      ASSERT_NE(start, nullptr);
      wavetest::expectPoint(start->position, {entryX, 517.5f, 0.0f}, 1e-3f, "above the corner or the centre");
      const auto seats = childrenOf<MoverFixed>(s);
      ASSERT_EQ(seats.size(), 1u);
      EXPECT_EQ(seats[0]->parent.get(), l.wanderer(j)) << "rides the wandering anchor";
      wavetest::expectPoint(seats[0]->position, {0.0f, 0.0f, 0.0f}, 1e-6f, "at its centre");
      EXPECT_EQ(seats[0]->blendStyle, 6);
      EXPECT_FLOAT_EQ(seats[0]->blendRate, 0.5f);
    }
  }
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 96 + 90 + 9) << "every member counts, no anchor or queue";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone for 17 s: never more than 32 chicks, 30 chickens (10 a formation) and 3 saucers
// out, and all of them out by then; the first chick's stays on the three centres' rings come
// five seconds apart, B0, B1, B2 and B0 again, the chick on its slot of the wide ring round each
// once blended, a chicken on its slot of the narrow ring round its own centre. Then what is out shot: the next chick group and formation 1's next
// chickens and saucer come, the other formations keep theirs waiting.
TEST(WaveViruvorsNChicks2Script, AtMostOneGroupOutAndEachChickMovesOnEveryFiveSeconds) {
  WaveField f(2);
  ASSERT_TRUE(f.play(WAVE));
  const Layout l = layoutOf(f.gc);
  ASSERT_NE(l.swarm, nullptr);
  Enemy* first = membersOf(groupsOf(l.swarm)[0])[0];
  Enemy* firstChicken = membersOf(groupsOf(l.chickens[1])[0])[0];
  int mostChicks = 0, mostChickens = 0, mostSaucers = 0;
  const auto rings = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(rings.size(), 2u);
  // Where a rider of the ring at t round the anchor stands now (the anchor never turns).
  auto onRing = [](NetBezierPath* ring, float t, EnemyAnchor* centre) {
    Vector3 p;
    ring->getPointAt(t, &p);
    return p + centre->getMoverSequence()->position;
  };
  struct Stay {
    double at;
    MoverNetPathPoint* mover;
    OxaBase* centre;
  };
  std::vector<Stay> stays;
  Mover* last = nullptr;
  double onRingChecked = -1.0;
  for (int n = 0; n < int(17.0 / f.h.frameTime); ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    const int chicks = outOf<Chick>(l.swarm);
    int chickens = 0, saucers = 0;
    for (int j = 0; j < 3; ++j) {
      const int here = outOf<Viruvor>(l.chickens[j]);
      EXPECT_LE(here, 10) << "formation " << j;
      chickens += here;
      saucers += outOf<UfoZapper>(l.saucers[j]);
    }
    mostChicks = std::max(mostChicks, chicks);
    mostChickens = std::max(mostChickens, chickens);
    mostSaucers = std::max(mostSaucers, saucers);
    Mover* current = first->getMoverSequence()->getCurrent();
    if (current != last)
      if (auto* stay = dynamic_cast<MoverNetPathPoint*>(current)) stays.push_back({f.gc->time, stay, stay->parent.get()});
    last = current;
    // Half a second before it moves on, the first chick is on its centre's ring.
    if (!stays.empty() && onRingChecked < stays.back().at && f.gc->time >= stays.back().at + 4.5) {
      auto* centre = static_cast<EnemyAnchor*>(stays.back().centre);
      wavetest::expectPoint(first->getMoverSequence()->position, onRing(rings[1], stays.back().mover->t, centre), 0.5f,
                            "on the ring of stay " + std::to_string(stays.size()));
      onRingChecked = stays.back().at;
    }
  }
  EXPECT_EQ(mostChicks, 32);
  EXPECT_EQ(mostChickens, 30);
  EXPECT_EQ(mostSaucers, 3);
  ASSERT_EQ(stays.size(), 4u);
  const OxaBase* order[4] = {l.centre(0), l.centre(1), l.centre(2), l.centre(0)};
  for (size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(stays[s].centre, order[s]) << "stay " << s;
    if (s > 0) {
      EXPECT_NEAR(stays[s].at - stays[s - 1].at, 5.0, f.h.frameTime + 1e-6) << "stay " << s;
    }
  }
  // Its seat's lifetime is over: with nothing after it, it stays the last mover and keeps
  // placing the chicken.
  auto* seat = dynamic_cast<MoverNetPathPoint*>(firstChicken->getMoverSequence()->getPrevious());
  ASSERT_NE(seat, nullptr);
  wavetest::expectPoint(firstChicken->getMoverSequence()->position, onRing(rings[0], seat->t, l.centre(1)), 0.5f,
                        "on its formation's chicken ring");
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // What is out shot: the chicks, formation 1's chickens and its saucer.
  f.h.asServer([&] {
    for (EnemyGroupTimedQueue* g : childrenOf<EnemyGroupTimedQueue>(l.swarm))
      for (Chick* c : childrenOf<Chick>(g)) Enemy::die(c, nullptr);
    for (EnemyGroupTimedQueue* g : childrenOf<EnemyGroupTimedQueue>(l.chickens[1]))
      for (Viruvor* v : childrenOf<Viruvor>(g)) Enemy::die(v, nullptr);
    for (UfoZapper* u : childrenOf<UfoZapper>(l.saucers[1])) Enemy::die(u, nullptr);
  });
  for (int n = 0; n < int(3.0 / f.h.frameTime); ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
  }
  EXPECT_EQ(groupsOf(l.swarm).size(), 2u) << "the next group of chicks came";
  EXPECT_GT(outOf<Chick>(l.swarm), 0);
  const struct {
    int j;
    size_t groups, saucers;
  } left[] = {{0, 3, 3}, {1, 2, 2}, {2, 3, 3}};
  for (const auto& c : left) {
    EXPECT_EQ(groupsOf(l.chickens[c.j]).size(), c.groups) << "formation " << c.j;
    EXPECT_EQ(membersOf(l.saucers[c.j]).size(), c.saucers) << "formation " << c.j;
    EXPECT_EQ(outOf<UfoZapper>(l.saucers[c.j]), 1) << "formation " << c.j;
  }
  EXPECT_GT(outOf<Viruvor>(l.chickens[1]), 0) << "formation 1's next ten coming";
  wavetest::holdFire(f.gc->enemyLayer);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  wavetest::clearShots(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
