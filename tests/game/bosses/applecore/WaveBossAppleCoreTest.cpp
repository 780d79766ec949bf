// Wave 79 on a server and two clients: the rings' measures and barrier counts by the field's
// width and the zoom, and the barriers' cycle of kinds; under two seeds the wave played to the
// core's death: a boss wave seen straight on at twice the field, eight rings on their own
// looping paths turning opposite ways, 77 optional barriers round the required core, the whole
// gliding in from far right to settle inside the right edge in ten seconds; the core shot down
// by the first player's ship with barriers standing pays its points and three satellites, the
// barriers vanish two seconds on and the wave ends then without the clean sweep. Shooting every
// barrier before the core earns the sweep instead. Ids, poses, scores and generators agree.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/ObjectRef.h"
#include "game/bosses/applecore/BossAppleCore.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Barrier.h"
#include "game/enemies/BarrierApplecore.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/satellites/Satellite.h"
#include "game/bosses/applecore/WaveBossAppleCore.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double FRAME = gametest::SessionHarness::FRAME;
// The rings' barriers on the logical field at zoom 2.
const std::vector<int32_t> RING_COUNTS = {9, 11, 12, 13, 12, 10, 7, 3};

struct CoreWaveField : bosswavetest::BossWaveField {
  explicit CoreWaveField(uint32_t seed, bool bShips = true) : BossWaveField(seed, {.bShips = bShips}) {}
  EnemyGroup* anchor() {
    for (EnemyGroup* g : wavetest::childrenOf<EnemyGroup>(gc->enemyLayer))
      if (!wavetest::childrenOf<BossAppleCore>(g).empty()) return g;
    return nullptr;
  }
  BossAppleCore* core() {
    EnemyGroup* g = anchor();
    return g ? wavetest::childrenOf<BossAppleCore>(g).front() : nullptr;
  }
  void keepLives() {
    for (PlayerInfo* p : players())
      if (p->lives < 3) h.asServer([&] { PlayerInfo::setLives(p, 5); });
  }
  void fight(double seconds) {
    for (int s = 0; s < int(seconds); ++s) {
      keepLives();
      h.run(1.0);
    }
  }
};

// The path a barrier rides.
NetBezierPath* pathOf(Enemy* e) {
  for (ChildIterator it(e->getMoverSequence()); !it.bEnd; it.advance())
    if (auto* m = dynamic_cast<MoverNetPathPoint*>(it.current)) return m->getNetPath();
  return nullptr;
}

bool isKind(Barrier* b, WaveBossAppleCore::Kind kind) {
  switch (kind) {
    case WaveBossAppleCore::BARRIER_E:
      return b->getRuntimeClass() == BarrierE::staticRuntimeClass();
    case WaveBossAppleCore::BARRIER_D:
      return b->getRuntimeClass() == BarrierD::staticRuntimeClass();
    case WaveBossAppleCore::BARRIER_C:
      return b->getRuntimeClass() == BarrierC::staticRuntimeClass();
    case WaveBossAppleCore::BARRIER_APPLECORE:
      return b->getRuntimeClass() == BarrierApplecore::staticRuntimeClass();
  }
  return false;
}

}  // namespace

// One barrier per 100 units (times the zoom) of arc: 77 on the logical field at zoom 2 (or on a
// field half as wide at zoom 1), 99 on a field 1024 wide; on a narrow field the innermost ring
// is too short for one. The outermost ring is a quarter arc of 1.5 half widths round the side
// facing the players, the innermost a full circle of an eighth.
TEST(AppleCoreWaveRings, CountsFollowTheFieldAndTheZoom) {
  const struct {
    float hw, zoom;
    std::vector<int32_t> counts;
  } fields[] = {
      {800.0f, 2.0f, RING_COUNTS},
      {400.0f, 1.0f, RING_COUNTS},
      {1024.0f, 2.0f, {12, 14, 16, 16, 15, 13, 9, 4}},
      {100.0f, 1.0f, {2, 2, 3, 3, 3, 2, 1, 0}},
  };
  for (const auto& c : fields) {
    std::vector<int32_t> counts;
    for (int32_t r = 0; r < WaveBossAppleCore::RINGS; ++r) counts.push_back(WaveBossAppleCore::ring(r, c.hw, c.zoom).barriers);
    EXPECT_EQ(counts, c.counts) << c.hw << " at zoom " << c.zoom;
  }
  const struct {
    int32_t r;
    float radius, start, span;
  } shapes[] = {
      {0, 1200.0f, 3.0f * PI / 4.0f, PI / 2.0f},
      {7, 100.0f, 0.0f, 2.0f * PI},
      {1, 1200.0f - 1100.0f / 7.0f, 3.0f * PI / 4.0f * 6.0f / 7.0f, PI / 2.0f + 1.5f * PI / 7.0f},
  };
  for (const auto& s : shapes) {
    const WaveBossAppleCore::Ring ring = WaveBossAppleCore::ring(s.r, 800.0f, 2.0f);
    EXPECT_NEAR(ring.radius, s.radius, 1e-2f) << s.r;
    EXPECT_NEAR(ring.start, s.start, 1e-5f) << s.r;
    EXPECT_NEAR(ring.span, s.span, 1e-5f) << s.r;
    EXPECT_NEAR(ring.tangent, s.radius * s.span / 7.0f / 2.5f, 1e-2f) << s.r;
  }
  // Every ring starts its cycle afresh: E, D, C, the apple core's kind, C, D.
  const WaveBossAppleCore::Kind kinds[] = {WaveBossAppleCore::BARRIER_E,         WaveBossAppleCore::BARRIER_D,
                                           WaveBossAppleCore::BARRIER_C,         WaveBossAppleCore::BARRIER_APPLECORE,
                                           WaveBossAppleCore::BARRIER_C,         WaveBossAppleCore::BARRIER_D,
                                           WaveBossAppleCore::BARRIER_E,         WaveBossAppleCore::BARRIER_D,
                                           WaveBossAppleCore::BARRIER_C,         WaveBossAppleCore::BARRIER_APPLECORE};
  for (int32_t j = 0; j < 10; ++j) EXPECT_EQ(WaveBossAppleCore::kindAt(j), kinds[j]) << j;
}

