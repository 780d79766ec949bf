// The handshake's key exchange on real UDP sockets over loopback. A client joins its server
// through a relay that keeps a copy of every datagram, as a watcher on the path (a hub, a
// shared wireless network, a router) sees them. An observer with those copies, and a stranger
// with none who knows what any player is told (the peers' ids and addresses), make every key
// they can and seal a DISCONNECT with the peer's id from a socket of their own: each is
// dropped and the player stays. The same DISCONNECT sealed with the connection's real key does
// end it, so the forgeries fail for want of the key alone.
#include <gtest/gtest.h>
#include <nettle/curve25519.h>
#include <nettle/hmac.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LossyRelay.h"
#include "NetHarness.h"
#include "engine/net/HandshakeKey.h"

using nettest::Harness;
using nettest::LossyRelay;
using nettest::RecordingHost;

namespace {

// What a watcher reads out of a handshake: everything that travelled in clear.
struct Seen {
  bool bConnect = false, bAccept = false;
  SessionKey::Handshake handshake;
  uint32_t serverUID = 0, clientUID = 0;
};

std::unique_ptr<Packet> readable(const std::vector<uint8_t>& bytes) {
  auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, -1);
  std::vector<uint8_t> copy = bytes;
  if (!copy.empty()) p->doBytes(copy.data(), static_cast<int32_t>(copy.size()));
  p->rewindToRead();
  return p;
}

// The client's CONNECT that echoes a cookie and the server's ACCEPT, read as a peer reads them.
Seen readHandshake(const std::vector<LossyRelay::Crossing>& crossed) {
  Seen seen;
  for (const LossyRelay::Crossing& c : crossed) {
    auto p = readable(c.bytes);
    uint32_t marker = 0, code = 0;
    p->doRaw(marker);
    p->doRaw(code);
    if (marker != NetHost::SPECIAL_MARKER) continue;
    std::string ident, name;
    double version = 0;
    p->doUString(ident, NetHost::IDENTIFICATION_LIMIT);
    p->doDoubleAsFloat(version);
    if (c.bToServer && code == NetHost::CONNECT) {
      SessionKey::Handshake h;
      p->doUString(name, NetHost::PLAYER_NAME_LIMIT);
      p->doRaw(h.clientNonce);
      p->doRaw(h.cookie);
      p->doBytes(h.clientPublic, NetHost::PUBLIC_VALUE_SIZE);
      if (!p->ok() || h.cookie == 0) continue;
      std::memcpy(seen.handshake.clientPublic, h.clientPublic, sizeof h.clientPublic);
      seen.handshake.clientNonce = h.clientNonce;
      seen.handshake.cookie = h.cookie;
      seen.bConnect = true;
    } else if (!c.bToServer && code == NetHost::ACCEPT) {
      p->doRaw(seen.serverUID);
      p->doRaw(seen.clientUID);
      p->doBytes(seen.handshake.serverPublic, NetHost::PUBLIC_VALUE_SIZE);
      seen.bAccept = p->ok();
    }
  }
  return seen;
}

// Every key a watcher can make for one direction: HMAC-SHA256 keyed with the nonce and cookie
// of the direction's name (the keys of the handshake without a key exchange), and this build's
// derivation with every secret it can form from what travelled: none, either public value, and
// either one multiplied by the other.
std::vector<std::pair<std::string, SessionKey>> keysFrom(const Seen& seen, bool bToServer) {
  std::vector<std::pair<std::string, SessionKey>> keys;
  const char* direction = bToServer ? "BVM client to server" : "BVM server to client";
  const SessionKey::Handshake& h = seen.handshake;
  uint8_t material[16], digest[SHA256_DIGEST_SIZE];
  for (int i = 0; i < 8; ++i) material[i] = static_cast<uint8_t>(h.clientNonce >> (8 * i));
  for (int i = 0; i < 8; ++i) material[8 + i] = static_cast<uint8_t>(h.cookie >> (8 * i));
  hmac_sha256_ctx c;
  hmac_sha256_set_key(&c, sizeof material, material);
  hmac_sha256_update(&c, std::strlen(direction), reinterpret_cast<const uint8_t*>(direction));
  hmac_sha256_digest(&c, sizeof digest, digest);
  keys.emplace_back("the nonce and the cookie", SessionKey());
  keys.back().second.set(digest);

  uint8_t secrets[5][SessionKey::SIZE] = {};
  std::memcpy(secrets[1], h.clientPublic, SessionKey::SIZE);
  std::memcpy(secrets[2], h.serverPublic, SessionKey::SIZE);
  curve25519_mul(secrets[3], h.clientPublic, h.serverPublic);
  curve25519_mul(secrets[4], h.serverPublic, h.clientPublic);
  const char* names[] = {"no secret", "the client's value", "the server's value", "client's times server's",
                         "server's times client's"};
  for (int i = 0; i < 5; ++i) {
    SessionKey up, down;
    SessionKey::derive(secrets[i], h, &up, &down);
    keys.emplace_back(names[i], bToServer ? up : down);
  }
  return keys;
}

