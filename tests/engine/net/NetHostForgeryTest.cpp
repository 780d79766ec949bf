// Datagrams forged by a stranger on the same machine who knows what any player knows (the
// peers' ids, addresses, ports and how far their sequences have run) and writes from sockets of
// its own, or with the peer's own address as source: none of them may end, stall or move a
// session, and nobody joins from an address they do not receive at.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NetHarness.h"
#include "engine/core/Checksum.h"

using nettest::Harness;
using nettest::RecordingHost;

namespace {

using Bytes = std::string;

Bytes bytesOf(const Packet& p) { return Bytes(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size())); }

// A DISCONNECT naming the peer: marker, code 3, the UID; 12 bytes.
Bytes disconnectNaming(uint32_t uid) {
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = NetHost::SPECIAL_MARKER, code = NetHost::DISCONNECT;
  p.doRaw(marker);
  p.doRaw(code);
  p.doRaw(uid);
  return bytesOf(p);
}

// A normal datagram as the peer would write it, with an empty chunk and its right CRC.
Bytes emptyChunkFrom(uint32_t uid, uint32_t sequence, uint32_t ack) {
  Packet p(Packet::FLAG_NETWORK, -1);
  p.doRaw(uid);
  p.sequence = static_cast<int32_t>(sequence);
  p.bMoreFragments = false;
  p.doHeader();
  p.doUInt(ack);
  bool tag = true;
  p.doBool(tag);
  uint32_t length = 0, crc = crc32(nullptr, 0);
  p.doUInt(length);
  p.doRaw(crc);
  return bytesOf(p);
}

