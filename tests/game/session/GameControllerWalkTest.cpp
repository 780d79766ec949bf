// Scripted games on a server and one client with the game's own session root: the state
// machine's walk with its timings, equal objects after every state, the controller standing
// still under an overlay, and the console lines of the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerWalk.h"
#include "game/campaign/TestWave.h"
#include "engine/media/SmoothCamera.h"
#include "game/session/GameController.h"
#include "game/session/OverlayStack.h"
#include "game/session/PlayerInfo.h"
#include "game/session/Wave.h"

using gametest::SessionHarness;

using controllertest::Walk;
using controllertest::Entry;

// From the planet intro through the ten waves of planet 0, the planet's clearing, the trip and
// the next planet's intro to game over: the states in order, each with its time (the intro's
// under the overlay the longer), the same objects on both peers after each, and the console
// lines of the server and the client.
TEST(GameControllerWalk, CampaignFromTheIntroToGameOver) {
  Walk w;
  ASSERT_TRUE(w.runTo(2));
  ASSERT_NE(w.h.root()->getContextOverlay(), nullptr) << "the planet's intro stack";
  // Under the overlay the controller stands still on both peers.
  const double frozenAt = w.gc->timeInState, frozenLeft = w.gc->stateLeft;
  const double clientFrozenAt = w.clientGc()->timeInState;
  w.h.frames(50);
  EXPECT_NE(w.h.root()->getContextOverlay(), nullptr);
  EXPECT_EQ(w.gc->timeInState, frozenAt);
  EXPECT_EQ(w.gc->stateLeft, frozenLeft);
  EXPECT_EQ(w.clientGc()->timeInState, clientFrozenAt);
  w.clock += 50 * SessionHarness::FRAME;
  ASSERT_TRUE(w.runTo(12));
  EXPECT_EQ(w.h.screens[0]->faderTarget, 1.0f) << "the arrival fades the client's screen out";
  ASSERT_TRUE(w.runTo(2));
  EXPECT_EQ(w.h.screens[0]->faderTarget, 0.0f) << "the next intro fades it in again";
  ASSERT_TRUE(w.runTo(4));
  ASSERT_TRUE(w.runTo(8));
  EXPECT_EQ(w.gc->wave, 11);
  w.h.asServer([&] { PlayerInfo::setLives(w.player(), 0); });
  ASSERT_TRUE(w.runTo(17));
  EXPECT_EQ(w.h.screens[0]->faderTarget, 1.0f) << "the game over fades out";
  ASSERT_TRUE(w.runTo(18));
  w.h.frames(2);

  std::vector<int32_t> order;
  for (const Entry& e : w.entries) order.push_back(e.state);
  std::vector<int32_t> expected{2, 3, 4};
  for (int i = 0; i < 9; ++i) expected.insert(expected.end(), {5, 6, 7, 8, 9});
  expected.insert(expected.end(), {5, 6, 7, 8, 10, 9, 11, 12, 2, 3, 4, 5, 6, 7, 8, 13, 14, 17, 18});
  EXPECT_EQ(order, expected);
  EXPECT_EQ(w.divergences, std::vector<std::string>{});

  const double frame = SessionHarness::FRAME;
  const struct {
    int32_t state;
    double seconds;
  } timings[] = {{3, 3.0}, {4, 4.0}, {5, 3.0}, {6, 0.1}, {10, 3.0}, {11, 7.0}, {12, 2.0}, {14, 10.0}, {17, 2.0}};
  for (auto t : timings)
    for (double d : w.durations(t.state)) EXPECT_NEAR(d, t.seconds, 1.5 * frame) << "state " << t.state;
  const std::vector<double> won = w.durations(8), booked = w.durations(9);
  ASSERT_EQ(won.size(), 11u);
  for (size_t i = 0; i < won.size(); ++i) {
    // After wave 8 the boss wave comes, after wave 9 the planet is cleared: 3 s; else 1.5 s.
    const double want = (i == 8 || i == 9) ? 3.0 : 1.5;
    if (i < 10) {
      EXPECT_NEAR(won[i], want, 1.5 * frame) << "state 8 after wave " << i;
    }
  }
  for (double d : booked) EXPECT_NEAR(d, 1.0, 1.5 * frame);
  for (double d : w.durations(2)) EXPECT_GT(d, 1.0 + 0.6) << "the intro waits for its overlay";
  EXPECT_NEAR(w.durations(13)[0], 3.0, 1.5 * frame);
  for (double d : w.durations(7)) EXPECT_NEAR(d, 0.11, 1.5 * frame) << "played until its enemy was shot";

  // The log ends its lines with CR LF.
  for (const char* line : {"> S       GameController::local_onStateChange |   Wave is now 1\r\n",
                           "> S       GameController::local_onStateChange |   Wave is now 10\r\n",
                           "> S       GameController::local_onStateChange |   Wave is now 11\r\n",
                           "      C  GameController::local_onStateChange |   Wave is now 11\r\n"})
    EXPECT_EQ(w.h.env.countInLog(line), 1) << line;
  EXPECT_EQ(w.h.env.countInLog("Saving progress"), 0) << "a network game saves nothing";
  EXPECT_EQ(w.h.env.countInLog("GameController::finalizeGame |   Finalizing game."), 2) << "on the server and the client";
  EXPECT_EQ(w.h.env.countInLog("GameController::local_onStateChange |   Wave is now"), 2 * 11);
  EXPECT_EQ(w.h.server->quitReason, NetRole::QUIT_GAMEOVER);
  EXPECT_EQ(w.h.clients[0]->quitReason, NetRole::QUIT_GAMEOVER);
}

