// The master server (tools/masterserver) on real UDP sockets over loopback: games that echo its
// challenge are registered and matched; datagrams with a forged source (handed to it with an
// address the sender cannot receive at, as a raw socket would send them) get nothing but the
// challenge, at that address, and leave nothing; only the game's own product code, versions
// and player counts count; a hosted game gets no more joiners than it has room for; floods
// fill neither the table nor the report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MasterServer.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/Packet.h"

namespace {

constexpr uint32_t LOOPBACK_2 = 0x7F000002, LOOPBACK_3 = 0x7F000003;

std::vector<uint8_t> bytesOf(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }

std::unique_ptr<Packet> readable(const std::vector<uint8_t>& bytes) {
  auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, -1);
  std::vector<uint8_t> copy = bytes;
  if (!copy.empty()) p->doBytes(copy.data(), int32_t(copy.size()));
  p->rewindToRead();
  return p;
}

masterserver::Heartbeat waiting(uint32_t session) {
  masterserver::Heartbeat h;
  h.sessionID = session;
  h.bReplyRequested = true;
  h.productCode = "BVM";
  h.version = 4.05f;
  h.heartbeatValue = 2;
  h.maxPlayers = 4;
  return h;
}

masterserver::Heartbeat hosting(uint32_t session, int32_t players, int32_t maximum = 4) {
  masterserver::Heartbeat h = waiting(session);
  h.bReplyRequested = false;
  h.bHosting = true;
  h.playersConnected = players;
  h.maxPlayers = maximum;
  return h;
}

std::vector<uint8_t> heartbeatBytes(const masterserver::Heartbeat& h) {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeHeartbeat(p, h);
  return bytesOf(p);
}

// A game's socket: it sends heartbeats with the last cookie it was given, reads every reply,
// and answers a challenge with the same heartbeat and the new cookie, as the game does.
class Computer {
 public:
  Computer(OxaNetwork& network, const NetAddress& masterAddress, uint32_t ipv4 = NetAddress::LOCALHOST)
      : socket(network, NetAddress::of(ipv4, 0)), master(masterAddress) {}
  void send(const masterserver::Heartbeat& h) {
    last = h;
    last.cookie = cookie;
    sendBytes(heartbeatBytes(last));
  }
  void sendBytes(std::vector<uint8_t> bytes) {
    Packet p(Packet::FLAG_NETWORK, -1);
    p.doBytes(bytes.data(), int32_t(bytes.size()));
    socket.sendRaw(&p, master);
  }
  void unregister() {
    Packet p(Packet::FLAG_NETWORK, -1);
    masterserver::writeUnregister(p, last.sessionID, cookie);
    socket.sendRaw(&p, master);
  }
  void read() {
    while (Packet* p = socket.receive()) {
      masterserver::Reply r;
      std::string why;
      sizes.push_back(p->size());
      EXPECT_TRUE(masterserver::readReply(*p, &r, &why)) << why;
      replies.push_back(r);
      if (r.code == masterserver::MASTER_CHALLENGE) {
        cookie = r.cookie;
        if (bEchoes) send(last);
      }
      if (p != socket.getInPacket()) delete p;
    }
  }
  int count(int32_t code) const {
    int n = 0;
    for (const masterserver::Reply& r : replies) n += r.code == code ? 1 : 0;
    return n;
  }
  const masterserver::Reply* lastOf(int32_t code) const {
    for (auto it = replies.rbegin(); it != replies.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  const NetAddress& address() const { return socket.address; }

  NetConnection socket;
  NetAddress master;
  masterserver::Heartbeat last;
  uint64_t cookie = 0;
  bool bEchoes = true;
  std::vector<masterserver::Reply> replies;
  std::vector<int32_t> sizes;
};

class MasterServerTest : public ::testing::Test {
 protected:
  explicit MasterServerTest(const MasterServer::Limits& limits = MasterServer::Limits())
      : engine(false),
        socket(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)),
        report(open_memstream(&reportText, &reportSize)),
        server(socket, 2.0, report, limits) {}
  ~MasterServerTest() override {
    computers.clear();
    std::fclose(report);
    std::free(reportText);
  }
  Computer* add(uint32_t ipv4 = NetAddress::LOCALHOST) {
    computers.push_back(std::make_unique<Computer>(*engine.network, socket.address, ipv4));
    return computers.back().get();
  }
  // Rounds of the server and every computer: datagrams take a moment on the loopback device.
  void pump(int rounds = 6) {
    for (int i = 0; i < rounds; ++i) {
      usleep(1000);
      server.service(engine.clock.now());
      usleep(1000);
      for (auto& c : computers) c->read();
    }
  }
  // A datagram with a source that its sender does not receive at, as a raw socket writes it.
  void forge(const std::vector<uint8_t>& bytes, const NetAddress& claimed) {
    auto p = readable(bytes);
    server.handle(*p, claimed, engine.clock.now());
  }
  const MasterServer::Entry* entryOf(const NetAddress& a) const {
    for (const MasterServer::Entry& e : server.entries())
      if (e.address.sameIPv4AndPort(a)) return &e;
    return nullptr;
  }
  std::string reportLines() {
    std::fflush(report);
    return std::string(reportText, reportSize);
  }
  int countLines() {
    int n = 0;
    for (char c : reportLines()) n += c == '\n' ? 1 : 0;
    return n;
  }

  nettest::NetEngine engine;
  NetConnection socket;
  char* reportText = nullptr;
  size_t reportSize = 0;
  FILE* report;
  MasterServer server;
  std::vector<std::unique_ptr<Computer>> computers;
};

using MasterServerProof = MasterServerTest;
using MasterServerHeartbeats = MasterServerTest;
using MasterServerMatching = MasterServerTest;

}  // namespace