class ForgedSession {
 public:
  ForgedSession() {
    client = h.addClient("Pilot");
    for (int i = 0; i < 10 && client->nodes.empty(); ++i) h.step();
  }
  bool joined() const { return h.server->nodes.size() == 1 && client->nodes.size() == 1; }
  Node* atServer() const { return h.server->nodes.front().get(); }
  Node* atClient() const { return client->nodes.front().get(); }
  // Onto the link with any source address, as a raw socket (or a second socket of the same
  // machine) puts it there.
  void forge(NetHost& to, const Bytes& bytes, const NetAddress& from) {
    h.engine.network->queueEmulated(static_cast<uint32_t>(bytes.size()), from, to.connection->address,
                                    reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  bool carries(const std::string& tag) { return h.carries(client, tag); }

  Harness h;
  RecordingHost* client = nullptr;
};

}  // namespace

// One DISCONNECT with the right id ends nothing unless it comes from the peer: from another
// port of the peer's machine, from another machine, or with the peer's exact address and port
// as its forged source. Each is dropped with a warning.
TEST(NetHostForgery, ADisconnectWithThePeersIdEndsNothing) {
  const struct {
    const char* what;
    bool bToClient;
    int source;  // 0: the peer's IPv4 address, another port; 1: another machine; 2: the peer's exact address
  } cases[] = {
      {"to the client, another port", true, 0},  {"to the server, another port", false, 0},
      {"to the client, another machine", true, 1}, {"to the server, another machine", false, 1},
      {"to the client, the peer's address", true, 2}, {"to the server, the peer's address", false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgedSession s;
    ASSERT_TRUE(s.joined());
    NetHost& victim = c.bToClient ? static_cast<NetHost&>(*s.client) : *s.h.server;
    Node* peer = c.bToClient ? s.atClient() : s.atServer();
    const NetAddress sources[] = {NetAddress::of(peer->address.getIPv4(), peer->address.getPort() + 1000),
                                  NetAddress::of(0x0A000002, peer->address.getPort()), peer->address};
    s.forge(victim, disconnectNaming(peer->UID), sources[c.source]);
    s.h.steps(2);
    EXPECT_TRUE(s.joined());
    EXPECT_TRUE(s.client->disconnects.empty());
    EXPECT_TRUE(s.h.server->disconnects.empty());
    EXPECT_TRUE(s.carries("after"));
    EXPECT_EQ(s.h.engine.countInLog("WARNING: NetHost::serviceInPacketSpecial(): dropped a datagram of 12 bytes"), 1);
  }
}

// A run of datagrams with the peer's id and the next sequence numbers, empty chunks with the
// right CRC, from another port of the peer's machine: the receiver's sequence must not run
// ahead (the peer's own datagrams would become late copies and the session die of silence),
// and the peer must not be moved to the forger's port.
TEST(NetHostForgery, ARunOfNextSequenceNumbersNeitherMovesNorStallsThePeer) {
  for (bool bToClient : {true, false}) {
    SCOPED_TRACE(bToClient ? "to the client" : "to the server");
    ForgedSession s;
    ASSERT_TRUE(s.joined());
    NetHost& victim = bToClient ? static_cast<NetHost&>(*s.client) : *s.h.server;
    Node* peer = bToClient ? s.atClient() : s.atServer();
    const NetAddress real = peer->address;
    const NetAddress forger = NetAddress::of(real.getIPv4(), real.getPort() + 1000);
    for (uint32_t i = 1; i <= 200; ++i) s.forge(victim, emptyChunkFrom(peer->UID, peer->sequenceIn + i, peer->sequenceOut), forger);
    // Longer than the five seconds after which a silent peer is dropped.
    for (int i = 0; i < 140; ++i) s.h.step();
    ASSERT_TRUE(s.joined());
    EXPECT_TRUE(peer->address.sameIPv4AndPort(real));
    EXPECT_TRUE(s.carries("after the run"));
    EXPECT_EQ(s.h.engine.countInLog("acknowledges unsent data"), 0);
    EXPECT_GT(s.h.engine.countInLog("is not sealed with the peer's key"), 0);
    EXPECT_EQ(victim.droppedDatagrams(), 200u);
  }
}

// A peer that really moves to another port (a router gave it a new one) is followed, since its
// datagrams still prove they are its own.
TEST(NetHostForgery, APeerThatChangesItsPortIsFollowed) {
  ForgedSession s;
  ASSERT_TRUE(s.joined());
  const NetAddress before = s.client->connection->address;
  std::unique_ptr<NetConnection> old(s.client->connection);
  s.client->attachConnection(new NetConnection(*s.h.engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
  old.reset();  // what the server sends to the old port from here on is lost
  ASSERT_FALSE(s.client->connection->address.sameIPv4AndPort(before));
  EXPECT_TRUE(s.carries("moved"));
  EXPECT_TRUE(s.atServer()->address.sameIPv4AndPort(s.client->connection->address));
  EXPECT_TRUE(s.joined());
}

// A CONNECT whose source address is someone else's (the victim of a reflection, or a player
// who never asked) makes no node and draws no more bytes to that address than it held; so a
// stranger cannot take the free places either.
TEST(NetHostForgery, AConnectFromAForgedSourceNeverJoins) {
  Harness h;
  h.server->maxConnections = 2;
  // A real client's CONNECT, as it went onto the link.
  RecordingHost* model = h.addHost(false, "Pilot");
  model->sendConnect(h.server->connection->address);
  const Bytes connect(h.engine.network->getEmulatedQueue().back().data.begin(),
                      h.engine.network->getEmulatedQueue().back().data.end());
  h.hosts.pop_back();
  h.server->service();  // the model's own CONNECT is answered to a port nobody reads
  std::vector<NetAddress> victims;
  for (int i = 0; i < 10; ++i) victims.push_back(NetAddress::of(NetAddress::LOCALHOST, 5000 + i));
  victims.push_back(NetAddress::of(0x0A000002, 4000));
  for (const NetAddress& v : victims)
    h.engine.network->queueEmulated(static_cast<uint32_t>(connect.size()), v, h.server->connection->address,
                                    reinterpret_cast<const uint8_t*>(connect.data()));
  h.server->service();
  EXPECT_TRUE(h.server->nodes.empty());
  for (const NetAddress& v : victims) {
    size_t toVictim = 0;
    for (const EmulatedPacket& e : h.engine.network->getEmulatedQueue())
      if (e.destination.sameIPv4AndPort(v)) toVictim += e.data.size();
    EXPECT_LE(toVictim, connect.size()) << v.toString();
  }
  // The places are still free for players who answer where they are.
  RecordingHost* first = h.addClient("First");
  RecordingHost* second = h.addClient("Second");
  h.steps(4);
  EXPECT_EQ(first->nodes.size(), 1u);
  EXPECT_EQ(second->nodes.size(), 1u);
  EXPECT_TRUE(second->failures.empty());
  EXPECT_EQ(h.server->nodes.size(), 2u);
}

// What a CONNECT announces is checked exactly: the identification is the product code itself,
// and the version a finite number in range, with the texts the player is shown.
TEST(NetHostForgery, TheIdentificationAndVersionAreCheckedExactly) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* ident;
    double version;
    const char* failure;  // null: joins
  } cases[] = {
      {"BVM", 4.05, nullptr},
      {"BVM", 4.03, nullptr},
      {"xxBVMxx", 4.05, "Incompatible game."},
      {"BVM ", 4.05, "Incompatible game."},
      {"bvm", 4.05, "Incompatible game."},
      {"", 4.05, "Incompatible game."},
      {"BVM", nan, "Incompatible game."},
      {"BVM", inf, "Incompatible game."},
      {"BVM", -4.05, "Incompatible game."},
      {"BVM", 1e30, "Incompatible game."},
      {"XYZ 4.05", 4.05, "Incompatible game."},
      {"BVM", 4.02, "You need at least version 4.03 of the game (you have 4.02)."},
      // The float nearest 4.029 plus the allowance stays below 4.03.
      {"BVM", 4.029, "You need at least version 4.03 of the game (you have 4.03)."},
      {"BVM", 0.001, "You need at least version 4.03 of the game (you have 0.00)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " " + std::to_string(c.version));
    Harness h;
    RecordingHost* client = h.addHost(false, "Pilot", c.version);
    client->identification = c.ident;
    client->sendConnect(h.server->connection->address);
    h.steps(4);
    if (c.failure) {
      EXPECT_TRUE(h.server->nodes.empty());
      EXPECT_TRUE(client->nodes.empty());
      EXPECT_EQ(client->failures, std::vector<std::string>{c.failure});
    } else {
      EXPECT_EQ(h.server->nodes.size(), 1u);
      EXPECT_EQ(client->nodes.size(), 1u);
      EXPECT_TRUE(client->failures.empty());
    }
  }
}
