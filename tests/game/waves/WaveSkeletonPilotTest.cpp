// Waves 2, 4 and 6 played to the end by the scripted pilots on a server and two clients, each
// wave started by itself: the ships steer under the nearest enemy, away from the eggs, and fire
// their machine guns; after each wave the peers hold the same objects, scores and generators.
// Every wave is won by steering alone: the fan of wave 2 never leaves and is shot down bird by
// bird, the chicks of wave 4 and the train of wave 6 are shot or leave the field. The players
// get their lives back each second: the waves, not the pilots' survival, are under test.
#include <gtest/gtest.h>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;
using wavetest::totalScore;

TEST(WaveSkeletonPilot, ClearsWavesTwoFourAndSixOnEveryPeer) {
  const struct {
    int32_t wave;
    double seconds;
    int32_t enemies;
    bool bAllMustFall;
  } waves[] = {{2, 240.0, 32, true}, {4, 90.0, 128, false}, {6, 90.0, 65, false}};
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    const int32_t before = totalScore(f);
    ASSERT_TRUE(f.play(w.wave));
    ASSERT_TRUE(f.flyUntilWon(pilot, w.seconds, true))
        << "still in state " << f.gc->state << " with " << f.gc->primaryEnemies << " enemies";
    const int32_t killed = f.gc->waveStats.enemiesKilled;
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.enemies);
    if (w.bAllMustFall) {
      EXPECT_EQ(killed, w.enemies);
    }
    EXPECT_GT(killed, 0) << "the pilots shot some";
    // Once the wave's numbers are booked the controller stands still (no next wave), and the
    // hands are off for eight seconds: the ships take the server's places, the last drops
    // fall off the field and the clients' own effects of the last kills play out (the debris
    // of a lost ship, which outlasts them on a client that draws nothing, is dropped).
    ASSERT_TRUE(f.runToState(9, 300));
    f.holdStill();
    f.h.run(8.0);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    EXPECT_GT(totalScore(f), before);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    RecordProperty("kills wave " + std::to_string(w.wave), killed);
  }
}
