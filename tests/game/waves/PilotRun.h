#pragma once
// What the scripted pilots' runs of waves in order share: a server and two clients with ships,
// cheats allowed and the generator seeded; each wave's row checked on every peer, the wave
// flown until won or else won with F8 (noted as a test property), and after it the bookkeeping
// reached, the leftovers settled and the peers compared: scores, view angles and registries.
// Callers wrap the steps in ASSERT_NO_FATAL_FAILURE, so that a failed step ends the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/RuntimeClass.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "platform/input/DirectInputKeys.h"

namespace wavetest {

class PilotRun {
 public:
  explicit PilotRun(uint32_t seed) : seed(seed) {
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
  }
  ~PilotRun() {
    std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
    testing::Test::RecordProperty("WavesEndedWithF8", ended);
  }

  // Every peer plays the row's class and variant.
  void expectRow(RuntimeClass* cls, int32_t variant) {
    for (GameController* copy : f.controllers()) {
      ASSERT_NE(copy->getCurrentWave(), nullptr);
      EXPECT_EQ(copy->getCurrentWave()->getRuntimeClass(), cls) << "the row's class";
      EXPECT_EQ(copy->getCurrentWave()->variant, variant);
    }
  }

  // The wave set up and in play, its row checked; the score before it kept for the comparison.
  void start(int32_t wave, RuntimeClass* cls, int32_t variant) {
    scoreBefore = totalScore(f);
    ASSERT_TRUE(f.play(wave));
    expectRow(cls, variant);
    started = f.gc->time;
  }

  // The pilots fly for at most the seconds given; a wave not won by then is won with F8.
  void flyOrEnd(double seconds) {
    if (!f.flyUntilWon(pilot, seconds, true)) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      ended += " " + std::to_string(f.gc->wave);
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, f.gc->wave, f.gc->time - started,
                f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
  }

  // The bookkeeping reached and the wave's leftovers settled (coins drifting out for at most
  // the seconds given), then the players' scores alike on every peer and, with bScored, above
  // what they were before the wave.
  void settle(double coinSeconds, bool bScored) {
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    f.holdStill();
    f.h.run(8.0);
    letCoinsDriftOut(f, coinSeconds);
    dropUndrawnDebris(f);
    letEffectsPlayOut(f, 5.0);
    dropLeftoverBursts(f);
    clearShots(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    if (bScored) {
      EXPECT_GT(totalScore(f), scoreBefore);
    }
  }

  // The view angle alike on every peer, and the registries and generators.
  void expectPeersAlike() {
    for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
    EXPECT_EQ(f.h.divergence(), "") << whatDiverges(f);
  }

  const uint32_t seed;
  WaveField f{2};
  ScriptedPilot pilot{f.h};
  std::string ended;
  int32_t scoreBefore = 0;
  double started = 0.0;
};

}  // namespace wavetest