// A game that echoes the challenge is registered, and a waiting game is matched with it; the
// challenge is smaller than the heartbeat it answers, and nothing else answers an unproven one.
TEST_F(MasterServerProof, AGameThatEchoesItsCookieIsRegisteredAndMatched) {
  Computer* first = add();
  Computer* second = add();
  first->send(waiting(0x1111));
  pump();
  ASSERT_EQ(first->count(masterserver::MASTER_CHALLENGE), 1);
  EXPECT_LT(first->sizes.front(), int32_t(heartbeatBytes(waiting(0x1111)).size()));
  ASSERT_EQ(first->count(masterserver::MASTER_REGISTERED), 1);
  EXPECT_EQ(first->replies.front().code, masterserver::MASTER_CHALLENGE) << "nothing before the proof";
  engine.clock.advance(1.0);
  second->send(waiting(0x2222));
  pump();
  ASSERT_EQ(server.entries().size(), 2u);
  ASSERT_EQ(first->count(masterserver::MASTER_MATCH), 1);
  ASSERT_EQ(second->count(masterserver::MASTER_MATCH), 1);
  EXPECT_TRUE(first->lastOf(masterserver::MASTER_MATCH)->bHost) << "the one that waited longer hosts";
  EXPECT_TRUE(first->lastOf(masterserver::MASTER_MATCH)->address.sameIPv4AndPort(second->address()));
  const std::string lines = reportLines();
  EXPECT_NE(lines.find("challenge " + first->address().toString() + " session=00001111"), std::string::npos) << lines;
  EXPECT_NE(lines.find("heartbeat " + first->address().toString() +
                       " session=00001111 reply=1 hosting=0 nomatch=0 friends=0 players=0/4 product=BVM version=4.05"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("match host=" + first->address().toString()), std::string::npos) << lines;
}

// Heartbeats with a source that is not the sender's: the claimed address (a game's socket that
// never sent them, or nobody's) is sent the challenge and nothing more; the forger, at its own
// address, receives nothing, whatever cookie it puts in (none, a made-up one, or the one it got
// at its own address for the same session); no entry is made, and no waiting game is matched
// with the forged one.
TEST_F(MasterServerProof, ForgedSourcesGetNothingAndLeaveNoEntry) {
  Computer* forger = add(LOOPBACK_2);
  forger->bEchoes = false;
  forger->send(hosting(0x5150, 1));  // unproven from its own address: only a cookie for there
  pump();
  ASSERT_EQ(forger->count(masterserver::MASTER_CHALLENGE), 1);
  const uint64_t forgersOwnCookie = forger->cookie;
  Computer* victim = add(LOOPBACK_3);
  victim->bEchoes = false;
  Computer* waitingGame = add();
  waitingGame->send(waiting(0x7777));
  pump();
  ASSERT_EQ(server.entries().size(), 1u);
  const NetAddress nobody = NetAddress::of(LOOPBACK_3, 9);
  const struct {
    const char* what;
    masterserver::Heartbeat h;
    uint64_t cookie;
  } cases[] = {
      {"a registration, no cookie", waiting(0x5150), 0},
      {"a hosted game with room, no cookie", hosting(0x5150, 1), 0},
      {"a hosted game, a made-up cookie", hosting(0x5150, 1), 0x0123456789ABCDEFull},
      {"a hosted game, the forger's own cookie", hosting(0x5150, 1), forgersOwnCookie},
  };
  for (const NetAddress& claimed : {victim->address(), nobody}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " as " + claimed.toString());
      masterserver::Heartbeat h = c.h;
      h.cookie = c.cookie;
      const std::vector<uint8_t> bytes = heartbeatBytes(h);
      for (int i = 0; i < 3; ++i) forge(bytes, claimed);
      pump();
      EXPECT_EQ(entryOf(claimed), nullptr);
      EXPECT_EQ(server.entries().size(), 1u);
      for (int32_t size : victim->sizes) EXPECT_LT(size, int32_t(bytes.size()));
    }
  }
  EXPECT_EQ(victim->count(masterserver::MASTER_CHALLENGE), int(victim->replies.size()))
      << "the claimed address is sent the challenge alone";
  EXPECT_EQ(victim->replies.size(), 3u * 4u);
  EXPECT_EQ(forger->replies.size(), 1u) << "the forger sees none of it";
  EXPECT_EQ(waitingGame->count(masterserver::MASTER_MATCH), 0);
  EXPECT_EQ(reportLines().find("registered " + victim->address().toString()), std::string::npos);
}

