// Waves 60 to 68, the invader triples, played to their ends by the scripted pilots on a server
// and two clients, for two seeds of the replicated generator, each made from its row by class
// id: the ships steer under the nearest enemy and fire their machine guns. Every one of these
// waves ends by itself (the formation leaves after its march, the flights and lines after
// their crossings), whatever the pilots hit. After each wave the peers hold the same objects,
// poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/ufos/WaveInvaderCrossing.h"
#include "game/waves/ufos/WaveInvaderFlyBy.h"
#include "game/waves/ufos/WaveRodevizi.h"

using wavetest::WaveField;

namespace {

struct Row {
  int32_t wave;
  int32_t variant;
  int fewest, most;  // invaders the wave makes
  double seconds;    // by when it has ended by itself
};

void playTriples(RuntimeClass* cls, std::initializer_list<Row> rows, uint32_t seedA, uint32_t seedB) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {seedA, seedB}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const Row& w : rows) {
      SCOPED_TRACE(w.wave);
      draws.expectOther(f, w.wave);
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, cls, w.variant));
      ASSERT_NO_FATAL_FAILURE(run.flyToWin(w.seconds)) << "the wave did not end by itself";
      EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.fewest);
      EXPECT_LE(f.gc->waveStats.enemiesSpawned, w.most);
      EXPECT_LE(f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
      ASSERT_NO_FATAL_FAILURE(run.settle(0.0, f.gc->waveStats.enemiesKilled > 0, true));
      run.expectPeersAlike();
    }
  }
}

}  // namespace

// The march lasts 125 s and the drop 1 s after the script, which runs 3 s into the wave.
TEST(InvaderWavesPilot, FormationWavesSixtySixtyThreeSixtySixKeepStepOnEveryPeer) {
  playTriples(WaveRodevizi::staticRuntimeClass(),
              {{60, 0, 30, 30, 132.0}, {63, 1, 30, 30, 132.0}, {66, 2, 30, 30, 132.0}}, 0x5eed0060u, 0x20261260u);
}

// The last flight leaves the queue within 30 s and crosses at 50 units a second at the least.
TEST(InvaderWavesPilot, FlyByWavesSixtyOneSixtyFourSixtySevenKeepStepOnEveryPeer) {
  playTriples(WaveInvaderFlyBy::staticRuntimeClass(),
              {{61, 0, 16, 16, 60.0}, {64, 1, 48, 48, 60.0}, {67, 2, 96, 96, 60.0}}, 0x5eed0061u, 0x20261261u);
}

// The last line leaves at 33 s, its last invader 4 s later, each crossing in 8 s.
TEST(InvaderWavesPilot, CrossingWavesSixtyTwoSixtyFiveSixtyEightKeepStepOnEveryPeer) {
  playTriples(WaveInvaderCrossing::staticRuntimeClass(),
              {{62, 0, 12, 36, 50.0}, {65, 1, 12, 72, 50.0}, {68, 2, 12, 108, 50.0}}, 0x5eed0062u, 0x20261262u);
}
