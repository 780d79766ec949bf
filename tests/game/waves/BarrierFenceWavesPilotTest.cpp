// The barrier wave (11), both forms of the shape shifters (13, and 87 on the wider field with
// armoured chickens outside and barriers inside) and both forms of the descending fence pairs
// (15, and 104 on the wider field with three armoured chickens a row) played to the end by the
// scripted pilots on a server and two clients: the ships steer under the nearest enemy, away
// from the eggs, and fire their machine guns, shooting through the walls of blocks, the rings
// and the rows; after each wave the peers hold the same objects, scores, view angles and
// generators.
#include <gtest/gtest.h>

#include <string>

#include "PilotRun.h"
#include "game/waves/fences/WaveBarrierIntroduction.h"
#include "game/waves/fences/WaveDescendingFencePairs.h"
#include "game/waves/classic/WaveSurroundMorph.h"

namespace {

// The wave flown to its end with the server's own generator and, through the call every join
// makes, every peer's replicated one started from the seed; then the peers compared.
void flyToTheEnd(int32_t wave, RuntimeClass* cls, int32_t variant, uint32_t seed) {
  SCOPED_TRACE("wave " + std::to_string(wave) + ", seed " + std::to_string(seed));
  wavetest::PilotRun run(seed, true);
  ASSERT_NO_FATAL_FAILURE(run.start(wave, cls, variant));
  ASSERT_NO_FATAL_FAILURE(run.flyToWin(240.0));
  // The pilots shot enemies of the wave.
  ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
  run.expectPeersAlike();
}

}  // namespace

// Each wave under two seeds, so the columns, curves and release beats differ between the runs.
TEST(BarrierFenceWavesPilot, ClearsTheBarrierAndFenceWavesOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) {
    flyToTheEnd(11, WaveBarrierIntroduction::staticRuntimeClass(), 0, seed);
    flyToTheEnd(15, WaveDescendingFencePairs::staticRuntimeClass(), 0, seed);
    flyToTheEnd(104, WaveDescendingFencePairs::staticRuntimeClass(), 1, seed);
  }
}

// The rings under two seeds, so the chickens' eggs and the drops differ between the runs; each
// form on its own, as the armoured one takes the pilots two minutes a run.
TEST(BarrierFenceWavesPilot, ClearsTheShapeShiftersOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) flyToTheEnd(13, WaveSurroundMorph::staticRuntimeClass(), 0, seed);
}

TEST(BarrierFenceWavesPilot, ClearsTheArmouredShapeShiftersOnEveryPeer) {
  for (uint32_t seed : {1u, 20261227u}) flyToTheEnd(87, WaveSurroundMorph::staticRuntimeClass(), 1, seed);
}
