// Waves 50 and 51, the first two of the sixth chapter, played in order by the scripted pilots
// on a server and two clients for two seeds of the replicated generator; then the later forms
// 110 and 112, each made from its row by class id. The ships steer under the nearest enemy and
// fire their machine guns; a wave not won in its time is ended with F8, and the test names it.
// After each wave the peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveProbe.h"
#include "game/waves/classic/WaveClassicInterleaved.h"
#include "game/waves/classic/WaveRoulette.h"

namespace {

struct Played {
  int32_t wave, variant;
  RuntimeClass* cls;
  // How many enemies the wave counts at least: its required ones and, for the roulette, its
  // queues' balls; how long the pilots have; whether their fire gets through in that time (the
  // roulette's barriers shield its pockets for longer than the pilots fly there).
  int atLeast;
  double seconds;
  bool bKills;
};

void playInOrder(uint32_t seed, std::initializer_list<Played> waves) {
  wavetest::PilotRun run(seed);
  for (const Played& p : waves) {
    SCOPED_TRACE(p.wave);
    ASSERT_NO_FATAL_FAILURE(run.start(p.wave, p.cls, p.variant));
    for (GameController* copy : run.f.controllers()) EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 1.0f);
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(p.seconds));
    EXPECT_GE(run.f.gc->waveStats.enemiesSpawned, p.atLeast);
    if (p.bKills) {
      EXPECT_GT(run.f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
    }
    ASSERT_NO_FATAL_FAILURE(run.settle(30.0, p.bKills));
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(InterleavedRoulettePilot, PlaysFiftyThenFiftyOneInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0050u, 0x20261230u}) {
    SCOPED_TRACE(seed);
    playInOrder(seed, {{50, 0, WaveClassicInterleaved::staticRuntimeClass(), 48, 150.0, true},
                       {51, 0, WaveRoulette::staticRuntimeClass(), 43, 60.0, false}});
  }
}

TEST(InterleavedRoulettePilot, LaterFormsMadeByClassIdKeepStepOnEveryPeer) {
  for (uint32_t seed : {0x5eed0110u, 0x20261231u}) {
    SCOPED_TRACE(seed);
    playInOrder(seed, {{110, 1, WaveClassicInterleaved::staticRuntimeClass(), 24, 60.0, true},
                       {112, 1, WaveRoulette::staticRuntimeClass(), 13, 30.0, false}});
  }
}
