#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/net/NetRandom.h"
#include "engine/net/Packet.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"
#include "game/session/PlayerInfo.h"
#include "game/session/SkippableOverlay.h"

using gametest::SessionHarness;

namespace {

std::vector<PlayerInfo*> playersOf(MyRootObject* root) {
  std::vector<PlayerInfo*> list;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance()) list.push_back(static_cast<PlayerInfo*>(it.current));
  return list;
}
std::vector<int32_t> idsOf(MyRootObject* root) {
  std::vector<int32_t> ids;
  for (PlayerInfo* p : playersOf(root)) ids.push_back(p->playerID);
  return ids;
}

// Counts its ticks: a stand-in for everything below the root that must stand still.
class TickCounter : public OxaBase {
 public:
  void tick(double t, double dt) override {
    ++ticks;
    OxaBase::tick(t, dt);
  }
  int ticks = 0;
};

}  // namespace

// The first player of a session takes the id of the profile's ship colour, the others the
// lowest free id; every peer holds the same list.
TEST(SessionRootPlayerIds, ShipColourOptionThenLowestFree) {
  const struct {
    int option;  // -1: none of the three
    std::vector<int32_t> ids;
  } cases[] = {{-1, {0, 1, 2, 3}}, {17, {1, 0, 2, 3}}, {18, {2, 0, 1, 3}}, {19, {3, 0, 1, 2}}};
  for (const auto& c : cases) {
    SessionHarness h;
    if (c.option >= 0) h.state->profiles.current().unlockableOn[c.option] = 1;
    for (const char* name : {"Ann", "Bob", "Cid", "Dee"}) h.join(name);
    EXPECT_EQ(idsOf(h.root()), c.ids) << "option " << c.option;
    for (auto& client : h.clients) EXPECT_EQ(idsOf(h.rootOf(*client)), c.ids) << "option " << c.option;
    EXPECT_EQ(h.divergence(), "");
  }
}