// An unregistration counts only with the cookie and session the computer registered with;
// forged ones, from its address or another, remove nobody.
TEST_F(MasterServerProof, AnUnregistrationMustBringTheCookie) {
  Computer* game = add();
  game->send(waiting(0x4444));
  pump();
  ASSERT_NE(entryOf(game->address()), nullptr);
  const struct {
    const char* what;
    uint32_t session;
    uint64_t cookie;
  } forged[] = {{"no cookie", 0x4444, 0}, {"a made-up cookie", 0x4444, 0x1234}, {"another session", 0x4445, game->cookie}};
  for (const auto& f : forged) {
    Packet p(Packet::FLAG_NETWORK, -1);
    masterserver::writeUnregister(p, f.session, f.cookie);
    forge(bytesOf(p), game->address());
    EXPECT_NE(entryOf(game->address()), nullptr) << f.what;
  }
  EXPECT_NE(reportLines().find("unregister " + game->address().toString() + " (unknown)"), std::string::npos);
  game->unregister();
  pump();
  EXPECT_EQ(entryOf(game->address()), nullptr);
  EXPECT_NE(reportLines().find("unregister " + game->address().toString() + "\n"), std::string::npos);
}

// A cookie is good for one to two minutes: a computer that keeps sending heartbeats is
// challenged again when its cookie has aged, answers, and keeps its place in the queue.
TEST_F(MasterServerProof, AStaleCookieIsChallengedAgainAndTheEntryKept) {
  Computer* game = add();
  game->send(waiting(0x6666));
  pump();
  ASSERT_NE(entryOf(game->address()), nullptr);
  const double since = entryOf(game->address())->since;
  const uint64_t first = game->cookie;
  // Two heartbeat intervals of the test's server a step, for two and a half epochs.
  for (int i = 0; i < 75; ++i) {
    engine.clock.advance(2.0);
    game->send(waiting(0x6666));
    pump(2);
    ASSERT_NE(entryOf(game->address()), nullptr) << i;
    EXPECT_EQ(entryOf(game->address())->since, since) << i;
  }
  EXPECT_GE(game->count(masterserver::MASTER_CHALLENGE), 2);
  EXPECT_LE(game->count(masterserver::MASTER_CHALLENGE), 3) << "a good cookie is not challenged";
  EXPECT_NE(game->cookie, first);
  EXPECT_EQ(entryOf(game->address())->cookie, game->cookie);
}

