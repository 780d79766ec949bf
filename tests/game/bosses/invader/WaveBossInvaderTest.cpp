// Wave 69 on a server and two clients under two seeds: the mothership's 85 blocks of 2500 hit
// points ride their anchor onto a closed path that scrolls once every 20 s; the first player's
// ship takes it apart from below, each hit at whatever block is open; every block falls away as
// a chunk, the last leaves one satellite, and the wave is won once the chunks are gone. Ids,
// poses, scores and generators agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/ObjectRef.h"
#include "game/bosses/invader/BossInvader.h"
#include "game/core/HitSphere.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/NetBezierPath.h"
#include "game/projectiles/BulletBossInvaderChunk.h"
#include "game/satellites/Satellite.h"
#include "game/bosses/invader/WaveBossInvader.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

struct MothershipWaveField : bosswavetest::BossWaveField {
  using BossWaveField::BossWaveField;
  EnemyGroup* anchor() {
    for (EnemyGroup* g : wavetest::childrenOf<EnemyGroup>(gc->enemyLayer))
      if (!wavetest::childrenOf<BossInvader>(g).empty()) return g;
    return nullptr;
  }
  void keepLives() {
    for (PlayerInfo* p : players())
      if (p->lives < 3) h.asServer([&] { PlayerInfo::setLives(p, 5); });
  }
};

}  // namespace

