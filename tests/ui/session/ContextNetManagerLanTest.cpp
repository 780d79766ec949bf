// Local-network games through the session manager on real sockets bound to 127.0.0.1: the search
// that turns into hosting, a joiner taken in, both ends of a leave, a taken port, what the
// manager's screen draws in each state and the pointers of the pause screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/core/OxaInput.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/session/PauseOverlay.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"

namespace {

class ContextNetManagerLanTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    network->bEmulateLocalhost = false;
    setNetwork("lanPort", std::to_string(port));
  }
  void TearDown() override {
    joiner.reset();  // before the network it uses
    SessionFixture::TearDown();
  }
  // Real datagrams take a moment on the loopback device.
  void step() {
    frame();
    if (joiner) joiner->tick(engine->timer.frameStart, 0.0625);
    usleep(500);
  }
  bool stepUntil(int wanted, int maxFrames = 200) {
    for (int i = 0; i < maxFrames && netManager() && netManager()->state != wanted; ++i) step();
    return netManager() && netManager()->state == wanted;
  }
  // A host playing with the joiner, both in play.
  ContextNetManager* hostWithJoiner() {
    ContextNetManager* m = openManager(NetRole::GAME_LAN);
    if (!stepUntil(ContextNetManager::WAITINGFORREMOTE, 120)) return nullptr;
    joiner = makeJoiner();
    joiner->start(NetAddress::of(NetAddress::LOCALHOST, port));
    if (!stepUntil(ContextNetManager::PLAYING)) return nullptr;
    for (int i = 0; i < 10; ++i) step();
    return m->state == ContextNetManager::PLAYING && !joiner->nodes.empty() ? m : nullptr;
  }
  // The server's controller goes to its last state, as at the end of a lost or won game.
  static void endTheGame(ContextNetManager* m) {
    auto* session = dynamic_cast<MyRootObject*>(m->server->root);
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->gameController, nullptr);
    m->server->makeCurrent();
    session->gameController->gotoState(18, 0.0);
    NetRole::clearCurrent();
  }
  std::unique_ptr<GameClient> makeJoiner() {
    auto c = std::make_unique<GameClient>(*network, "BVM", "Bob", NetRole::GAME_LAN, 4.05);
    c->attachConnection(new NetConnection(*network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    return c;
  }

  // What the bottom row of the manager's screen shows, read back from a drawn frame: the
  // captions in the colour of a disabled button and in the colour of one that acts, in the
  // place that Try again and Start anyway share, and the countdown bar above it, its frame's
  // light rim and its green fill.
  struct Row {
    int disabledCaption, actingCaption, barFrame, barFill;
  };
  Row drawnRow() {
    // The pointer far from the row.
    engine->pOxaInput->mousePosition = Vector3(790.0f, 590.0f, 0.0f);
    const float row = float(50 - menus::H / 2);
    const Area buttons{-128, row - 24, 128, row + 24}, bar{-128, row + 48 - 12, 128, row + 48 + 12};
    const auto near = [](int v, int want) { return v >= want - 10 && v <= want + 10; };
    const std::vector<int> n = drawnPixels({
        {buttons, [&](int r, int g, int b) { return near(r, 0x60) && near(g, 0x40) && near(b, 0x80); }},
        {buttons, [&](int r, int g, int b) { return near(r, 0xBF) && near(g, 0x80) && b >= 0xF0; }},
        {bar, [](int r, int g, int b) { return r >= 100 && r <= 170 && g >= 160 && g <= 220 && b > 200 && g > r + 30; }},
        {bar, [](int r, int g, int b) { return g > 150 && g > r + 60 && g > b + 60; }},
    });
    return {n[0], n[1], n[2], n[3]};
  }

  const int port = 30000 + int(getpid() % 20000);
  std::unique_ptr<GameClient> joiner;
};

}  // namespace

