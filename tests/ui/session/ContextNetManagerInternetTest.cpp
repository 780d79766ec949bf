// Internet games through the session manager with a stand-in master server on this machine:
// registration, match, probe, hosting and unregistration as datagrams, the time-outs, and the
// refusal of replies that do not come from the master server or do not decode.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SessionFixture.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetConnection.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/widgets/MenuButton.h"

namespace {

// A socket on 127.0.0.1 that plays the master server: it keeps what arrives and answers as told.
class FakeMaster {
 public:
  explicit FakeMaster(OxaNetwork& n) : connection(n, NetAddress::of(NetAddress::LOCALHOST, 0)) {}
  // Every datagram waiting, as bytes.
  std::vector<std::vector<uint8_t>> take() {
    std::vector<std::vector<uint8_t>> out;
    while (Packet* p = connection.receive()) {
      out.emplace_back(p->data(), p->data() + p->size());
      from = p->address;
      if (p != connection.getInPacket()) delete p;
    }
    return out;
  }
  void reply(const masterserver::Reply& r, const NetAddress& to) {
    Packet p(Packet::FLAG_NETWORK, -1);
    masterserver::writeReply(p, r);
    connection.sendRaw(&p, to);
  }
  void raw(const std::vector<uint8_t>& bytes, const NetAddress& to) {
    Packet p(Packet::FLAG_NETWORK, -1);
    std::vector<uint8_t> copy = bytes;
    p.doBytes(copy.data(), int32_t(copy.size()));
    connection.sendRaw(&p, to);
  }
  NetConnection connection;
  NetAddress from;
};

bool readHeartbeat(const std::vector<uint8_t>& bytes, masterserver::Heartbeat* h) {
  Packet p(Packet::FLAG_NETWORK, -1);
  std::vector<uint8_t> copy = bytes;
  p.doBytes(copy.data(), int32_t(copy.size()));
  p.rewindToRead();
  int32_t code = -1;
  std::string why;
  return masterserver::readRequest(p, &code, h, &why) && code == masterserver::MASTER_HEARTBEAT;
}

masterserver::Reply registered(double interval) {
  masterserver::Reply r;
  r.code = masterserver::MASTER_REGISTERED;
  r.interval = interval;
  return r;
}

masterserver::Reply challenge(uint64_t cookie) {
  masterserver::Reply r;
  r.code = masterserver::MASTER_CHALLENGE;
  r.cookie = cookie;
  return r;
}

masterserver::Reply match(bool bHost, const NetAddress& other) {
  masterserver::Reply r;
  r.code = masterserver::MASTER_MATCH;
  r.bHost = bHost;
  r.address = other;
  r.location = Vector3(0.0f, 0.0f, 1.0f);
  return r;
}

class ContextNetManagerInternetTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    master = std::make_unique<FakeMaster>(*network);
    setNetwork("masterServerAddress", master->connection.address.toString());
  }
  void TearDown() override {
    joiner.reset();
    master.reset();
    SessionFixture::TearDown();
  }
  // A frame of the session with the joining computer's role ticked beside it.
  void step() {
    frame();
    if (joiner) joiner->tick(engine->timer.frameStart, 0.0625);
  }
  NetAddress managerAddress() const { return netManager()->connection->address; }

  std::unique_ptr<FakeMaster> master;
  std::unique_ptr<Client> joiner;
};

}  // namespace

