// Waves 0, 1, 8 and the whole first chapter played to the end by the scripted pilots on a server and two clients: the
// ships steer under the nearest enemy, away from the eggs, and hold fire; after each wave the
// peers hold the same objects, scores and generators. The ships fire their own machine guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "game/session/PlayerInfo.h"
#include "engine/core/ChildIterator.h"
#include "game/satellites/Satellite.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;


TEST(WavePilot, ClearsTheFirstTwoWavesOnEveryPeer) {
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  ASSERT_TRUE(f.play(0));
  ASSERT_TRUE(f.flyUntilWon(pilot, 180.0)) << "wave 0 still in state " << f.gc->state << " with "
                                            << f.gc->primaryEnemies << " enemies";
  f.settle();
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  EXPECT_EQ(f.h.divergence(), "");

  // The controller goes on to wave 1 by itself, the flag's count in the planet's.
  ASSERT_TRUE(f.runToState(7, 1000));
  EXPECT_EQ(f.gc->wave, 1);
  // The flag's chicks never leave by themselves: every one of them was shot.
  EXPECT_EQ(f.gc->planetStats.enemiesKilled, 32);
  int32_t afterFlag = 0;
  for (PlayerInfo* p : f.players()) afterFlag += p->score;
  EXPECT_GT(afterFlag, 0);
  ASSERT_TRUE(f.flyUntilWon(pilot, 240.0)) << "wave 1 still in state " << f.gc->state;
  f.settle();
  int32_t afterCircus = 0;
  for (PlayerInfo* p : f.players()) {
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    afterCircus += p->score;
  }
  EXPECT_GT(afterCircus, afterFlag) << "the pilots shot birds of the circus";
  EXPECT_EQ(f.h.divergence(), "");
}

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

// Wave 8 from its first stage to its last: the pilots shoot the safebox as it drifts to the
// middle, the satellites it lets loose (one each) drift until they go, and the pilots shoot the
// eight chickens of the target practice. Steering alone clears it; no cheat is used. A
// satellite that drifts onto a ship docks, and its dock takes it along when the session ends.
TEST(WavePilot, ClearsTheAlienContainerWaveOnEveryPeer) {
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  ASSERT_TRUE(f.play(8));
  int satellites = 0;
  for (int i = 0; i < 9000 && f.gc->getCurrentWave()->state < 3; ++i) {
    pilot.steer();
    f.h.frame();
    int now = 0;
    for (ChildIterator it(f.gc->satelliteLayer); !it.bEnd; it.advance()) now += dynamic_cast<Satellite*>(static_cast<OxaBase*>(it.current)) != nullptr;
    satellites = std::max(satellites, now);
  }
  ASSERT_GE(f.gc->getCurrentWave()->state, 3) << "the safebox or its satellites are still there";
  EXPECT_EQ(satellites, 2) << "one satellite for each player";
  int32_t killed = 0;
  for (int i = 0; i < 18000 && f.gc->state == 7; ++i) {
    pilot.steer();
    f.h.frame();
    killed = std::max(killed, f.gc->waveStats.enemiesKilled);
  }
  EXPECT_NE(f.gc->state, 7) << "wave 8 still in stage " << f.gc->getCurrentWave()->state;
  EXPECT_EQ(f.gc->wave, 9);
  EXPECT_EQ(killed, 9) << "the safebox and the eight chickens, all shot";
  f.settle();
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  EXPECT_EQ(f.h.divergence(), "");
}
