// Waves 3, 5 and 7 played to the end by the scripted pilots on a server and two clients: the
// ships steer under the nearest enemy, away from the eggs, and fire their machine guns; after
// each wave the peers hold the same objects, scores and generators.
#include <gtest/gtest.h>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

namespace {

// Frames with the pilots' hands on until the server's controller has won the wave it plays.
bool flyUntilWon(WaveField& f, ScriptedPilot& pilot, double seconds) {
  const int32_t wave = f.gc->wave;
  for (int i = 0; i < int(seconds / gametest::SessionHarness::FRAME); ++i) {
    pilot.steer();
    f.h.frame();
    if (f.gc->wave != wave) return true;
  }
  return false;
}

}  // namespace

TEST(EggWavesPilot, ClearsTheEggshellAndChickenRingWavesOnEveryPeer) {
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  int32_t before = 0;
  for (int32_t wave : {3, 5, 7}) {
    SCOPED_TRACE(wave);
    // The hatchery's outer ring sweeps the bottom of the field: its pilots keep to the safe zone.
    pilot.lane = wave == 3 ? ScriptedPilot::middleLane(80.0f) : ScriptedPilot::bottomLane();
    ASSERT_TRUE(f.play(wave));
    ASSERT_TRUE(flyUntilWon(f, pilot, 400.0)) << "wave " << wave << " still in state " << f.gc->state << " with "
                                              << f.gc->primaryEnemies << " enemies";
    // The next wave waits: the hands off, the last kills' effects play out and the last drops
    // fall off the field before the peers are compared.
    f.holdStill();
    f.h.run(8.0);
    wavetest::dropUndrawnDebris(f);
    wavetest::letEffectsPlayOut(f, 10.0);
    int32_t score = 0;
    for (PlayerInfo* p : f.players()) {
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      score += p->score;
    }
    EXPECT_GT(score, before) << "the pilots shot enemies of wave " << wave;
    before = score;
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
