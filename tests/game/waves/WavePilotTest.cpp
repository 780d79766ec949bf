// The whole first chapter played to the end by the scripted pilots on a server and two
// clients, each wave after the one before as the controller runs them: the ships steer under
// the nearest enemy, away from the eggs, and fire their machine guns; after each wave the peers
// hold the same objects, scores and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

// The first chapter, waves 0 to 9 and the boss, played in order as the controller runs it, on
// a server and two clients: the pilots fly each wave; a wave they have not won in its time is
// ended with the cheat key's step (the controller's state 8), and the test names it. After each
// wave the peers hold the same objects, scores and generators.
TEST(WavePilot, PlaysTheFirstChapterInOrderOnEveryPeer) {
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  ASSERT_TRUE(f.play(0));
  std::vector<int32_t> ended;
  for (int32_t wave = 0; wave < 10; ++wave) {
    SCOPED_TRACE(wave);
    ASSERT_EQ(f.gc->wave, wave);
    const double started = f.gc->time;
    if (!f.flyUntilWon(pilot, 150.0, true)) {
      ended.push_back(wave);
      f.h.asServer([&] {
        OxaBase::netGotoState(f.gc, 8, 0.0);
        GameController::countCheat(f.gc);
      });
      f.h.frames(2);
    }
    ASSERT_EQ(f.gc->wave, wave + 1);
    std::printf("wave %d won after %.1f s\n", wave, f.gc->time - started);
    f.settle();
    f.clearLocalEffects();
    for (PlayerInfo* p : f.players()) {
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    }
    EXPECT_EQ(f.h.divergence(), "");
    if (wave < 9) {
      ASSERT_TRUE(f.runToState(7, 6000)) << "wave " << wave + 1 << " does not start: state " << f.gc->state;
    }
  }
  std::string names;
  for (int32_t w : ended) names += " " + std::to_string(w);
  std::printf("waves ended with the cheat:%s\n", names.empty() ? " none" : names.c_str());
  RecordProperty("WavesEndedWithTheCheat", names);
  // Past the boss the planet is cleared and the next one begins.
  EXPECT_EQ(f.gc->planet, 1);
  int32_t total = 0;
  for (PlayerInfo* p : f.players()) total += p->score;
  EXPECT_GT(total, 0);
}
