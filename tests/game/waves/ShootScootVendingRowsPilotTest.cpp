// Waves 44 and 45 played in order by the scripted pilots on a server and two clients, for two
// seeds of the replicated generator: the ships steer under the nearest enemy and fire their
// machine guns at the beaming UFOs as they hover and beam, then up the five queued rows; a wave
// not won in its time is ended with F8, and the test names it. Then the variant-1 forms, 83 at
// the wide zoom and 106, each built from its row by class id on every peer. After each wave the
// peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdint>

#include "PilotRun.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoBeamer.h"
#include "game/waves/ufos/WaveShootAndScoot.h"
#include "game/waves/classic/WaveVendingRows.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

struct Played {
  int32_t wave, variant;
  float zoom;
  double seconds;
  bool bScored;
};

// One wave of the list: its row's class on every peer at its zoom, the script's objects alike
// everywhere, flown, settled and compared.
void playOne(wavetest::PilotRun& run, const Played& p) {
  SCOPED_TRACE(p.wave);
  WaveField& f = run.f;
  const bool bScoot = p.wave == 44 || p.wave == 83;
  RuntimeClass* cls = bScoot ? WaveShootAndScoot::staticRuntimeClass() : WaveVendingRows::staticRuntimeClass();
  ASSERT_NO_FATAL_FAILURE(run.start(p.wave, cls, p.variant));
  for (GameController* copy : f.controllers()) {
    EXPECT_FLOAT_EQ(copy->zoom, p.zoom);
    if (bScoot) {
      const auto queues = childrenOf<EnemyGroupTimedQueue>(copy->enemyLayer);
      ASSERT_EQ(queues.size(), 1u);
      EXPECT_EQ(wavetest::membersOf(queues[0]).size(), size_t(WaveShootAndScoot::ufosOf(p.variant)));
    } else {
      const auto rows = childrenOf<EnemyGroupCappedQueue>(copy->enemyLayer);
      ASSERT_EQ(rows.size(), 5u);
      for (EnemyGroupCappedQueue* q : rows) EXPECT_EQ(wavetest::membersOf(q).size(), 16u);
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << "the script's objects alike: " << wavetest::whatDiverges(f);
  ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(p.seconds));
  ASSERT_NO_FATAL_FAILURE(run.settle(30.0, p.bScored));
  run.expectPeersAlike();
}

}  // namespace

TEST(ShootScootVendingRowsPilot, PlaysFortyFourThenFortyFiveInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0044u, 0x20261230u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    for (const Played& p : {Played{44, 0, 1.0f, 70.0, false}, Played{45, 0, 1.0f, 240.0, true}})
      ASSERT_NO_FATAL_FAILURE(playOne(run, p));
  }
}

TEST(ShootScootVendingRowsPilot, VariantOneFormsBuiltByClassIdKeepStepOnEveryPeer) {
  wavetest::PilotRun run(0x5eed0083u);
  for (const Played& p : {Played{83, 1, 1.5f, 60.0, false}, Played{106, 1, 1.0f, 120.0, true}})
    ASSERT_NO_FATAL_FAILURE(playOne(run, p));
}