std::string bytesOf(const Packet& p) { return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size())); }

void openSpecial(Packet& p, uint32_t code) {
  uint32_t marker = NetHost::SPECIAL_MARKER;
  p.doRaw(marker);
  p.doRaw(code);
}

std::string disconnectSealed(uint32_t uid, const SessionKey& key) {
  Packet p(Packet::FLAG_NETWORK, -1);
  openSpecial(p, NetHost::DISCONNECT);
  p.doRaw(uid);
  key.seal(p);
  return bytesOf(p);
}

// A CONNECT with a cookie of the writer's choosing and a public value of its own.
std::string connectEchoing(uint64_t nonce, uint64_t cookie) {
  Packet p(Packet::FLAG_NETWORK, -1);
  openSpecial(p, NetHost::CONNECT);
  std::string ident = "BVM", name = "Stranger";
  double version = 4.05;
  const HandshakeKey key;
  uint8_t publicValue[HandshakeKey::SIZE];
  std::memcpy(publicValue, key.publicValue(), sizeof publicValue);
  p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doUString(name, NetHost::PLAYER_NAME_LIMIT);
  p.doRaw(nonce);
  p.doRaw(cookie);
  p.doBytes(publicValue, HandshakeKey::SIZE);
  return bytesOf(p);
}

// An ACCEPT as the server would write it, sealed with a key of the writer's making.
std::string acceptSealed(uint32_t serverUID, uint32_t clientUID, const SessionKey& key) {
  Packet p(Packet::FLAG_NETWORK, -1);
  openSpecial(p, NetHost::ACCEPT);
  std::string ident = "BVM";
  double version = 4.05;
  uint8_t publicValue[HandshakeKey::SIZE] = {9};
  p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doRaw(serverUID);
  p.doRaw(clientUID);
  p.doBytes(publicValue, HandshakeKey::SIZE);
  key.seal(p);
  return bytesOf(p);
}

// A server and a client joined through a relay on the path.
class WatchedSession {
 public:
  WatchedSession() : h(false), relay(*h.engine.network, LinkConditions{}, 7) {
    relay.bRecord = true;
    relay.setServer(h.server->connection->address);
    client = h.addHost(false, "Pilot");
    client->sendConnect(relay.addressForClient());
    for (int i = 0; i < 40 && !joined(); ++i) round();
    // Some play: the watcher sees the session's datagrams too.
    for (int i = 0; i < 10; ++i) round();
  }
  bool joined() const { return h.server->nodes.size() == 1 && client->nodes.size() == 1; }
  void round() {
    h.settle();
    relay.pump();
    h.step();
    relay.pump();
  }
  // Sends from the forger's own socket, which never answers, then lets both ends read it.
  void forge(const std::string& bytes, bool bToServer) {
    Packet p(Packet::FLAG_NETWORK, -1);
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    p.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
    forger.sendRaw(&p, bToServer ? h.server->connection->address : client->connection->address);
    for (int i = 0; i < 3; ++i) round();
  }
  // The peer's id in the DISCONNECT: the client's to the server, the server's to the client.
  uint32_t peerID(bool bToServer) const { return bToServer ? client->hostUID : h.server->hostUID; }
  const SessionKey& realKey(bool bToServer) const {
    return bToServer ? client->nodes.front()->sealKey : h.server->nodes.front()->sealKey;
  }

  Harness h;
  LossyRelay relay;
  NetConnection forger{*h.engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)};
  RecordingHost* client = nullptr;
};

// Tries every key against each side; then the real key from the same socket ends the session.
void sealWithEveryKey(WatchedSession& s, const Seen& seen) {
  for (bool bToServer : {true, false}) {
    SCOPED_TRACE(bToServer ? "to the server, with the client's id" : "to the client, with the server's id");
    NetHost& victim = bToServer ? static_cast<NetHost&>(*s.h.server) : *s.client;
    const uint32_t before = victim.droppedDatagrams();
    const auto keys = keysFrom(seen, bToServer);
    for (const auto& [what, key] : keys) {
      s.forge(disconnectSealed(s.peerID(bToServer), key), bToServer);
      ASSERT_TRUE(s.joined()) << what;
    }
    EXPECT_TRUE(s.h.server->disconnects.empty());
    EXPECT_TRUE(s.client->disconnects.empty());
    EXPECT_EQ(victim.droppedDatagrams() - before, keys.size()) << "each dropped as no peer's";
    EXPECT_GT(s.h.engine.countInLog("a DISCONNECT names a peer but is not sealed with the peer's key"), 0);
  }
  s.forge(disconnectSealed(s.peerID(true), s.realKey(true)), true);
  EXPECT_TRUE(s.h.server->nodes.empty()) << "the real key would have ended it";
}

}  // namespace