// A player who leaves frees the id; the next one to join takes the lowest free id again,
// and the record is gone on every peer.
TEST(SessionRootPlayerIds, IdsAreReused) {
  SessionHarness h;
  h.state->profiles.current().unlockableOn[18] = 1;
  h.join("Ann");
  h.join("Bob");
  h.join("Cid");
  EXPECT_EQ(idsOf(h.root()), (std::vector<int32_t>{2, 0, 1}));
  h.leave(1);  // Bob, id 0
  EXPECT_EQ(idsOf(h.root()), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(idsOf(h.rootOf(*h.clients[1])), (std::vector<int32_t>{2, 1}));
  h.join("Dee");
  EXPECT_EQ(idsOf(h.root()), (std::vector<int32_t>{2, 1, 0}));
  h.leave(0);  // Ann, id 2: no longer the first player, so the option no longer counts
  h.join("Eve");
  EXPECT_EQ(idsOf(h.root()), (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(h.root()->countPlayers(), 3);
  EXPECT_EQ(h.divergence(), "");
}

// Joins and leaves: the console lines on the server and the system messages on every client,
// word for word; nobody sees a line from before their own join.
TEST(SessionRootMessages, JoinAndLeaveLinesExact) {
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  EXPECT_EQ(h.messagesOf(0), (std::vector<std::string>{"Player 'Ann' joined.", "Player 'Bob' joined."}));
  EXPECT_EQ(h.messagesOf(1), (std::vector<std::string>{"Player 'Bob' joined."}));
  h.leave(1);
  EXPECT_EQ(h.messagesOf(0), (std::vector<std::string>{"Player 'Ann' joined.", "Player 'Bob' joined.",
                                                       "Player 'Bob' has left the game."}));
  EXPECT_EQ(h.env.countInLog("S       MyRootObject::server_playerConnected |   Player 'Ann' joined."), 1);
  EXPECT_EQ(h.env.countInLog("S       MyRootObject::server_playerConnected |   Player 'Bob' joined."), 1);
  EXPECT_EQ(h.env.countInLog("S       MyRootObject::server_playerDisconnected |   Player 'Bob' left."), 1);
  EXPECT_EQ(h.divergence(), "");
}

// A joiner's name with escape, bell, backspace, CR, LF, colour and glyph bytes (within the 16
// bytes a CONNECT carries): the server cleans it where it reads the CONNECT, so neither its log
// nor any peer's join and leave messages hold a forged line or a control byte.
TEST(SessionRootMessages, ForgedNamesForgeNoLines) {
  const struct {
    const char* sent;
    const char* shown;
  } cases[] = {{"Eve\r\nWARNING: x", "EveWARNING: x"},
               {"\x1B[31mMal\x07\x08ory", "[31mMalory"},
               {"\x1E{f00}Bob\x1F\x40\x41", "Bob"},
               {"\r\n\x1B", "Anonymous"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    SessionHarness h;
    h.join("Ann");
    h.join(c.sent);
    h.leave(1);
    const std::string joined = std::string("Player '") + c.shown + "' joined.";
    EXPECT_EQ(h.messagesOf(0), (std::vector<std::string>{"Player 'Ann' joined.", joined,
                                                         std::string("Player '") + c.shown + "' has left the game."}));
    EXPECT_EQ(h.env.countInLog("MyRootObject::server_playerConnected |   " + joined), 1);
    EXPECT_EQ(h.env.countInLog(std::string("MyRootObject::server_playerDisconnected |   Player '") + c.shown + "' left."), 1);
    // The log ends its own lines with CR LF; no other CR, LF or control byte is in it.
    std::string log = h.env.log();
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at)) log.replace(at, 2, 1, '|');
    EXPECT_EQ(log.find_first_of("\x1B\x07\x08\r\n\x1E\x1F"), std::string::npos);
    EXPECT_EQ(h.env.countInLog("\nWARNING: x"), 0);
    EXPECT_EQ(h.divergence(), "");
  }
}

// A node that leaves without a record (here: one whose record is already gone) is a warning,
// not the end of the server.
TEST(SessionRootMessages, LeaveWithoutRecordIsAWarning) {
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  PlayerInfo* bob = playersOf(h.root())[1];
  h.asServer([&] { bob->destroy(); });
  h.frames(3);
  h.leave(1);
  EXPECT_EQ(h.env.countInLog("WARNING: MyRootObject::server_playerDisconnected(): node"), 1);
  EXPECT_EQ(h.env.countInLog("Player 'Bob' left."), 0);
  EXPECT_EQ(h.root()->countPlayers(), 1);
  EXPECT_EQ(h.divergence(), "");
}

// Every join reseeds every peer's replicated generator: a client that joins later draws in
// step with the others from then on.
TEST(SessionRootReseed, EveryJoinReseedsEveryPeer) {
  SessionHarness h;
  const NetRandom fresh = h.server->random;
  h.join("Ann");
  EXPECT_FALSE(h.server->random == fresh);
  EXPECT_EQ(h.divergence(), "");
  const NetRandom afterFirst = h.server->random;
  h.join("Bob");
  EXPECT_FALSE(h.server->random == afterFirst) << "the second join reseeds too";
  EXPECT_TRUE(h.clients[0]->random == h.server->random);
  EXPECT_TRUE(h.clients[1]->random == h.server->random);
  EXPECT_EQ(h.divergence(), "");
}

// With no real player nothing below the root runs, a placeholder record counts as nobody; the
// player who joins claims the placeholder with its id and score, and the game starts ticking.
TEST(SessionRootTicking, NothingTicksAtZeroPlayersThenTheJoinClaimsThePlaceholder) {
  SessionHarness h;
  TickCounter counter;
  h.root()->addChild(&counter);
  PlayerInfo* saved = nullptr;
  h.asServer([&] {
    saved = new PlayerInfo();
    h.server->registerObject(saved);
    PlayerInfo::construct(saved, PlayerInfo::PLACEHOLDER_UID, 3, "DummyPlayer");
    OxaBase::netAddChild(h.root()->playerInfoList, saved);
    PlayerInfo::addScore(saved, 1234);
  });
  h.frames(20);
  EXPECT_EQ(h.root()->countPlayers(), 0);
  EXPECT_EQ(counter.ticks, 0);
  EXPECT_EQ(saved->timeInState, 0.0);
  h.join("Ann");
  ASSERT_EQ(playersOf(h.root()).size(), 1u) << "the placeholder is claimed, not joined beside";
  EXPECT_EQ(saved->hostUID, h.clients[0]->hostUID);
  EXPECT_EQ(saved->name, "Ann");
  EXPECT_EQ(saved->playerID, 3);
  EXPECT_EQ(saved->score, 1234);
  EXPECT_GT(counter.ticks, 0);
  PlayerInfo* mine = h.rootOf(*h.clients[0])->findPlayerInfoByNode(h.clients[0]->hostUID);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->score, 1234);
  h.root()->removeChild(&counter);
  EXPECT_EQ(h.divergence(), "");
}

// Under a context overlay only the players tick; everything else stands still until the
// overlay is cleared.
TEST(SessionRootTicking, UnderAnOverlayOnlyThePlayersTick) {
  SessionHarness h;
  h.join("Ann");
  TickCounter counter;
  h.root()->addChild(&counter);
  SkippableOverlay* overlay = nullptr;
  h.asServer([&] {
    overlay = new SkippableOverlay();
    h.server->registerObject(overlay);
    MyRootObject::setContextOverlay(h.root(), overlay);
  });
  PlayerInfo* ann = playersOf(h.root())[0];
  const int before = counter.ticks;
  const double annBefore = ann->timeInState;
  h.frames(10);
  EXPECT_EQ(counter.ticks, before);
  EXPECT_GT(ann->timeInState, annBefore);
  h.asServer([&] { MyRootObject::clearContextOverlay(h.root()); });
  h.frames(3);
  EXPECT_GT(counter.ticks, before);
  EXPECT_EQ(h.root()->getContextOverlay(), nullptr);
  EXPECT_EQ(h.rootOf(*h.clients[0])->getContextOverlay(), nullptr);
  h.root()->removeChild(&counter);
  EXPECT_EQ(h.divergence(), "");
}

// A skip request that names an overlay no longer current changes nothing; one that names the
// current overlay clears it on every peer, and the server's players discard their input.
TEST(SessionRootOverlay, StaleSkipIgnored) {
  SessionHarness h;
  h.join("Ann");
  auto install = [&] {
    SkippableOverlay* o = nullptr;
    h.asServer([&] {
      o = new SkippableOverlay();
      h.server->registerObject(o);
      MyRootObject::setContextOverlay(h.root(), o);
    });
    h.frames(3);
    return o;
  };
  SkippableOverlay* first = install();
  const int32_t firstId = first->objectUID;
  h.asServer([&] { MyRootObject::clearContextOverlay(h.root()); });
  h.frames(3);
  SkippableOverlay* second = install();
  const int32_t secondId = second->objectUID;
  Client& c = *h.clients[0];
  c.makeCurrent();
  MyRootObject::skipOverlay(h.rootOf(c), firstId);
  NetRole::clearCurrent();
  h.frames(5);
  EXPECT_EQ(h.root()->getContextOverlay(), second);
  ASSERT_NE(h.rootOf(c)->getContextOverlay(), nullptr);
  EXPECT_EQ(h.rootOf(c)->getContextOverlay()->objectUID, secondId);
  c.makeCurrent();
  MyRootObject::skipOverlay(h.rootOf(c), secondId);
  NetRole::clearCurrent();
  h.frames(5);
  EXPECT_EQ(h.root()->getContextOverlay(), nullptr);
  EXPECT_EQ(h.rootOf(c)->getContextOverlay(), nullptr);
  EXPECT_EQ(h.divergence(), "");
}

// The queries: the local player is the one of the client's own node, the solo player is the
// only one of a local game, and asking either where it has no meaning is a fault; so is a
// local random pick in code that runs on both sides.
TEST(SessionRootQueries, LocalSoloAndTheirFaults) {
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  for (auto& c : h.clients) {
    PlayerInfo* local = nullptr;
    c->makeCurrent();
    local = h.rootOf(*c)->findLocalPlayerInfo();
    NetRole::clearCurrent();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->name, c->playerName);
  }
  h.asServer([&] { EXPECT_DEATH(h.root()->findLocalPlayerInfo(), "THEROLE->isClient\\(\\)"); });
  h.asServer([&] { EXPECT_DEATH(h.root()->findDavePlayerInfo(), "THEROLE->gameType==NetRole::GAME_LOCAL"); });
  h.server->gameType = NetRole::GAME_LOCAL;
  h.asServer([&] { EXPECT_DEATH(h.root()->findDavePlayerInfo(), "countPlayers\\(\\)==1"); });
  h.leave(1);
  h.asServer([&] { EXPECT_EQ(h.root()->findDavePlayerInfo()->name, "Ann"); });
  h.server->gameType = NetRole::GAME_LAN;
  h.asServer([&] {
    EXPECT_DEATH(
        {
          h.server->bExecutesOnServer = h.server->bExecutesOnClient = true;
          h.root()->findRandomPlayerInfo_local();
        },
        "bExecutesOnServer && THEROLE->bExecutesOnClient");
  });
  EXPECT_EQ(h.divergence(), "");
}