TEST(AppleCoreWavePeers, WaveSeventyNinePlaysToTheCoresDeath) {
  for (const uint32_t seed : {1u, 20261229u}) {
    SCOPED_TRACE(seed);
    CoreWaveField f(seed);
    ASSERT_TRUE(f.play(79));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveBossAppleCore*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->bBoss);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(w->titleText, tid::WAVEBOSSAPPLECORE);
      EXPECT_EQ(w->viewAngle, 0.0f);
      EXPECT_EQ(w->zoom, 2.0f);
      EXPECT_EQ(gc->zoom, 2.0f);
      // Eight rings whose scroll wraps, neighbours turning opposite ways, each of eight points
      // from its start angle round the core.
      const auto paths = wavetest::childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 8u);
      for (size_t r = 0; r < paths.size(); ++r) {
        EXPECT_EQ(paths[r]->scrollSpeed, r % 2 == 0 ? 0.1f : -0.1f) << r;
        EXPECT_EQ(paths[r]->style, 0);
        EXPECT_TRUE(paths[r]->bLooping) << r;
        EXPECT_FALSE(paths[r]->path.bLooping) << r << ": left open, the scroll wraps";
        const WaveBossAppleCore::Ring ring = WaveBossAppleCore::ring(int32_t(r), 800.0f, 2.0f);
        EXPECT_NEAR(paths[r]->path.startPoint.x, ring.radius * std::cos(ring.start), 1e-2f) << r;
        EXPECT_NEAR(paths[r]->path.startPoint.y, ring.radius * std::sin(ring.start), 1e-2f) << r;
      }
    }
    ObjectRef anchorRef;
    anchorRef.setTarget(f.anchor());
    ASSERT_NE(anchorRef.get(), nullptr);
    auto* anchor = static_cast<EnemyGroup*>(anchorRef.get());
    BossAppleCore* core = f.core();
    EXPECT_FALSE(anchor->bPrimary);
    EXPECT_FALSE(anchor->bSecondary);
    EXPECT_FALSE(anchor->bCountsInStatistics);
    // Ring by ring, in the order of their ids, each on its own path and starting its cycle.
    const std::vector<Barrier*> barriers = wavetest::childrenOf<Barrier>(anchor);
    ASSERT_EQ(barriers.size(), 77u);
    const auto paths = wavetest::childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    size_t n = 0;
    for (size_t r = 0; r < RING_COUNTS.size(); ++r)
      for (int32_t j = 0; j < RING_COUNTS[r]; ++j, ++n) {
        Barrier* b = barriers[n];
        EXPECT_TRUE(isKind(b, WaveBossAppleCore::kindAt(j))) << "ring " << r << " barrier " << j;
        EXPECT_EQ(pathOf(b), paths[r]) << "ring " << r << " barrier " << j;
        for (Barrier* copy : f.copies(b)) {
          ASSERT_NE(copy, nullptr);
          EXPECT_TRUE(copy->bSecondary) << "optional";
          EXPECT_FALSE(copy->bPrimary);
        }
      }
    EXPECT_EQ(barriers[0]->getRuntimeClass(), BarrierE::staticRuntimeClass());
    EXPECT_EQ(barriers[3]->getRuntimeClass(), BarrierApplecore::staticRuntimeClass());
    EXPECT_EQ(barriers[9]->getRuntimeClass(), BarrierE::staticRuntimeClass()) << "the second ring starts afresh";
    EXPECT_EQ(barriers[12]->getRuntimeClass(), BarrierApplecore::staticRuntimeClass());
    EXPECT_GT(core->objectUID, barriers.back()->objectUID) << "the core comes last";
    for (BossAppleCore* copy : f.copies(core)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->hitPoints, 50000);
      EXPECT_TRUE(copy->bPrimary);
    }
    // From three half widths out it glides in, eased, to 50 x 2 inside the right edge in ten
    // seconds; the core at its centre on every peer.
    EXPECT_GT(anchor->position.x, 2000.0f);
    float last = anchor->position.x;
    for (int s = 0; s < 11; ++s) {
      f.fight(1.0);
      EXPECT_LE(anchor->position.x, last) << s;
      last = anchor->position.x;
      for (BossAppleCore* copy : f.copies(core)) {
        EXPECT_NEAR(copy->position.x, anchor->position.x, 1e-3f);
        EXPECT_NEAR(copy->position.y, anchor->position.y, 1e-3f);
      }
      for (Barrier* b : wavetest::childrenOf<Barrier>(anchor))
        for (Barrier* copy : f.copies(b)) {
          EXPECT_EQ(copy->position.x, b->position.x);
          EXPECT_EQ(copy->position.y, b->position.y);
        }
    }
    EXPECT_NEAR(anchor->position.x, 700.0f, 0.5f) << "settled";
    EXPECT_NEAR(anchor->position.y, 0.0f, 0.5f);
    // The first player's ship shoots it down; no hit takes more than 5000.
    PlayerInfo* killer = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
    ASSERT_NE(ship, nullptr);
    const int32_t before = killer->score;
    int hits = 0;
    f.h.asServer([&] {
      while (core->hitPoints > 0 && hits < 100) {
        const int32_t had = core->hitPoints;
        HitSphere::damageOwner(core->sphere(), ship, 1 << 24, 0, core->position.x, core->position.y, 0);
        EXPECT_LE(had - core->hitPoints, 5000);
        ++hits;
      }
    });
    EXPECT_EQ(hits, 10);
    f.h.frames(1);
    const int32_t factor[] = {1, 3, 9};
    EXPECT_EQ(killer->score - before, 100000 * factor[f.gc->difficulty]);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(wavetest::childrenOf<Satellite>(gc->satelliteLayer).size(), 3u) << "barriers stood";
      EXPECT_TRUE(wavetest::childrenOf<OxaBase>(gc->enemyShotLayer).empty());
    }
    // About two seconds on, the barriers vanish and the wave is over, without the sweep.
    int frames = 0;
    while (f.gc->state == GameController::PLAYING && frames < 1000) {
      f.h.frames(1);
      ++frames;
    }
    EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_GE(frames * FRAME, 2.0);
    EXPECT_LE(frames * FRAME, 2.5);
    EXPECT_EQ(anchorRef.get(), nullptr) << "the empty anchor went";
    for (GameController* gc : f.controllers()) EXPECT_TRUE(gc->getCurrentWave()->bKillBonusVoid);
    bosswavetest::settleAfterTheFight(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Killed by nobody (so the scores show the bonus alone), with no ships to hit or collect: the
// core first leaves three satellites, the wave ends when the barriers vanish two seconds on,
// and nobody gets the sweep; every barrier first leaves no satellite, the wave ends at once and
// every player gets the sweep, alike on every peer.
TEST(AppleCoreWavePeers, TheCleanSweepComesOnlyWithEveryBarrierShotFirst) {
  const struct {
    const char* what;
    bool bBarriersFirst;
    size_t satellites;
    double endAfterAtLeast, endAfterAtMost;
  } cases[] = {
      {"the core first", false, 3, 2.0, 2.5},
      {"every barrier first", true, 0, 0.0, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoreWaveField f(7, false);
    ASSERT_TRUE(f.play(79));
    f.h.run(1.0);
    wavetest::holdFire(f.gc->enemyLayer);
    EnemyGroup* anchor = f.anchor();
    BossAppleCore* core = f.core();
    if (c.bBarriersFirst) {
      for (Barrier* b : wavetest::childrenOf<Barrier>(anchor)) f.h.asServer([&] { Enemy::die(b, nullptr); });
      f.h.frames(2);
      EXPECT_EQ(f.gc->state, GameController::PLAYING) << "the core holds the wave open";
    }
    std::vector<int32_t> scores;
    for (PlayerInfo* p : f.players()) scores.push_back(p->score);
    f.h.asServer([&] { Enemy::die(core, nullptr); });
    int frames = 0;
    while (f.gc->state == GameController::PLAYING && frames < 1000) {
      f.h.frames(1);
      ++frames;
    }
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_GE(frames * FRAME, c.endAfterAtLeast);
    EXPECT_LE(frames * FRAME, c.endAfterAtMost);
    f.h.frames(3);
    for (GameController* gc : f.controllers())
      EXPECT_EQ(wavetest::childrenOf<Satellite>(gc->satelliteLayer).size(), c.satellites);
    const std::vector<PlayerInfo*> players = f.players();
    for (size_t i = 0; i < players.size(); ++i) {
      if (c.bBarriersFirst)
        EXPECT_GT(players[i]->score, scores[i]) << "the sweep";
      else
        EXPECT_EQ(players[i]->score, scores[i]) << "no sweep";
      for (PlayerInfo* copy : f.copies(players[i])) EXPECT_EQ(copy->score, players[i]->score);
    }
    f.holdStill();
    f.h.run(8.0);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