TEST(NetHostKeyExchange, AnObserverOfEveryDatagramSealsNothing) {
  WatchedSession s;
  ASSERT_TRUE(s.joined());
  ASSERT_GT(s.relay.crossed.size(), 20u);
  const Seen seen = readHandshake(s.relay.crossed);
  ASSERT_TRUE(seen.bConnect && seen.bAccept) << "the watcher saw the whole handshake";
  EXPECT_EQ(seen.clientUID, s.client->hostUID);
  EXPECT_EQ(seen.serverUID, s.h.server->hostUID);
  sealWithEveryKey(s, seen);
}

// A stranger who sees no datagram knows the ids and addresses only: it joins nobody with a
// cookie it made up, nor is its ACCEPT the client's server, and no key it can make seals.
TEST(NetHostKeyExchange, AStrangerWhoSeesNothingNeitherJoinsNorSeals) {
  WatchedSession s;
  ASSERT_TRUE(s.joined());
  Seen known;
  known.clientUID = s.client->hostUID;
  known.serverUID = s.h.server->hostUID;
  for (uint64_t cookie : {uint64_t(1), uint64_t(0x5678), ~uint64_t(0)}) s.forge(connectEchoing(0x1234, cookie), true);
  EXPECT_EQ(s.h.server->nodes.size(), 1u) << "no node for a cookie the server never made";
  for (const auto& [what, key] : keysFrom(known, false)) {
    s.forge(acceptSealed(known.serverUID, known.clientUID, key), false);
    EXPECT_TRUE(s.client->nodes.front()->address.sameIPv4AndPort(s.relay.addressForClient())) << what;
  }
  EXPECT_EQ(s.client->connects.size(), 1u);
  sealWithEveryKey(s, known);
}

// A public value of small order agrees on the all-zero secret with every key, which a watcher
// could then use as well as either end. The client takes no ACCEPT that brings one, even sealed
// with the keys that secret makes, from its server's address; the server makes no node for a
// CONNECT that brings one, even with its cookie echoed. The real handshake then goes through.
TEST(NetHostKeyExchange, APublicValueOfSmallOrderAgreesOnNothing) {
  for (uint8_t low : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(low));
    Harness h;
    RecordingHost* client = h.addClient("Pilot");
    const NetAddress server = h.server->connection->address;
    h.server->service();  // its CHALLENGE
    client->service();    // taken: the CONNECT with the cookie goes out
    ASSERT_NE(client->challengeCookie, 0u);
    SessionKey::Handshake seen;
    seen.clientNonce = client->connectNonce;
    seen.cookie = client->challengeCookie;
    std::memcpy(seen.clientPublic, client->connectKey->publicValue(), HandshakeKey::SIZE);
    seen.serverPublic[0] = low;
    const uint8_t zero[SessionKey::SIZE] = {};
    SessionKey up, down;
    SessionKey::derive(zero, seen, &up, &down);
    Packet accept(Packet::FLAG_NETWORK, -1);
    openSpecial(accept, NetHost::ACCEPT);
    std::string ident = "BVM";
    double version = 4.05;
    uint32_t serverUID = 0x55, clientUID = 0x66;
    accept.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
    accept.doDoubleAsFloat(version);
    accept.doRaw(serverUID);
    accept.doRaw(clientUID);
    accept.doBytes(seen.serverPublic, HandshakeKey::SIZE);
    down.seal(accept);
    h.engine.network->queueEmulated(static_cast<uint32_t>(accept.size()), server, client->connection->address,
                                    accept.data());
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    EXPECT_EQ(h.engine.countInLog("an ACCEPT whose public value agrees on no secret"), 1);

    NetConnection forger(*h.engine.network, NetAddress::of(NetAddress::LOCALHOST, 0));
    auto connectWith = [&](uint64_t cookie) {
      Packet p(Packet::FLAG_NETWORK, -1);
      openSpecial(p, NetHost::CONNECT);
      std::string name = "Small";
      uint64_t nonce = 0x77;
      uint8_t publicValue[HandshakeKey::SIZE] = {low};
      p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
      p.doDoubleAsFloat(version);
      p.doUString(name, NetHost::PLAYER_NAME_LIMIT);
      p.doRaw(nonce);
      p.doRaw(cookie);
      p.doBytes(publicValue, HandshakeKey::SIZE);
      forger.sendRaw(&p, server);
      h.server->service();
    };
    connectWith(0);
    Packet* challenge = forger.receive();
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(challenge->size(), NetHost::CHALLENGE_SIZE);
    uint64_t cookie = 0;
    std::memcpy(&cookie, challenge->data() + 16, sizeof cookie);
    connectWith(cookie);
    EXPECT_EQ(h.engine.countInLog("a CONNECT whose public value agrees on no secret"), 1);
    EXPECT_EQ(h.server->nodes.size(), 1u) << "the client's node, made meanwhile; none for the small value";
    EXPECT_EQ(h.server->findNodeByAddress(forger.address), nullptr);

    h.steps(3);
    ASSERT_EQ(client->nodes.size(), 1u);
    EXPECT_TRUE(client->nodes.front()->address.sameIPv4AndPort(server));
  }
}