// The game's own start, on the server: the player list first, then the controller, started
// (its rules are the role's) and under the root, the two ids in that order.
TEST(SessionRootStart, PlayerListThenStartedController) {
  SessionHarness h(gametest::makeGameSessionRoot);
  MyRootObject* root = h.root();
  ASSERT_NE(root->playerInfoList, nullptr);
  ASSERT_NE(root->gameController, nullptr);
  EXPECT_EQ(root->playerInfoList->getParent(), root);
  EXPECT_EQ(static_cast<OxaBase*>(root->gameController)->getParent(), root);
  EXPECT_LT(root->playerInfoList->objectUID, root->gameController->objectUID);
  EXPECT_EQ(root->gameController->state, 1);
  h.asServer([&] { EXPECT_EQ(GameController::current(), root->gameController); });
  EXPECT_EQ(root->countPlayers(), 0);
}

namespace {
int chatScreensMade = 0;
Context* makeChatScreen() {
  ++chatScreensMade;
  return new Context();
}
}  // namespace

// The chat line opens when the chat key is released, not while it is held, in the networked
// game types only; it closes (and goes) when it reports itself done.
TEST(SessionRootChat, ReleasingTheChatKeyOpensTheLine) {
  SessionHarness h;
  h.join("Ann");
  Client* local = h.join("Bob");
  local->gameType = NetRole::GAME_LOCAL;  // the chat belongs to the networked types
  for (auto& s : h.screens) s->entry.makeChatInput = makeChatScreen;
  chatScreensMade = 0;
  const int key = h.state->settings.chatKey;
  MyRootObject* ann = h.rootOf(*h.clients[0]);
  h.input->keyState[key] = 0x80;
  h.input->previousKeyState[key] = 0x80;
  h.frames(3);
  EXPECT_FALSE(ann->isChatOpen()) << "held, not released";
  h.input->keyState[key] = 0;
  h.frame();
  h.input->previousKeyState[key] = 0;
  EXPECT_TRUE(ann->isChatOpen());
  EXPECT_FALSE(h.rootOf(*local)->isChatOpen()) << "a local game has no chat line";
  EXPECT_FALSE(h.root()->isChatOpen());
  EXPECT_EQ(chatScreensMade, 1);
  ann->chatInput->bDone = true;
  h.frame();
  EXPECT_FALSE(ann->isChatOpen());
  EXPECT_EQ(h.divergence(), "");
}