// Nobody answers the search within five seconds: this computer hosts on the LAN port, waits
// with Try again for a player, takes the joiner, then its own client, and plays. When the host
// goes, the joiner is told.
TEST_F(ContextNetManagerLanTest, SearchTurnsIntoHostingAndTheJoinerSeesTheHostLeave) {
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORCLIENT);
  ASSERT_NE(m->client, nullptr);
  EXPECT_EQ(m->client->connection, m->connection) << "the search goes out on the manager's socket";
  EXPECT_EQ(m->matchedAddress.toString(), "127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(stepUntil(ContextNetManager::WAITINGFORREMOTE, 120));
  EXPECT_TRUE(logHas("> No replies. Creating server..."));
  ASSERT_NE(m->server, nullptr);
  EXPECT_EQ(m->server->connection->address.getPort(), port);
  EXPECT_EQ(m->server->maxConnections, 4);
  EXPECT_DOUBLE_EQ(m->server->stepPeriod, 0.05);
  EXPECT_TRUE(m->bLocalHost);
  EXPECT_FALSE(m->tryAgainButton->bDisabled) << "a LAN host waits as long as the player likes";
  EXPECT_EQ(m->countdown, 0.0);
  frames(100);
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORREMOTE);

  joiner = makeJoiner();
  joiner->start(NetAddress::of(NetAddress::LOCALHOST, port));
  ASSERT_TRUE(stepUntil(ContextNetManager::PLAYING));
  for (int i = 0; i < 10; ++i) step();
  ASSERT_EQ(m->state, ContextNetManager::PLAYING) << "both play on";
  ASSERT_NE(m->server, nullptr);
  EXPECT_EQ(m->server->nodes.size(), 2u);
  EXPECT_FALSE(joiner->nodes.empty());

  // The host's player leaves: the joiner loses its server.
  m->client->quitReason = NetRole::QUIT_USERQUIT;
  step();
  EXPECT_EQ(m->state, ContextNetManager::STOPPED);
  EXPECT_EQ(m->server, nullptr);
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(joiner->quitReason, NetRole::QUIT_DISCONNECTED);
  EXPECT_TRUE(logHas("> Disconnected from 127.0.0.1:" + std::to_string(port)));
  EXPECT_EQ(netManager(), nullptr) << "a LAN game left goes back to the menus";
  EXPECT_EQ(manager->getTopScreen(), menu);
}

// The search goes to the LAN address and port of the settings (127.0.0.1 here): a refusal and a
// CHALLENGE from another port of this machine, written with what the search showed (its nonce),
// are no host's answer. Neither is shown nor answered, and the search goes on to host.
TEST_F(ContextNetManagerLanTest, TheSearchTakesNoAnswerFromAnotherPort) {
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  ASSERT_EQ(m->state, ContextNetManager::WAITINGFORCLIENT);
  for (int i = 0; i < 3; ++i) step();
  ASSERT_NE(m->client, nullptr);
  ASSERT_NE(m->client->connectNonce, 0u);
  NetConnection stranger(*network, NetAddress::of(NetAddress::LOCALHOST, 0));
  auto send = [&](uint32_t code, const std::function<void(Packet&)>& body) {
    Packet p(Packet::FLAG_NETWORK, -1);
    uint32_t marker = NetHost::SPECIAL_MARKER;
    p.doRaw(marker);
    p.doRaw(code);
    body(p);
    stranger.sendRaw(&p, m->connection->address);
  };
  send(NetHost::REJECT, [](Packet& p) {
    std::string text = "Go away";
    p.doUString(text, -1);
  });
  send(NetHost::CHALLENGE, [&](Packet& p) {
    uint64_t nonce = m->client->connectNonce, cookie = 0x5A5A;
    p.doRaw(nonce);
    p.doRaw(cookie);
  });
  for (int i = 0; i < 10; ++i) step();
  EXPECT_FALSE(logHas("Go away"));
  EXPECT_EQ(m->client->challengeCookie, 0u);
  int answers = 0;
  while (Packet* p = stranger.receive()) {
    ++answers;
    if (p != stranger.getInPacket()) delete p;
  }
  EXPECT_EQ(answers, 0) << "the stranger is sent no CONNECT with its cookie";
  ASSERT_TRUE(stepUntil(ContextNetManager::WAITINGFORREMOTE, 120));
  EXPECT_TRUE(logHas("> No replies. Creating server..."));
}