// Registration, a match that makes this computer the host, the other computer joining, play with
// hosting heartbeats, a match during the game, and the unregistration when it ends.
TEST_F(ContextNetManagerInternetTest, RegisteredMatchedHostedPlayedAndUnregistered) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET, true, false);
  EXPECT_EQ(m->state, ContextNetManager::REGISTERING);
  EXPECT_DOUBLE_EQ(m->countdown, ContextNetManager::REPLY_COUNTDOWN);
  std::vector<std::vector<uint8_t>> got = master->take();
  ASSERT_EQ(got.size(), 1u);
  masterserver::Heartbeat h;
  ASSERT_TRUE(readHeartbeat(got[0], &h));
  EXPECT_TRUE(h.bReplyRequested && !h.bHosting && h.bFriendsGame && !h.bDoNotMatch);
  EXPECT_EQ(h.sessionID, m->sessionID);
  EXPECT_EQ(h.productCode, "BVM");
  EXPECT_EQ(h.version, 4.05f);
  EXPECT_EQ(h.maxPlayers, 4);
  EXPECT_EQ(h.heartbeatValue, 2);
  EXPECT_EQ(h.playersConnected, 0);

  master->reply(registered(0.3), managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORMATCH);
  EXPECT_EQ(m->heartbeatInterval, double(0.3f)) << "the interval as the float that travelled";
  EXPECT_TRUE(logHas("> Successful registration!"));
  frames(8);
  got = master->take();
  ASSERT_FALSE(got.empty()) << "keep-alive heartbeats every interval while waiting";
  ASSERT_TRUE(readHeartbeat(got.back(), &h));
  EXPECT_FALSE(h.bReplyRequested || h.bHosting);

  // The joining computer: a client role on its own socket.
  joiner = std::make_unique<Client>(*network, "BVM", "Bob", NetRole::GAME_INTERNET, 4.05, 0.05);
  joiner->attachConnection(new NetConnection(*network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
  master->reply(match(true, joiner->connection->address), managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORREMOTE);
  ASSERT_NE(m->server, nullptr);
  EXPECT_EQ(m->server->connection, m->connection) << "the host serves on the registered socket";
  ASSERT_NE(m->worldMap, nullptr);
  EXPECT_TRUE(logHas("ContextNetManager::sendProbe(): Sent probe to " + joiner->connection->address.toString() + "."));
  EXPECT_TRUE(logHas("> The game will be hosted on this computer."));
  joiner->start(managerAddress());
  for (int i = 0; i < 100 && m->state != ContextNetManager::PLAYING; ++i) step();
  ASSERT_EQ(m->state, ContextNetManager::PLAYING);
  EXPECT_EQ(m->server->nodes.size(), 2u) << "the joiner and the host's own client";
  EXPECT_EQ(m->server->maxConnections, 4);

  master->take();
  for (int i = 0; i < 40; ++i) step();
  got = master->take();
  ASSERT_FALSE(got.empty()) << "a hosted game announces its free places";
  ASSERT_TRUE(readHeartbeat(got.back(), &h));
  EXPECT_TRUE(h.bHosting && !h.bReplyRequested);
  EXPECT_EQ(h.playersConnected, 2);

  // Matches delivered during the game reach the manager through the server's socket.
  const NetAddress third = NetAddress::of(NetAddress::LOCALHOST, 60000);
  master->reply(match(true, third), managerAddress());
  step();
  EXPECT_TRUE(logHas("Got in-game packet (t="));
  EXPECT_TRUE(logHas("Sent probe to " + third.toString() + "."));
  EXPECT_NEAR(m->nextHeartbeatTime, m->runningTime() + 5.0, 0.2);
  const double due = m->nextHeartbeatTime;
  master->reply(match(false, third), managerAddress());
  step();
  EXPECT_TRUE(logHas("ContextNetManager::onInGameMasterServerPacket(): Duplicate packet?"));
  EXPECT_EQ(m->nextHeartbeatTime, due) << "a join order during play changes nothing";
  EXPECT_EQ(m->state, ContextNetManager::PLAYING);

  master->take();
  ASSERT_EQ(m->state, ContextNetManager::PLAYING);
  m->client->quitReason = NetRole::QUIT_USERQUIT;
  step();
  EXPECT_EQ(m->state, ContextNetManager::STOPPED);
  got = master->take();
  ASSERT_FALSE(got.empty());
  const uint32_t session = h.sessionID;
  EXPECT_EQ(got.back(), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 4, uint8_t(session), uint8_t(session >> 8),
                                              uint8_t(session >> 16), uint8_t(session >> 24), 0, 0, 0, 0, 0, 0, 0, 0}))
      << "unregistered on the way out, with the session and no cookie (none was asked for)";
  EXPECT_FALSE(m->tryAgainButton->bDisabled);
  step();
  EXPECT_EQ(netManager(), m) << "an Internet game stays for Try again or Cancel";
  EXPECT_FALSE(joiner->nodes.size() > 0 && joiner->quitReason == NetRole::QUIT_NONE) << "the joiner lost its host";
}