// State copies from a peer are range-checked where they are read: a player id beyond the
// sixteen, an overlay stack kind outside 1 to 13 and a root whose next object id is 0 are
// refused with a warning; the same states in range are taken.
TEST(SessionRootPeerData, OutOfRangeStatesRefused) {
  SessionHarness h;
  auto copyFails = [&](OxaBase& from, OxaBase& into) {
    bool ok = true;
    h.asServer([&] {
      Packet p;
      from.serializeState(&p);
      p.rewindToRead();
      into.serializeState(&p);
      ok = p.ok();
    });
    return !ok;
  };
  PlayerInfo player, playerCopy;
  player.playerID = 15;
  EXPECT_FALSE(copyFails(player, playerCopy));
  EXPECT_EQ(playerCopy.playerID, 15);
  player.playerID = 16;
  EXPECT_TRUE(copyFails(player, playerCopy));
  OverlayStack stack, stackCopy;
  stack.kind = 13;
  EXPECT_FALSE(copyFails(stack, stackCopy));
  stack.kind = 14;
  EXPECT_TRUE(copyFails(stack, stackCopy));
  MyRootObject root, rootCopy;
  EXPECT_FALSE(copyFails(root, rootCopy));
  const int32_t next = h.server->nextObjectUID;
  h.server->nextObjectUID = 0;
  EXPECT_TRUE(copyFails(root, rootCopy));
  h.server->nextObjectUID = next;
  EXPECT_EQ(h.env.countInLog("WARNING: PlayerInfo::serializeState(): player id 16"), 1);
  EXPECT_EQ(h.env.countInLog("WARNING: OverlayStack::serializeState(): overlay stack kind 14"), 1);
  EXPECT_EQ(h.env.countInLog("WARNING: MyRootObject::serializeState():"), 1);
}