// The last wave won (here one without enemies): 8 (wave 120, planet 12, the victory score), 9,
// 15, 16 with the ending's overlay, 18; never 10 or 11.
TEST(GameControllerWalk, LastWaveToVictory) {
  const EmptyWaveAt lastWave(119);
  Walk w;
  ASSERT_TRUE(w.runTo(4));
  w.h.asServer([&] { GameController::setWave(w.gc, 119); });
  ASSERT_TRUE(w.runTo(8));
  EXPECT_EQ(w.gc->wave, 120);
  EXPECT_EQ(w.gc->planet, 12);
  EXPECT_EQ(w.gc->waveInPlanet, 0);
  EXPECT_FLOAT_EQ(w.gc->campaignProgress, 1.0f);
  EXPECT_FLOAT_EQ(w.gc->planetProgress, 1.0f);
  const PlayerInfo* p = w.player();
  EXPECT_EQ(p->score, p->lives * 25000 + p->missiles * 10000);
  ASSERT_TRUE(w.runTo(16));
  auto* ending = dynamic_cast<OverlayStack*>(w.h.root()->getContextOverlay());
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->kind, OverlayStack::KIND_ENDING);
  ASSERT_TRUE(w.runTo(18));
  std::vector<int32_t> order;
  for (const Entry& e : w.entries) order.push_back(e.state);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 18}));
  EXPECT_NEAR(w.durations(8)[0], 3.0, 0.015);
  EXPECT_NEAR(w.durations(9)[0], 1.0, 0.015);
  EXPECT_NEAR(w.durations(15)[0], 10.0, 0.015);
  EXPECT_EQ(w.divergences, std::vector<std::string>{});
  w.h.frames(2);
  EXPECT_EQ(w.h.divergence(), "");
}

// Game over is tested only in states 7, 8 and 10: players all out during the chapter title
// play on through the set-up until the wave starts, and then the game is lost.
TEST(GameControllerWalk, GameOverOnlyOnceTheWavePlays) {
  Walk w;
  ASSERT_TRUE(w.runTo(4));
  w.h.asServer([&] { PlayerInfo::setLives(w.player(), 0); });
  ASSERT_TRUE(w.player()->bOutOfGame);
  ASSERT_TRUE(w.runTo(13));
  std::vector<int32_t> order;
  for (const Entry& e : w.entries) order.push_back(e.state);
  // State 7 begins with its frame, whose game-over test then goes on to 13 at once.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 6, 13}));
  EXPECT_NEAR(w.durations(6)[0], 0.1, 1.5 * SessionHarness::FRAME);
  EXPECT_EQ(w.divergences, std::vector<std::string>{});
}