TEST(MothershipWavePeers, WaveSixtyNinePlaysToTheLastBlock) {
  for (const uint32_t seed : {1u, 20261229u}) {
    SCOPED_TRACE(seed);
    MothershipWaveField f(seed);
    ASSERT_TRUE(f.play(69));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveBossInvader*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->bBoss);
      EXPECT_EQ(w->titleText, tid::WAVEBOSSINVADER);
      const auto paths = wavetest::childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 1u);
      EXPECT_EQ(paths[0]->scrollSpeed, 0.05f) << "a cycle every 20 s";
      EXPECT_EQ(paths[0]->style, 1);
    }
    // The anchor removes itself with its last block.
    ObjectRef anchor;
    anchor.setTarget(f.anchor());
    ASSERT_NE(anchor.get(), nullptr);
    const auto living = [&] { return wavetest::childrenOf<BossInvader>(anchor.get()); };
    std::vector<BossInvader*> blocks = living();
    ASSERT_EQ(blocks.size(), size_t(WaveBossInvader::BLOCKS));
    for (BossInvader* b : blocks) {
      EXPECT_EQ(b->hitPoints, 2500);
      for (BossInvader* copy : f.copies(b)) ASSERT_NE(copy, nullptr);
    }
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.progressTotal, 85 * 2500);
    // The ship comes down onto its path and rides it; every peer has every block on the grid.
    for (int s = 0; s < 5; ++s) {
      f.h.run(1.0);
      f.keepLives();
      for (BossInvader* b : blocks)
        for (BossInvader* copy : f.copies(b)) {
          EXPECT_EQ(copy->position.x, b->position.x);
          EXPECT_EQ(copy->position.y, b->position.y);
          EXPECT_EQ(std::fmod(copy->position.x, 9.0f), 0.0f);
          EXPECT_EQ(std::fmod(copy->position.y, 9.0f), 0.0f);
        }
    }
    PlayerInfo* killer = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
    ASSERT_NE(ship, nullptr);
    const int32_t before = killer->score;
    // Every frame one hit at each open block; the shielded ones take nothing from hits alike.
    std::vector<std::set<int32_t>> chunks(f.controllers().size());
    std::vector<size_t> satellites(f.controllers().size(), 0);
    int frames = 0;
    while (!living().empty() && frames < 3000) {
      if (frames % 100 == 0) f.keepLives();
      const std::vector<BossInvader*> alive = living();
      f.h.asServer([&] {
        for (BossInvader* b : alive) {
          HitSphere* s = b->sphere();
          const int32_t had = b->hitPoints;
          HitSphere::damageOwner(s, ship, 1 << 24, 0, b->position.x, b->position.y, 0);
          EXPECT_EQ(b->hitPoints, s->damageFactor == 0.0f ? had : 0) << "only open blocks are hurt";
        }
      });
      f.h.frames(1);
      ++frames;
      // The last blocks may go together in one frame: the satellite comes with the last of them.
      const bool last = living().empty();
      for (size_t k = 0; k < f.controllers().size(); ++k) {
        GameController* gc = f.controllers()[k];
        for (BulletBossInvaderChunk* c : wavetest::childrenOf<BulletBossInvaderChunk>(gc->enemyShotLayer))
          chunks[k].insert(c->objectUID);
        const size_t now = wavetest::childrenOf<Satellite>(gc->satelliteLayer).size();
        if (last) satellites[k] = now;
        EXPECT_EQ(now, last ? satellites[k] : 0u) << "peer " << k << ": none before the last block";
      }
    }
    ASSERT_TRUE(living().empty());
    EXPECT_EQ(anchor.get(), nullptr) << "the empty anchor went";
    for (size_t k = 0; k < f.controllers().size(); ++k) {
      EXPECT_EQ(chunks[k].size(), size_t(WaveBossInvader::BLOCKS)) << "peer " << k << ": a chunk a block";
      EXPECT_EQ(satellites[k], 1u) << "peer " << k << ": the last block's satellite";
    }
    const int32_t factor[] = {1, 3, 9};
    EXPECT_GE(killer->score - before, 85 * 2500 * factor[f.gc->difficulty]);
    EXPECT_TRUE(f.runToState(8, 3000)) << "the wave is won once the blocks and their chunks are gone";
    bosswavetest::settleAfterTheFight(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// At another zoom the path and the anchor's start follow the field's height (a quarter of it up,
// and half a screen above the top), while the blocks keep their 36-unit steps round the anchor.
TEST(MothershipWavePeers, PathAndStartScaleWithTheFieldButTheShipDoesNot) {
  for (const float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    WaveField f(1);
    for (GameController* gc : f.controllers()) gc->zoom = zoom;
    const float h = 600.0f * zoom;
    ASSERT_NE(wavetest::buildWaveByClassId<WaveBossInvader>(f, "WaveBossInvader", 69, 0), nullptr);
    for (GameController* gc : f.controllers()) {
      const auto paths = wavetest::childrenOf<NetBezierPath>(gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 1u);
      const BezierPath& path = paths[0]->path;
      EXPECT_TRUE(path.bLooping);
      EXPECT_EQ(path.segmentCount(), 8) << "seven legs and the way back";
      EXPECT_EQ(path.startPoint.x, -100.0f);
      EXPECT_EQ(path.startPoint.y, h / 4.0f);
      // The path's lowest legs lie 150 below the first.
      float lowest = path.startPoint.y;
      for (float d = 0.0f; d < path.totalLength; d += 5.0f) {
        Vector3 p(0, 0, 0);
        path.evaluate(&p, d);
        lowest = std::min(lowest, p.y);
      }
      EXPECT_NEAR(lowest, h / 4.0f - 150.0f, 0.5f);
    }
    ObjectRef anchor;
    for (EnemyGroup* g : wavetest::childrenOf<EnemyGroup>(f.gc->enemyLayer))
      if (!wavetest::childrenOf<BossInvader>(g).empty()) anchor.setTarget(g);
    ASSERT_NE(anchor.get(), nullptr);
    auto* group = static_cast<EnemyGroup*>(anchor.get());
    EXPECT_NEAR(group->position.x, -100.0f, 2.0f) << "starting above the top, on its way down";
    EXPECT_GT(group->position.y, 0.9f * h);
    EXPECT_LE(group->position.y, h);
    const std::vector<BossInvader*> blocks = wavetest::childrenOf<BossInvader>(group);
    ASSERT_EQ(blocks.size(), size_t(WaveBossInvader::BLOCKS));
    // The first block is the top one of column 0 that has one: row 4.
    const Vector3 first = WaveBossInvader::cellOffset(0, 4), last = WaveBossInvader::cellOffset(14, 6);
    EXPECT_LE(std::abs(blocks.front()->position.x - group->position.x - first.x), 4.5f);
    EXPECT_LE(std::abs(blocks.front()->position.y - group->position.y - first.y), 4.5f);
    EXPECT_LE(std::abs(blocks.back()->position.x - group->position.x - last.x), 4.5f);
    EXPECT_LE(std::abs(blocks.back()->position.y - group->position.y - last.y), 4.5f);
    EXPECT_EQ(f.h.divergence(), "");
  }
}