// Only what the game itself sends is a game: the exact product code, a version the game plays
// with, a maximum of one to four players and, for a hosted game, one to that many players (a
// waiting computer has none). Anything else is refused with the game's own text and not kept.
TEST_F(MasterServerHeartbeats, OnlyTheGamesOwnFormsCount) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const char* incompatible = "Incompatible game.";
  const struct {
    const char* what;
    const char* product;
    double version;
    bool bHosting;
    int32_t players, maximum;
    const char* error;  // null: registered
  } cases[] = {
      {"a waiting game", "BVM", 4.05, false, 0, 4, nullptr},
      {"the oldest version played with", "BVM", 4.03, false, 0, 1, nullptr},
      {"a hosted game, full", "BVM", 4.05, true, 4, 4, nullptr},
      {"a hosted game of one", "BVM", 4.05, true, 1, 2, nullptr},
      {"the code inside another", "xxBVMxx", 4.05, false, 0, 4, incompatible},
      {"the code inside another, shorter", "ABVMZ", 4.05, false, 0, 4, incompatible},
      {"the code in small letters", "bvm", 4.05, false, 0, 4, incompatible},
      {"no code", "", 4.05, false, 0, 4, incompatible},
      {"no number", "BVM", nan, false, 0, 4, incompatible},
      {"a negative version", "BVM", -1.0, false, 0, 4, incompatible},
      {"a version no build has", "BVM", 1e30, false, 0, 4, incompatible},
      {"an older version", "BVM", 4.02, false, 0, 4, "You need at least version 4.03 of the game (you have 4.02)."},
      {"no places", "BVM", 4.05, false, 0, 0, incompatible},
      {"five places", "BVM", 4.05, false, 0, 5, incompatible},
      {"every place there is", "BVM", 4.05, true, 1, 2147483647, incompatible},
      {"a negative maximum", "BVM", 4.05, true, 1, -4, incompatible},
      {"a hosted game without its own player", "BVM", 4.05, true, 0, 4, incompatible},
      {"more players than places", "BVM", 4.05, true, 3, 2, incompatible},
      {"a waiting computer with players", "BVM", 4.05, false, 2, 4, incompatible},
  };
  uint32_t session = 0x100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Computer* game = add();
    masterserver::Heartbeat h = c.bHosting ? hosting(++session, c.players, c.maximum) : waiting(++session);
    h.bReplyRequested = true;
    h.productCode = c.product;
    h.version = float(c.version);
    h.playersConnected = c.players;
    h.maxPlayers = c.maximum;
    game->send(h);
    pump();
    if (c.error) {
      ASSERT_NE(game->lastOf(masterserver::MASTER_ERROR), nullptr);
      EXPECT_EQ(game->lastOf(masterserver::MASTER_ERROR)->error, c.error);
      EXPECT_EQ(game->count(masterserver::MASTER_REGISTERED), 0);
      EXPECT_EQ(entryOf(game->address()), nullptr);
    } else {
      EXPECT_EQ(game->count(masterserver::MASTER_ERROR), 0);
      EXPECT_EQ(game->count(masterserver::MASTER_REGISTERED), 1);
      EXPECT_NE(entryOf(game->address()), nullptr);
    }
    computers.clear();
  }
}