// The clean-sweep bonus counts the wave that just ended only: a wave with an enemy that got
// away earns nothing, and the next wave, all of whose enemies were shot, earns its bonus
// although the two waves together were not swept clean.
TEST(GameControllerWalk, CleanSweepCountsEachWaveAlone) {
  Walk w;
  const struct {
    int32_t spawned, killed;
    int32_t bonusScore;
  } waves[] = {{3, 2, 0}, {2, 2, 2 * 150}};
  for (auto wave : waves) {
    ASSERT_TRUE(w.runTo(6));
    // As a wave that offers the bonus would count, on every peer.
    for (GameController* gc : {w.gc, w.clientGc()}) {
      gc->getCurrentWave()->bKillBonus = true;
      gc->waveStats.enemiesSpawned += wave.spawned;
      gc->waveStats.enemiesKilled += wave.killed;
    }
    const int32_t before = w.player()->score;
    ASSERT_TRUE(w.runTo(9));
    w.h.frames(2);
    EXPECT_EQ(w.player()->score - before, wave.bonusScore) << wave.spawned << " " << wave.killed;
  }
  EXPECT_EQ(w.divergences, std::vector<std::string>{});
}

// Cheat keys on the server, with cheats allowed: F5 a life for every player and F6 a missile,
// each counted once; F8 outside play only counts, in play it wins the wave at once. With
// cheats off no key does anything or counts.
TEST(GameControllerKeys, CheatKeysActAndCountOnlyWhenAllowed) {
  Walk w;
  ASSERT_TRUE(w.runTo(3));  // past the intro's overlay, under which the controller stands still
  w.h.state->settings.bAllowCheats = false;
  for (int key : {DIK_F5, DIK_F6, DIK_F7, DIK_F8}) w.h.press(key);
  EXPECT_EQ(w.gc->cheatCount, 0);
  w.h.state->settings.bAllowCheats = true;
  const int32_t lives = w.player()->lives, missiles = w.player()->missiles;
  w.h.press(DIK_F5);
  w.h.press(DIK_F6);
  EXPECT_EQ(w.player()->lives, lives + 1);
  EXPECT_EQ(w.player()->missiles, missiles + 1);
  EXPECT_EQ(w.gc->cheatCount, 2);
  ASSERT_TRUE(w.runTo(4));
  w.h.press(DIK_F8);
  EXPECT_EQ(w.gc->state, 4) << "outside play F8 only counts";
  EXPECT_EQ(w.gc->cheatCount, 3);
  w.enemy = nullptr;
  ASSERT_TRUE(w.runTo(7));
  w.h.press(DIK_F8);
  EXPECT_EQ(w.gc->state, 8) << "the wave counts as won at once";
  EXPECT_EQ(w.gc->cheatCount, 4);
  w.h.frames(2);
  EXPECT_EQ(w.clientGc()->cheatCount, 4);
  EXPECT_FALSE(w.gc->rollKeyCarrier()) << "no key carrier once a cheat was used";
  EXPECT_EQ(w.h.divergence(), "");
}

// Holding F1 with the debug mode unlocked moves the game camera twice as far out at once and
// back when released; the rectangles stay those of the normal view.
TEST(GameControllerKeys, DebugOverviewKeepsTheRectangles) {
  Walk w;
  ASSERT_TRUE(w.runTo(5));
  w.h.run(3.0);
  const EdgeRect before = w.gc->playfieldBounds;
  w.h.env.engine->bDebugLocked = false;
  w.h.input->keyState[DIK_F1] = 0x80;
  w.h.frame();
  w.h.input->previousKeyState[DIK_F1] = 0x80;
  w.h.frames(3);
  for (GameController* gc : {w.gc, w.clientGc()}) {
    EXPECT_FLOAT_EQ(gc->debugViewFactor, 2.0f);
    EXPECT_NEAR(gc->gameCamera()->position.z, -2.0f * gc->zoom * 400.0f, 0.5f);
    EXPECT_NEAR(gc->playfieldBounds.left, before.left, 0.01f);
    EXPECT_NEAR(gc->playfieldBounds.top, before.top, 0.01f);
  }
  w.h.input->keyState[DIK_F1] = 0;
  w.h.frame();
  w.h.input->previousKeyState[DIK_F1] = 0;
  w.h.frames(2);
  EXPECT_FLOAT_EQ(w.gc->debugViewFactor, 1.0f);
  EXPECT_NEAR(w.gc->gameCamera()->position.z, -w.gc->zoom * 400.0f, 0.5f);
  w.h.env.engine->bDebugLocked = true;
}

// Play without a wave is the program's fault.
TEST(GameControllerWalkDeathTest, PlayingWithoutAWaveIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Walk w;
        w.runTo(6);
        w.gc->currentWave.setTarget(nullptr);
        w.runTo(8, 50);
      },
      "currentWave!=NULL");
}