// The end of a LAN game by each quit reason: one that its player left or that ended goes back
// to the menus as a local game does; a lost server stays on "Stop." with the reason, Try again
// and Cancel.
TEST_F(ContextNetManagerLanTest, LeavingGoesBackToTheMenusAndALostServerStaysShown) {
  const struct {
    int reason;
    const char* text;
    bool bBackToMenus;
  } cases[] = {{NetRole::QUIT_USERQUIT, "> User requested exit.", true},
               {NetRole::QUIT_GAMEOVER, "> Game over.", true},
               {NetRole::QUIT_DISCONNECTED, "> Disconnected from server.", false}};
  for (const auto& c : cases) {
    ContextNetManager* m = openManager(NetRole::GAME_LAN);
    ASSERT_TRUE(stepUntil(ContextNetManager::WAITINGFORREMOTE, 120)) << c.text;
    joiner = makeJoiner();
    joiner->start(NetAddress::of(NetAddress::LOCALHOST, port));
    ASSERT_TRUE(stepUntil(ContextNetManager::PLAYING)) << c.text;
    for (int i = 0; i < 10; ++i) step();
    const size_t before = log().size();
    m->client->quitReason = c.reason;
    step();
    step();
    const std::string after = log().substr(before);
    EXPECT_NE(after.find(c.text), std::string::npos) << c.text;
    EXPECT_LT(after.find(c.text), after.find("> Stop.")) << c.text;
    joiner.reset();
    if (c.bBackToMenus) {
      // The host of an ended game waits a moment for its other players to have the end.
      for (int i = 0; i < 100 && netManager(); ++i) step();
      EXPECT_EQ(netManager(), nullptr) << c.text;
      EXPECT_EQ(manager->getTopScreen(), menu) << c.text;
      continue;
    }
    ASSERT_EQ(netManager(), m) << c.text;
    EXPECT_EQ(manager->getTopScreen(), m) << c.text;
    EXPECT_TRUE(!m->tryAgainButton->bHidden && !m->tryAgainButton->bDisabled) << c.text;
    clickAt(m, m->cancelButton->position);
    frame();
    EXPECT_EQ(netManager(), nullptr) << c.text;
    EXPECT_EQ(manager->getTopScreen(), menu) << c.text;
  }
}

// At the end of the game the host keeps its server up until the other players have the end, so
// every one of them is told "Game over.", not that the server went away.
TEST_F(ContextNetManagerLanTest, AtTheEndEveryPlayerSeesGameOver) {
  ContextNetManager* m = hostWithJoiner();
  ASSERT_NE(m, nullptr);
  endTheGame(m);
  // Once stopped, the host's manager closes and its player is back at the menus.
  for (int i = 0; i < 100 && (netManager() || joiner->quitReason == NetRole::QUIT_NONE); ++i) step();
  for (int i = 0; i < 10; ++i) step();  // the server's DISCONNECT, after the end, changes nothing
  EXPECT_EQ(netManager(), nullptr);
  EXPECT_EQ(manager->getTopScreen(), menu);
  EXPECT_EQ(joiner->quitReason, NetRole::QUIT_GAMEOVER);
  EXPECT_EQ(joiner->getQuitText(), "Game over.");
  EXPECT_TRUE(logHas("> Game over."));
  EXPECT_FALSE(logHas("> Disconnected from server."));
}

