// The first two waves flown by the scripted pilots on machines of different speeds: the server
// at 60 frames a second, one client at 37, the other at 144 with a long frame now and then.
// What the peers must agree on (the objects, their states, the scores, the generators) may not
// depend on the frame rate, so once a wave's numbers are booked and the field has come to rest
// they hold the same, as at one frame rate.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

TEST(WavePilotFrameRates, FirstTwoWavesEndAlikeOnPeersOfThreeFrameRates) {
  WaveField f(2);
  f.giveShips();
  const double fast = 1.0 / 144.0;
  ScriptedPilot pilot(f.h);
  int32_t scored = 0;
  for (int32_t wave : {0, 1}) {
    SCOPED_TRACE(wave);
    f.h.setFrameTimes(1.0 / 60.0, {{1.0 / 37.0}, {fast, fast, fast, fast, fast, fast, fast, fast, 1.0 / 15.0}});
    ASSERT_TRUE(f.play(wave));
    ASSERT_TRUE(f.flyUntilWon(pilot, 240.0)) << "still in state " << f.gc->state << " with "
                                             << f.gc->primaryEnemies << " enemies";
    EXPECT_DOUBLE_EQ(f.h.server->dt, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(f.h.clients[0]->dt, 1.0 / 37.0) << "each peer on its own frames";
    // Back on one frame time: each peer's clock of a state runs from the frame it took the
    // change in, a part of its own frame apart from the server's, so the comparison starts from
    // changes all take in the same frame. The controller books the wave and is held still; hands
    // off, the ships take the server's places, the last drops fall off the field and the
    // clients' own effects play out.
    f.h.shareFrameTimes();
    ASSERT_TRUE(f.runToState(9, 300));
    f.holdStill();
    f.settle();
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::clearShots(f);
    int32_t total = 0;
    for (PlayerInfo* p : f.players()) {
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      total += p->score;
    }
    EXPECT_GT(total, scored) << "the pilots shot enemies of the wave";
    scored = total;
    for (GameController* copy : f.controllers()) {
      EXPECT_EQ(copy->wave, wave + 1);
      EXPECT_EQ(copy->waveStats.enemiesKilled, f.gc->waveStats.enemiesKilled);
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