// The master server's challenge is answered at once with the heartbeat it challenged, carrying
// the cookie, in registration, while waiting and while hosting; every later heartbeat and the
// unregistration carry the cookie too. One answer per heartbeat: more challenges (a forged source
// can send them) make nothing more flow, and one from another port is no challenge at all.
TEST_F(ContextNetManagerInternetTest, TheMasterServersChallengeIsAnsweredOncePerHeartbeat) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET, false, true);
  std::vector<std::vector<uint8_t>> got = master->take();
  ASSERT_EQ(got.size(), 1u);
  masterserver::Heartbeat h;
  ASSERT_TRUE(readHeartbeat(got[0], &h));
  EXPECT_EQ(h.cookie, 0u);
  const uint32_t session = h.sessionID;
  FakeMaster stranger(*network);
  stranger.reply(challenge(0x5555), managerAddress());
  master->reply(challenge(0x1111), managerAddress());
  master->reply(challenge(0x2222), managerAddress());
  for (int i = 0; i < 4; ++i) step();
  got = master->take();
  ASSERT_EQ(got.size(), 1u) << "one answer to three challenges";
  ASSERT_TRUE(readHeartbeat(got[0], &h));
  EXPECT_TRUE(h.bReplyRequested && !h.bHosting);
  EXPECT_EQ(h.sessionID, session);
  EXPECT_EQ(h.cookie, 0x1111u);
  EXPECT_EQ(m->state, ContextNetManager::REGISTERING);

  // Registered (not to be matched): the host starts at once and announces its game.
  master->reply(registered(600.0), managerAddress());
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  master->take();
  for (int i = 0; i < 24; ++i) step();  // the first announcement, a second after the own client joined
  got = master->take();
  ASSERT_FALSE(got.empty());
  ASSERT_TRUE(readHeartbeat(got.back(), &h));
  EXPECT_TRUE(h.bHosting);
  EXPECT_EQ(h.cookie, 0x1111u) << "the cookie goes with every heartbeat";
  // The cookie aged: the hosting heartbeat is challenged, and sent again with the new one.
  master->reply(challenge(0x3333), managerAddress());
  step();
  got = master->take();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_TRUE(readHeartbeat(got[0], &h));
  EXPECT_TRUE(h.bHosting && !h.bReplyRequested);
  EXPECT_EQ(h.playersConnected, 1);
  EXPECT_EQ(h.cookie, 0x3333u);
  master->reply(challenge(0x4444), managerAddress());
  step();
  EXPECT_TRUE(master->take().empty()) << "no second answer before the next heartbeat";

  m->client->quitReason = NetRole::QUIT_USERQUIT;
  step();
  got = master->take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 4, uint8_t(session), uint8_t(session >> 8),
                                              uint8_t(session >> 16), uint8_t(session >> 24), 0x33, 0x33, 0, 0, 0, 0,
                                              0, 0}))
      << "the unregistration proves itself with the cookie";
}

// With nobody answering: three attempts three seconds apart, then the advice and Stop.
TEST_F(ContextNetManagerInternetTest, NoAnswerGivesThreeAttemptsThenStops) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET);
  const size_t start = log().size();
  const double t0 = engine->timer.frameStart;
  std::vector<std::vector<uint8_t>> got = master->take();
  for (int i = 0; i < 160 && m->state != ContextNetManager::STOPPED; ++i) {
    frame();
    for (auto& d : master->take()) got.push_back(d);
  }
  ASSERT_EQ(m->state, ContextNetManager::STOPPED);
  const std::string after = log().substr(start);
  size_t at = 0;
  for (const char* line : {"> Attempt 1: No response.", "> Attempt 2: No response.", "> Attempt 3: No response.",
                           "> Try running the network wizard again.", "> Stop."}) {
    at = after.find(line, at);
    EXPECT_NE(at, std::string::npos) << line;
  }
  ASSERT_EQ(got.size(), 3u + 1u) << "three registrations, then the unregistration";
  masterserver::Heartbeat h;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(readHeartbeat(got[i], &h) && h.bReplyRequested) << i;
  EXPECT_NEAR(engine->timer.frameStart - t0, 9.0, 0.2) << "three seconds an attempt, give or take the first frames of the screen";
  EXPECT_FALSE(m->tryAgainButton->bDisabled);
  EXPECT_FALSE(m->tryAgainButton->bHidden);
}

