#pragma once
// A scripted pilots' run of a wave: a server and two clients with ships, cheats allowed and the
// generator seeded; the wave's row checked on every peer, the wave flown as the options say
// until won or else won with F8 (noted as a test property), and after it the bookkeeping
// reached, the leftovers settled and the peers compared: scores, view angles and registries.
// Callers wrap the steps in ASSERT_NO_FATAL_FAILURE, so that a failed step ends the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/RuntimeClass.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "platform/input/DirectInputKeys.h"

namespace wavetest {

// How a run flies its wave: the seed, the pilots' hands and guns, the time the wave has and how
// the field is settled before the peers are compared.
struct PilotOptions {
  uint32_t seed = 1;
  // The seed to the server's own generator too, so that its own chance repeats (see PilotRun).
  bool bServerToo = false;
  bool bFireHeld = true;
  PilotLane lane;
  // The ships' machine guns' level.
  int32_t gunLevel = 0;
  // The time limit: a wave not over by then is won with F8, or, with bMustEnd, fails the run.
  double seconds = 60.0;
  bool bMustEnd = false;
  // The players get their lives back each second.
  bool bKeepLives = true;
  // At most this long for the coins to drift out; the enemies' shots in flight compared too.
  double coinSeconds = 30.0;
  bool bCompareShots = false;
};

class PilotRun {
 public:
  // With bServerToo the seed goes to the server's own generator, and the replicated one starts
  // from a draw of it as a join's does: the server-only chance (drops, glances) repeats as well.
  explicit PilotRun(uint32_t seed, bool bServerToo = false) : seed(seed) {
    f.h.state->settings.bAllowCheats = true;
    if (bServerToo) seedGameRandom(seed);
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), bServerToo ? NetRandomSeedRPC::drawSeed() : seed); });
    f.h.frames(2);
  }
  explicit PilotRun(const PilotOptions& flown) : PilotRun(flown.seed, flown.bServerToo) {
    options = flown;
    pilot.lane = flown.lane;
    pilot.bFireHeld = flown.bFireHeld;
    if (flown.gunLevel > 0)
      for (PlayerInfo* p : f.players())
        f.h.asServer([&] {
          PlayerObject::setWeapon(static_cast<PlayerObject*>(p->ship.get()), ShipWeapon::TYPE_MACHINE_GUN, flown.gunLevel);
        });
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
    bBossWave = f.gc->getCurrentWave()->bBoss;
    started = f.gc->time;
    playing = wave;
  }

  // The wave flown as the options say: for their seconds, with or without the lives given
  // back, then won with F8 unless it must have ended by itself.
  void fly(const std::function<void()>& eachFrame = nullptr) {
    bool bWon = false;
    ASSERT_NO_FATAL_FAILURE(flyChecked(options.seconds, options.bKeepLives, eachFrame, bWon));
    if (options.bMustEnd) {
      ASSERT_TRUE(bWon) << "wave " << f.gc->wave << " did not end by itself: state " << f.gc->state << " with "
                        << f.gc->primaryEnemies << " enemies";
    }
    ASSERT_NO_FATAL_FAILURE(endUnlessWon(bWon));
  }

  // The settling and the comparison as the options say.
  void settle(bool bScored) { settle(options.coinSeconds, bScored, options.bCompareShots); }

 private:
  // Frames with the pilots' hands on until the wave is won (bWon) or the seconds are up.
  void flyChecked(double seconds, bool bKeepLives, const std::function<void()>& eachFrame, bool& bWon) {
    bool bChecksHeld = true;
    std::function<bool()> looks;
    if (eachFrame) looks = [&, bFailed = testing::Test::HasFatalFailure()] {
      eachFrame();
      bChecksHeld = bFailed || !testing::Test::HasFatalFailure();
      return bChecksHeld;
    };
    bWon = f.flyUntilWon(pilot, seconds, bKeepLives, looks);
    ASSERT_TRUE(bChecksHeld) << "a check of the flight failed";
  }
  void endUnlessWon(bool bWon) {
    bEndedWithF8 = !bWon;
    if (bEndedWithF8) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      ended += " " + std::to_string(f.gc->wave);
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, playing, f.gc->time - started,
                f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
  }

 public:

  // The bookkeeping reached (past a boss the controller goes on to the next planet: it is held
  // at once) and the wave's leftovers settled (coins drifting out for at most the seconds
  // given), then the players' scores alike on every peer and, with bScored, above what they
  // were before the wave.
  // Enemy shots still in flight are cleared first, unless bCompareShots keeps them for the
  // comparison.
  void settle(double coinSeconds, bool bScored, bool bCompareShots = false) {
    if (!bBossWave) {
      ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    }
    f.holdStill();
    f.h.run(8.0);
    letCoinsDriftOut(f, coinSeconds);
    dropUndrawnDebris(f);
    letEffectsPlayOut(f, 5.0);
    dropLeftoverBursts(f);
    if (!bCompareShots) clearShots(f);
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
  PilotOptions options;
  WaveField f{2};
  ScriptedPilot pilot{f.h};
  std::string ended;
  bool bEndedWithF8 = false;  // the wave flown last
  bool bBossWave = false;     // the wave started last
  int32_t scoreBefore = 0;
  double started = 0.0;
  int32_t playing = -1;  // the wave started last: won, the controller has moved on
};

}  // namespace wavetest
