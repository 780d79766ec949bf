// The barrier wave (11), both forms of the shape shifters (13, and 87 on the wider field with
// armoured chickens outside and barriers inside) and both forms of the descending fence pairs
// (15, and 104 on the wider field with three armoured chickens a row) played to the end by the
// scripted pilots on a server and two clients: the ships steer under the nearest enemy, away
// from the eggs, and fire their machine guns, shooting through the walls of blocks, the rings
// and the rows; after each wave the peers hold the same objects, scores and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

namespace {

// The wave flown to its end under the seed, then the peers compared.
void flyToTheEnd(int32_t wave, uint32_t seed) {
  SCOPED_TRACE("wave " + std::to_string(wave) + ", seed " + std::to_string(seed));
  WaveField f(2);
  // The server's own generator and, through the call every join makes, every peer's
  // replicated one start from the run's seed.
  seedGameRandom(seed);
  f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), NetRandomSeedRPC::drawSeed()); });
  f.h.frames(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  ASSERT_TRUE(f.play(wave));
  const double started = f.gc->time;
  ASSERT_TRUE(f.flyUntilWon(pilot, 240.0, true))
      << "wave " << wave << " still in state " << f.gc->state << " with " << f.gc->primaryEnemies << " enemies";
  std::printf("wave %d (seed %u) won after %.1f s\n", wave, seed, f.gc->time - started);
  f.holdStill();
  f.h.run(8.0);
  wavetest::dropUndrawnDebris(f);
  wavetest::letEffectsPlayOut(f, 10.0);
  int32_t score = 0;
  for (PlayerInfo* p : f.players()) {
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    score += p->score;
  }
  EXPECT_GT(score, 0) << "the pilots shot enemies of the wave";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

}  // namespace

// Each wave under two seeds, so the columns, curves and release beats differ between the runs.
TEST(BarrierFenceWavesPilot, ClearsTheBarrierAndFenceWavesOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u})
    for (int32_t wave : {11, 15, 104}) flyToTheEnd(wave, seed);
}

// The rings under two seeds, so the chickens' eggs and the drops differ between the runs; each
// form on its own, as the armoured one takes the pilots two minutes a run.
TEST(BarrierFenceWavesPilot, ClearsTheShapeShiftersOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) flyToTheEnd(13, seed);
}

TEST(BarrierFenceWavesPilot, ClearsTheArmouredShapeShiftersOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) flyToTheEnd(87, seed);
}