// A player who hears nothing more does not keep the host waiting for long.
TEST_F(ContextNetManagerLanTest, AtTheEndTheHostWaitsForASilentPlayerOnlyBriefly) {
  ContextNetManager* m = hostWithJoiner();
  ASSERT_NE(m, nullptr);
  endTheGame(m);
  const double ended = m->runningTime();
  // The joiner is no longer serviced: it acknowledges nothing from here on. Once stopped, the
  // host's manager closes: the network's clock, which the manager's own is, times the wait.
  for (int i = 0; i < 200 && netManager(); ++i) {
    frame();
    usleep(500);
  }
  EXPECT_EQ(netManager(), nullptr);
  EXPECT_TRUE(logHas("> Game over."));
  EXPECT_LE(network->now() - ended, ContextNetManager::GAME_OVER_WAIT + 0.5);
}

// A joiner that leaves a LAN game is let go without an invitation or an earlier heartbeat.
TEST_F(ContextNetManagerLanTest, AJoinerLeavingLeavesTheHostPlaying) {
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  ASSERT_TRUE(stepUntil(ContextNetManager::WAITINGFORREMOTE, 120));
  joiner = makeJoiner();
  joiner->start(NetAddress::of(NetAddress::LOCALHOST, port));
  ASSERT_TRUE(stepUntil(ContextNetManager::PLAYING));
  for (int i = 0; i < 10; ++i) step();
  ASSERT_EQ(m->state, ContextNetManager::PLAYING) << "both play on";
  ASSERT_NE(m->server, nullptr);
  const std::string joinerAddress = joiner->connection->address.toString();
  const double due = m->nextHeartbeatTime;
  joiner.reset();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(m->server->nodes.size(), 1u);
  EXPECT_EQ(m->state, ContextNetManager::PLAYING);
  EXPECT_EQ(m->nextHeartbeatTime, due);
  EXPECT_FALSE(logHas("Inviting more players..."));
}

// The LAN port taken by another program: the failed start is shown with Try again, and Try
// again works once the port is free.
TEST_F(ContextNetManagerLanTest, TakenPortIsAFailedStartWithTryAgain) {
  auto blocker = std::make_unique<NetConnection>(*network, NetAddress::of(NetAddress::LOCALHOST, port));
  ASSERT_TRUE(blocker->isOpen());
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  ASSERT_TRUE(stepUntil(ContextNetManager::STOPPED, 120));
  EXPECT_TRUE(logHas("> No replies. Creating server..."));
  EXPECT_TRUE(logHas("> Stop."));
  EXPECT_EQ(m->server, nullptr);
  EXPECT_EQ(m->connection, nullptr);
  EXPECT_TRUE(!m->tryAgainButton->bHidden && !m->tryAgainButton->bDisabled);
  blocker.reset();
  clickAt(m, m->tryAgainButton->position);
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORCLIENT);
  ASSERT_TRUE(stepUntil(ContextNetManager::WAITINGFORREMOTE, 120));
  EXPECT_EQ(m->server->connection->address.getPort(), port);
}

// A local game whose sockets cannot be made (bound to an address this machine does not have)
// stops with the reason and Try again instead of closing or ending the program.
TEST_F(ContextNetManagerLanTest, UnusableBindAddressIsAFailedStart) {
  setNetwork("bindAddress", "192.0.2.1");
  ContextNetManager* m = openManager(NetRole::GAME_LAN);
  EXPECT_EQ(m->state, ContextNetManager::STOPPED);
  EXPECT_FALSE(m->tryAgainButton->bHidden);
  EXPECT_TRUE(logHas("WARNING: ContextNetManager::fail(): "));
  frame();
  EXPECT_EQ(netManager(), m);
}

