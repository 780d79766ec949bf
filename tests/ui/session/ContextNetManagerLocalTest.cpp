// Games on this computer through the session manager: the roles it makes, its states and status
// lines, how the game's end is reported and where the player lands afterwards.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "engine/net/Node.h"
#include "game/session/MyRootObject.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/session/PauseOverlay.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpiralWipe.h"

namespace {
using ContextNetManagerLocalTest = SessionFixture;
}  // namespace

// One player: a local server for one and its client, waiting in state 6 until the client is
// connected, then playing with the client's view on the screen.
TEST_F(ContextNetManagerLocalTest, OnePlayerGameConnectsAndPlays) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  EXPECT_TRUE(logHas("ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0"));
  ASSERT_NE(m->server, nullptr);
  ASSERT_NE(m->client, nullptr);
  EXPECT_EQ(m->client2, nullptr);
  EXPECT_EQ(m->server->maxConnections, 1);
  EXPECT_DOUBLE_EQ(m->server->stepPeriod, 0.001);
  EXPECT_EQ(m->client->playerName, "Ada");
  EXPECT_EQ(m->client->identification, "BVM");
  EXPECT_DOUBLE_EQ(m->client->version, 4.05);
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORCLIENT);
  EXPECT_DOUBLE_EQ(m->countdown, ContextNetManager::CONNECT_COUNTDOWN);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  EXPECT_EQ(manager->getTopScreen(), m);
  EXPECT_EQ(m->server->nodes.size(), 1u);
  EXPECT_GT(m->nextHeartbeatTime, m->runningTime()) << "a join brings the next heartbeat forward, in any game";
  EXPECT_EQ(m->countdown, 0.0) << "the state change clears the countdown";
  frame();
  EXPECT_EQ(m->background, nullptr) << "the game, not the menu backdrop, fills the screen";
  for (const char* line : {"> Waiting for our local client to connect...", "> Play!", "State=6", "State=7"})
    EXPECT_TRUE(logHas(line)) << line;
  EXPECT_TRUE(logHas("> Connected to 127.0.0.1:")) << "the client's own viewer";
}

// Two players: a server for two, the second client silent; both connect.
TEST_F(ContextNetManagerLocalTest, TwoPlayerGameRunsASilentSecondClient) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL2);
  ASSERT_NE(m->client2, nullptr);
  EXPECT_EQ(m->server->maxConnections, 2);
  EXPECT_FALSE(m->client->bSilent);
  EXPECT_TRUE(m->client2->bSilent);
  EXPECT_EQ(m->client2->playerName, m->client->playerName);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  frames(5);
  ASSERT_EQ(m->state, ContextNetManager::PLAYING) << "both play on";
  EXPECT_EQ(m->server->nodes.size(), 2u);
  EXPECT_FALSE(m->client2->nodes.empty());
}

// The game's end, by each quit reason: its text in the status lines, then "Stop."; the manager
// closes, and only a one-player game over opens the high scores.
TEST_F(ContextNetManagerLocalTest, QuitReasonsEndTheGameWithTheirTexts) {
  struct Case {
    int gameType;
    int reason;
    const char* text;
    bool bHighScores;
  } cases[] = {{NetRole::GAME_LOCAL, NetRole::QUIT_GAMEOVER, "> Game over.", true},
               {NetRole::GAME_LOCAL, NetRole::QUIT_USERQUIT, "> User requested exit.", false},
               {NetRole::GAME_LOCAL, NetRole::QUIT_EMERGENCY, "> Emergency exit requested.", false},
               {NetRole::GAME_LOCAL, 5, "> Quit for an unknown reason.", false},
               {NetRole::GAME_LOCAL2, NetRole::QUIT_GAMEOVER, "> Game over.", false}};
  for (const Case& c : cases) {
    ContextNetManager* m = openManager(c.gameType);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING)) << c.text;
    const size_t before = log().size();
    m->client->quitReason = c.reason;
    frame();
    EXPECT_TRUE(m->bDone) << c.text;
    frame();
    const std::string after = log().substr(before);
    EXPECT_NE(after.find(c.text), std::string::npos) << c.text;
    EXPECT_LT(after.find(c.text), after.find("> Stop.")) << c.text;
    auto* scores = dynamic_cast<HighScoresScreen*>(manager->getTopScreen());
    EXPECT_EQ(scores != nullptr, c.bHighScores) << c.text;
    // The high scores lie over the finished manager; closing them closes it too.
    if (scores) {
      EXPECT_EQ(m->client, nullptr) << "the roles are gone while the scores show";
      scores->bDone = true;
      frame();
    }
    EXPECT_EQ(netManager(), nullptr) << "closed and deleted: " << c.text;
    EXPECT_EQ(manager->getTopScreen(), menu) << c.text;
  }
}

// A game that ends under the closed screen cover (the game over fades out) stops with the cover
// opening again, so the status lines and Try again can be read.
TEST_F(ContextNetManagerLocalTest, StopOpensTheCoverTheGameEndedUnder) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  manager->spiralWipe->target = 1.0f;
  m->client->quitReason = NetRole::QUIT_GAMEOVER;
  frame();
  ASSERT_EQ(m->state, ContextNetManager::STOPPED);
  EXPECT_EQ(manager->spiralWipe->target, 0.0f);
}