// Named, not anonymous: the record's functions are defined whether the test uses them or not.
namespace sessionroottest {
// An overlay that counts how often a peer draws it.
class CountingOverlay : public SkippableOverlay {
  OXA_DECLARE_CLASS()
  void renderContents() override { ++draws; }
  int draws = 0;
};
RuntimeClass oxaClass_CountingOverlay(RuntimeClass::hiddenName(0x7e570302u), 0x7e570302u,
                                      makeRegisteredObject<CountingOverlay>, SkippableOverlay::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(CountingOverlay)
}  // namespace sessionroottest

using sessionroottest::CountingOverlay;

namespace {
class DrawCounter : public OxaBase {
 public:
  void render() override { ++draws; }
  int draws = 0;
};
}  // namespace

// Under an overlay a client draws the overlay instead of the game, except the silent second
// client of a game for two on one computer, which draws neither; without one, the game.
TEST(SessionRootDrawing, OverlayInsteadOfTheGame) {
  SessionHarness h;
  h.join("Ann");
  Client* second = h.join("Bob");
  second->gameType = NetRole::GAME_LOCAL2;
  second->bSilent = true;
  std::vector<DrawCounter> game(2);
  for (size_t i = 0; i < 2; ++i) h.rootOf(*h.clients[i])->addChild(&game[i]);
  for (auto& c : h.clients) c->render();
  EXPECT_EQ(game[0].draws, 1);
  EXPECT_EQ(game[1].draws, 1);
  h.asServer([&] {
    auto* overlay = new CountingOverlay();
    h.server->registerObject(overlay);
    MyRootObject::setContextOverlay(h.root(), overlay);
  });
  h.frames(2);
  for (auto& c : h.clients) c->render();
  auto* first = dynamic_cast<CountingOverlay*>(h.rootOf(*h.clients[0])->getContextOverlay());
  auto* silent = dynamic_cast<CountingOverlay*>(h.rootOf(*second)->getContextOverlay());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(first->draws, 1);
  EXPECT_EQ(silent->draws, 0);
  EXPECT_EQ(game[0].draws, 1) << "the game is not drawn under an overlay";
  EXPECT_EQ(game[1].draws, 1);
  for (size_t i = 0; i < 2; ++i) h.rootOf(*h.clients[i])->removeChild(&game[i]);
  EXPECT_EQ(h.divergence(), "");
}