// The screen draws only the buttons that act: a hidden button shares its place with the one
// shown and must leave no caption under or over it; the bar shows only while a countdown runs.
TEST_F(ContextNetManagerLanTest, TheScreenDrawsOnlyWhatActs) {
  const struct {
    const char* name;
    int state;
    bool bPortTaken;
    bool bTryAgain;
    bool bBar;
  } cases[] = {
      {"searching", ContextNetManager::WAITINGFORCLIENT, false, false, true},
      {"hosting, waiting for players", ContextNetManager::WAITINGFORREMOTE, false, true, false},
      {"stopped", ContextNetManager::STOPPED, true, true, false},
  };
  constexpr int SOME = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<NetConnection> blocker;
    if (c.bPortTaken) blocker = std::make_unique<NetConnection>(*network, NetAddress::of(NetAddress::LOCALHOST, port));
    ContextNetManager* m = openManager(NetRole::GAME_LAN);
    ASSERT_TRUE(stepUntil(c.state, 120));
    frame();
    EXPECT_TRUE(m->startAnywayButton->bHidden && m->startAnywayButton->bDisabled);
    EXPECT_EQ(m->tryAgainButton->bHidden, !c.bTryAgain);
    const Row row = drawnRow();
    EXPECT_EQ(row.disabledCaption, 0) << "a hidden button's caption is drawn";
    if (c.bTryAgain) EXPECT_GE(row.actingCaption, SOME) << "Try again is not drawn";
    else EXPECT_EQ(row.actingCaption, 0);
    if (c.bBar) {
      EXPECT_GE(row.barFrame, SOME) << "the countdown runs without its bar";
      EXPECT_GE(row.barFill, SOME) << "the countdown runs without its bar";
    } else {
      EXPECT_EQ(row.barFrame + row.barFill, 0) << "a bar where no countdown runs";
    }
    m->bDone = true;
    frame();
    ASSERT_EQ(netManager(), nullptr);
  }
}

// On a LAN pause screen this machine's pointer is drawn once, where its mouse points, and the
// other player's where that player points on their own screen, both in the screen's world.
TEST_F(ContextNetManagerLanTest, ThePauseScreenDrawsEachPlayersPointerWhereItPoints) {
  ContextNetManager* m = hostWithJoiner();
  ASSERT_NE(m, nullptr);
  auto* session = dynamic_cast<MyRootObject*>(m->client->root);
  ASSERT_NE(session, nullptr);
  // Escape ends the story, then pauses the game.
  for (int i = 0; i < 40 && !dynamic_cast<PauseOverlay*>(session->getContextOverlay()); ++i) {
    press(SDL_SCANCODE_ESCAPE);
    for (int k = 0; k < 20; ++k) step();
  }
  ASSERT_NE(dynamic_cast<PauseOverlay*>(session->getContextOverlay()), nullptr) << "paused";
  // This machine points into the panel's empty lower part; the joiner, on its own screen, at
  // the lower right of the play field.
  const Vector3 own(-100, -90, 0), joiners(200, -200, 0);
  Context joinersPointer;
  joinersPointer.pointerPosition = joiners;
  joiner->screen.pointerLayer = &joinersPointer;
  const auto at = [](Vector3 tip) { return Area{tip.x - 8, tip.y - 40, tip.x + 40, tip.y + 8}; };
  const auto rim = [](int r, int g, int b) { return b > 110 && b > r + 70 && b > g + 50; };
  std::vector<int> n;
  for (int i = 0; i < 40; ++i) {
    engine->pOxaInput->mousePosition = Vector3(own.x + 400, own.y + 300, 0);
    step();
  }
  n = drawnPixels({{at(own), rim}, {at(joiners), rim}, {at(Vector3(own.x + 400, own.y + 300, 0)), rim}});
  joiner->screen.pointerLayer = nullptr;
  constexpr int MANY = 20, FEW = 4;
  EXPECT_GE(n[0], MANY) << "this machine's pointer";
  EXPECT_GE(n[1], MANY) << "the joiner's pointer where the joiner points";
  EXPECT_LT(n[2], FEW) << "a pointer at the input's raw position";
}