// While the planet's intro is up, Escape is the intro's and the game goes on; in the game
// Escape pauses it, and the pause screen's Quit is the player's own exit: "User requested
// exit." and back to the menu.
TEST_F(ContextNetManagerLocalTest, EscapeSkipsTheIntroThenPausesAndQuitLeavesTheGame) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  frames(20);
  ASSERT_EQ(m->state, ContextNetManager::PLAYING);
  auto* session = dynamic_cast<MyRootObject*>(m->client->pRootObject);
  ASSERT_NE(session, nullptr);
  for (int i = 0; i < 5 && session->getContextOverlay(); ++i) {
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m->state, ContextNetManager::PLAYING) << "the overlay took the key";
    frames(20);
  }
  ASSERT_EQ(session->getContextOverlay(), nullptr);
  EXPECT_FALSE(logHas("> User requested exit."));
  // In the game Escape pauses it; the pause screen's Quit ends the session.
  press(SDL_SCANCODE_ESCAPE);
  frames(20);
  EXPECT_EQ(m->state, ContextNetManager::PLAYING) << "Escape pauses, it does not leave";
  auto* pause = dynamic_cast<PauseOverlay*>(session->getContextOverlay());
  ASSERT_NE(pause, nullptr);
  frames(100);
  pause->quitButton->bClicked = true;
  frames(3);
  EXPECT_EQ(netManager(), nullptr);
  EXPECT_TRUE(logHas("> User requested exit."));
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// Before the client is connected Escape does not close the manager; Cancel does, in any state
// before play, Stop included.
TEST_F(ContextNetManagerLocalTest, OnlyCancelClosesTheManagerBeforePlay) {
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORCLIENT);
  press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(netManager(), m);
  clickAt(m, m->cancelButton->position);
  frame();
  EXPECT_EQ(netManager(), nullptr);
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// The buttons do nothing once the own client is connected.
TEST_F(ContextNetManagerLocalTest, ButtonsAreDeadWhilePlaying) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  m->cancelButton->bClicked = true;
  frame();
  EXPECT_EQ(netManager(), m);
  EXPECT_EQ(m->state, ContextNetManager::PLAYING);
}

// A host is full at its maximum of connections.
TEST_F(ContextNetManagerLocalTest, RolesOfAGameAreCountedForFullness) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  EXPECT_FALSE(ContextNetManager::isServerFull(m->server));
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  EXPECT_TRUE(ContextNetManager::isServerFull(m->server)) << "one of one";
}

// A recorded game played back: no server, the client counts as connected at once, the game view
// shows, the buttons are dead, and the end of the recording is reported.
TEST_F(ContextNetManagerLocalTest, PlaybackReplaysTheRecordedGame) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  ASSERT_TRUE(m->client->startRecording(ContextNetManager::netLogFileName()));
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  frames(20);
  ASSERT_EQ(m->state, ContextNetManager::PLAYING);
  m->client->quitReason = NetRole::QUIT_USERQUIT;
  frames(2);
  ASSERT_EQ(netManager(), nullptr);
  ASSERT_TRUE(ContextNetManager::playbackAvailable());

  m = openManager(NetRole::GAME_PLAYBACK);
  EXPECT_EQ(m->server, nullptr);
  ASSERT_NE(m->client, nullptr);
  EXPECT_EQ(m->state, ContextNetManager::PLAYING);
  EXPECT_TRUE(ContextNetManager::isServerFull(m->client));
  m->cancelButton->bClicked = true;
  for (int i = 0; i < 400 && netManager() == m && m->state == ContextNetManager::PLAYING; ++i) frame();
  EXPECT_TRUE(logHas("> Playback finished."));
  EXPECT_EQ(m->state, ContextNetManager::STOPPED);
  EXPECT_TRUE(m->cancelButton->bClicked) << "not taken while the playback showed";
  EXPECT_EQ(netManager(), m) << "a playback waits for Try again or Cancel";
}

// The countdown bar stands above the row of buttons at the bottom: Try again and Start anyway
// stand in its middle, where the bar would cover their captions.
TEST_F(ContextNetManagerLocalTest, CountdownBarStandsClearOfTheButtons) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  struct Box {
    float left, bottom, right, top;
  };
  auto box = [](const Renderable* r) {
    const float cx = r->position.x - r->pSkin->origin.x, cy = r->position.y - r->pSkin->origin.y;
    return Box{cx - r->pSkin->width / 2, cy - r->pSkin->height / 2, cx + r->pSkin->width / 2, cy + r->pSkin->height / 2};
  };
  const Box bar = box(m->progressBar);
  for (const MenuButton* b : {m->cancelButton, m->tryAgainButton, m->startAnywayButton}) {
    const Box button = box(b);
    EXPECT_TRUE(bar.bottom >= button.top || bar.right <= button.left || bar.left >= button.right) << b->caption;
  }
  EXPECT_LE(bar.top, 0.0f) << "still in the screen's lower half";
}