// A hosted game with two of four places taken gets two joiners and no third until its
// heartbeats show a place free: a joiner that never arrived frees its place once a heartbeat
// comes long enough after it was sent.
TEST_F(MasterServerMatching, AHostedGameGetsNoMoreJoinersThanItHasRoom) {
  Computer* host = add();
  host->send(hosting(0x9000, 2));
  pump();
  ASSERT_NE(entryOf(host->address()), nullptr);
  std::vector<Computer*> joiners;
  for (uint32_t i = 0; i < 3; ++i) {
    joiners.push_back(add());
    joiners.back()->send(waiting(0x9100 + i));
    pump();
  }
  auto matchedWithHost = [&] {
    int n = 0;
    for (Computer* j : joiners)
      if (const masterserver::Reply* m = j->lastOf(masterserver::MASTER_MATCH))
        n += m->address.sameIPv4AndPort(host->address()) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(matchedWithHost(), 2);
  EXPECT_EQ(host->count(masterserver::MASTER_MATCH), 2);
  EXPECT_EQ(joiners[2]->count(masterserver::MASTER_MATCH), 0) << "the third waits";
  // One joiner arrived: the game counts three players, and the place of the other is held.
  engine.clock.advance(1.0);
  host->send(hosting(0x9000, 3));
  joiners[2]->send(waiting(0x9102));
  pump();
  EXPECT_EQ(joiners[2]->count(masterserver::MASTER_MATCH), 0);
  // Long after, still three: the other joiner never came, and its place is free again.
  engine.clock.advance(MasterServer::JOIN_WINDOW + 1.0);
  host->send(hosting(0x9000, 3));
  joiners[2]->send(waiting(0x9102));
  pump();
  EXPECT_EQ(matchedWithHost(), 3);
  EXPECT_EQ(host->count(masterserver::MASTER_MATCH), 3);
  // Full now: nobody more.
  host->send(hosting(0x9000, 4));
  Computer* late = add();
  late->send(waiting(0x9200));
  pump();
  EXPECT_EQ(late->count(masterserver::MASTER_MATCH), 0);
}

namespace {

class MasterServerFloods : public MasterServerTest {
 protected:
  MasterServerFloods() : MasterServerTest(MasterServer::Limits{6, 4, 5}) {}
};

}  // namespace

// Forged heartbeats from twenty thousand made-up loopback sources leave nothing and are not
// written line by line; games that do prove their addresses fill the table to its limit, four
// behind one address at most, and the rest are told the server is full.
TEST_F(MasterServerFloods, TheTableAndTheReportStayBounded) {
  uint32_t session = 1;
  for (int i = 0; i < 20000; ++i) {
    masterserver::Heartbeat h = hosting(++session, 1);
    h.maxPlayers = 2147483647;
    h.cookie = uint64_t(i) * 0x9E3779B97F4A7C15ull;
    forge(heartbeatBytes(h), NetAddress::of(0x7F000000 + 16 + uint32_t(i % 4000), 1024 + i));
    if (i % 1000 == 999) engine.clock.advance(0.5);
  }
  EXPECT_TRUE(server.entries().empty());
  // Ten seconds of flood: at most five lines a second and the line that sums up the rest.
  EXPECT_LE(countLines(), 11 * (5 + 1));
  EXPECT_NE(reportLines().find("more lines about datagrams were left out"), std::string::npos);

  std::vector<Computer*> games;
  for (int i = 0; i < 10; ++i) {
    games.push_back(add(i < 6 ? NetAddress::LOCALHOST : LOOPBACK_2));
    games.back()->send(waiting(0xA000 + uint32_t(i)));
    pump(3);
  }
  pump();
  EXPECT_EQ(server.entries().size(), 6u);
  int atFirst = 0, full = 0;
  for (const MasterServer::Entry& e : server.entries()) atFirst += e.address.getIPv4() == NetAddress::LOCALHOST ? 1 : 0;
  EXPECT_EQ(atFirst, 4);
  for (Computer* g : games)
    if (const masterserver::Reply* r = g->lastOf(masterserver::MASTER_ERROR)) full += r->error == "Server is full." ? 1 : 0;
  EXPECT_EQ(full, 4);
}