// Only the master server's address and port are listened to in states 1 and 2; a reply that
// does not decode is dropped with a warning; each state reads only its own replies.
TEST_F(ContextNetManagerInternetTest, RepliesAreTakenOnlyFromTheMasterServerAndOnlyWhenTheyDecode) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET);
  FakeMaster stranger(*network);
  stranger.reply(registered(1.0), managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::REGISTERING) << "a reply from another port";
  master->raw({2, 0x00}, managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::REGISTERING);
  EXPECT_TRUE(logHas("WARNING: ContextNetManager::tickContents(): master server reply dropped"));
  master->reply(match(false, NetAddress::of(NetAddress::LOCALHOST, 5)), managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::REGISTERING) << "no match before registration";
  master->reply(registered(2.0), managerAddress());
  step();
  ASSERT_EQ(m->state, ContextNetManager::WAITINGFORMATCH);
  masterserver::Reply error;
  error.code = masterserver::MASTER_ERROR;
  error.error = "Go away";
  master->reply(error, managerAddress());
  master->reply(registered(9.0), managerAddress());
  step();
  step();
  EXPECT_EQ(m->state, ContextNetManager::WAITINGFORMATCH) << "errors and registrations ignored while waiting";
  EXPECT_DOUBLE_EQ(m->heartbeatInterval, 2.0);
  EXPECT_FALSE(logHas("Received error: Go away"));
}

// An error reply to the registration is shown and stops the manager.
TEST_F(ContextNetManagerInternetTest, ErrorReplyStops) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET);
  masterserver::Reply error;
  error.code = masterserver::MASTER_ERROR;
  error.error = "Version too old";
  master->reply(error, managerAddress());
  step();
  EXPECT_EQ(m->state, ContextNetManager::STOPPED);
  EXPECT_TRUE(logHas("> Received error: Version too old"));
}

// A maximum above four players is held to four with a warning; a fifth player is refused with
// "Server is full.".
TEST_F(ContextNetManagerInternetTest, MaxPlayersIsHeldToFourAndAFifthIsRefused) {
  gameState->settings.maxPlayers = 9;
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET, false, true);
  master->take();
  master->reply(registered(600.0), managerAddress());
  step();
  ASSERT_NE(m->server, nullptr) << "with bDoNotMatch the host starts at once";
  EXPECT_EQ(m->server->maxConnections, 4);
  EXPECT_TRUE(logHas("WARNING: ContextNetManager::maxPlayers(): maxPlayers 9 is outside 1 to 4; using 4"));
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  std::vector<std::unique_ptr<GameClient>> others;
  for (int i = 0; i < 4; ++i) {
    others.push_back(std::make_unique<GameClient>(*network, "BVM", "P" + std::to_string(i), NetRole::GAME_INTERNET, 4.05));
    others.back()->attachConnection(new NetConnection(*network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    others.back()->start(managerAddress());
  }
  for (int f = 0; f < 60; ++f) {
    frame();
    for (auto& o : others) o->tick(engine->timer.frameStart, 0.0625);
  }
  ASSERT_EQ(m->state, ContextNetManager::PLAYING) << "the host's own game goes on";
  ASSERT_NE(m->server, nullptr);
  EXPECT_EQ(m->server->nodes.size(), 4u);
  int refused = 0;
  for (auto& o : others) refused += o->nodes.empty() ? 1 : 0;
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(logHas("> Server is full."));
  EXPECT_TRUE(logHas("> CLIENT failure: Server is full."));
  others.clear();
}

// During play a datagram is the manager's only when it comes from the master server's address
// and port; one from the same address on another port is the datagram protocol's.
TEST_F(ContextNetManagerInternetTest, InGameRoutingTakesOnlyTheMasterServersPort) {
  ContextNetManager* m = openManager(NetRole::GAME_INTERNET, false, true);
  master->reply(registered(600.0), managerAddress());
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  FakeMaster stranger(*network);
  ASSERT_TRUE(stranger.connection.address.sameIPv4(master->connection.address));
  frames(3);
  ASSERT_EQ(m->state, ContextNetManager::PLAYING);
  ASSERT_NE(m->server, nullptr);
  const uint32_t dropped = m->server->droppedDatagrams();
  stranger.reply(match(true, NetAddress::of(NetAddress::LOCALHOST, 7)), managerAddress());
  frames(3);
  EXPECT_FALSE(logHas("Got in-game packet"));
  EXPECT_GT(m->server->droppedDatagrams(), dropped) << "the protocol refused it";
  master->reply(match(true, NetAddress::of(NetAddress::LOCALHOST, 7)), managerAddress());
  frames(3);
  EXPECT_TRUE(logHas("Got in-game packet"));
  EXPECT_TRUE(logHas("Sent probe to 127.0.0.1:7."));
}
