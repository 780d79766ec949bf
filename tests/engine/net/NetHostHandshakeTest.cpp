// Connecting, accepting, refusing and leaving, through the harness on the emulated link.
#include <gtest/gtest.h>

#include <cstring>

#include "NetHarness.h"
#include "engine/core/TextUtils.h"
#include "text/Language.h"

using nettest::Harness;
using nettest::RecordingHost;

namespace {

// A special datagram as bytes, written with the packet class like a peer would.
std::string special(uint32_t code, const std::function<void(Packet&)>& body) {
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = NetHost::SPECIAL_MARKER;
  p.doRaw(marker);
  p.doRaw(code);
  if (body) body(p);
  return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
}

}  // namespace

TEST(NetHostHandshake, ClientConnectsAndMessagesFlowBothWays) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  ASSERT_EQ(h.server->nodes.size(), 1u);
  ASSERT_EQ(client->nodes.size(), 1u);
  EXPECT_EQ(h.server->connects, std::vector<std::string>{"Pilot"});
  EXPECT_EQ(client->connects, std::vector<std::string>{"ServerPlayer"});
  EXPECT_EQ(client->nodes.front()->UID, h.server->hostUID);
  EXPECT_EQ(client->hostUID, h.server->nodes.front()->UID);
  auto hello = nettest::messageOf("hello");
  h.server->sendToAll(hello.get());
  auto up = nettest::messageOf(std::string(1500, 'u'));
  client->sendToAll(up.get());
  h.steps(2);
  EXPECT_NE(std::find(client->messages.begin(), client->messages.end(), "hello"), client->messages.end());
  EXPECT_NE(std::find(h.server->messages.begin(), h.server->messages.end(), std::string(1500, 'u')),
            h.server->messages.end());
  std::string log = h.engine.log();
  EXPECT_NE(log.find("> S       NetHost::serviceInPacketSpecial |   New Connect attempt from 127.0.0.1:"), std::string::npos);
  EXPECT_NE(log.find("> S       NetHost::serviceInPacketSpecial |   Accepting connection..."), std::string::npos);
  EXPECT_NE(log.find(">      C  NetHost::serviceInPacketSpecial |   Connection acccepted by 127.0.0.1:1"), std::string::npos);
  EXPECT_NE(log.find("NetHost::NetHost(): Creating SERVER host..."), std::string::npos);
  EXPECT_NE(log.find("NetHost::NetHost(): Creating CLIENT host..."), std::string::npos);
}

TEST(NetHostHandshake, RepeatedConnectGetsTheSameAcceptAndAnotherPortGetsANode) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(1);  // the server's CHALLENGE has been answered
  client->sendConnect(h.server->connection->address);
  h.steps(1);
  EXPECT_EQ(h.server->nodes.size(), 1u);
  EXPECT_EQ(client->nodes.size(), 1u);
  EXPECT_EQ(client->connects.size(), 1u);  // the second ACCEPT changes nothing
  h.addClient("Pilot");
  h.steps(2);
  EXPECT_EQ(h.server->connects, (std::vector<std::string>{"Pilot", "Pilot-1"}));
}

TEST(NetHostHandshake, AClientWhoseAcceptWasLostConnectsWhenItAsksAgain) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.step(0.05, false);  // CONNECT, CHALLENGE and the CONNECT with the cookie
  h.server->service();
  while (Packet* lost = client->connection->receive()) (void)lost;  // the ACCEPT never arrives
  h.steps(1);
  ASSERT_EQ(h.server->nodes.size(), 1u);
  EXPECT_TRUE(client->nodes.empty());
  client->sendConnect(h.server->connection->address);
  h.steps(2);
  EXPECT_EQ(h.server->nodes.size(), 1u);
  ASSERT_EQ(client->nodes.size(), 1u);
  EXPECT_EQ(client->connects.size(), 1u);
}

TEST(NetHostHandshake, NamesAreMadeUnique) {
  Harness h;
  for (const char* name : {"", "", "Ace"}) h.addClient(name);
  h.steps(2);
  EXPECT_EQ(h.server->connects, (std::vector<std::string>{"Anonymous", "Anonymous-1", "Ace"}));
}

TEST(NetHostHandshake, FullServerRejects) {
  Harness h;
  h.server->maxConnections = 1;
  h.addClient("First");
  RecordingHost* second = h.addClient("Second");
  h.steps(2);
  EXPECT_EQ(h.server->nodes.size(), 1u);
  EXPECT_EQ(second->failures, std::vector<std::string>{"Server is full."});
  EXPECT_EQ(h.engine.countInLog("Sending FULL to"), 1);
}

TEST(NetHostHandshake, TextsComeFromTheTextSource) {
  Harness h;
  h.server->maxConnections = 0;
  h.server->textSource = [](int id) { return id == tid::ERRORSERVERISFULL ? std::string("Serveur plein.") : std::string(); };
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  EXPECT_EQ(client->failures, std::vector<std::string>{"Serveur plein."});
}

TEST(NetHostHandshake, ClientChecksTheServer) {
  struct Case {
    const char* ident;
    double version;
    const char* failure;  // on the client
    bool rejectSent;
  } cases[] = {
      {"BVM", 4.00, "Server must be at least version 4.03 of the game (it's 4.00).", false},
      {"Other", 4.05, nullptr, true},
  };
  for (const Case& c : cases) {
    Harness h;
    h.server->identification = c.ident;
    h.server->version = c.version;
    RecordingHost* client = h.addClient("Pilot");
    h.steps(3);
    EXPECT_TRUE(client->nodes.empty()) << c.ident;
    if (c.failure) EXPECT_EQ(client->failures, std::vector<std::string>{c.failure});
    else EXPECT_TRUE(client->failures.empty());
    EXPECT_EQ(h.server->failures.size(), c.rejectSent ? 1u : 0u) << c.ident;
  }
}

TEST(NetHostHandshake, AcceptAndRejectOnlyFromTheHostAsked) {
  Harness h;
  RecordingHost* impostor = h.addHost(true, "Impostor");
  impostor->hostUID = 0x55;
  RecordingHost* client = h.addHost(false, "Pilot");
  client->sendConnect(h.server->connection->address);
  // The impostor answers first, unasked.
  impostor->sendBytes(special(NetHost::ACCEPT, [](Packet& p) {
                        std::string ident = "BVM";
                        double v = 4.05;
                        uint32_t a = 1, b = 2;
                        uint8_t publicValue[NetHost::PUBLIC_VALUE_SIZE] = {9};
                        p.doUString(ident, -1);
                        p.doDoubleAsFloat(v);
                        p.doRaw(a);
                        p.doRaw(b);
                        p.doBytes(publicValue, NetHost::PUBLIC_VALUE_SIZE);
                      }),
                      client->connection->address);
  impostor->sendBytes(special(NetHost::REJECT, [](Packet& p) {
                        std::string text = "go away";
                        p.doUString(text, -1);
                      }),
                      client->connection->address);
  h.steps(2);
  ASSERT_EQ(client->nodes.size(), 1u);
  EXPECT_TRUE(client->nodes.front()->address.sameIPv4AndPort(h.server->connection->address));
  EXPECT_TRUE(client->failures.empty());
  EXPECT_EQ(h.engine.countInLog("ACCEPT from a host we did not ask"), 1);
  EXPECT_EQ(h.engine.countInLog("REJECT from a stranger"), 1);
}

// A search sent to the broadcast address reaches every host on the port searched: each
// challenges it, and the client answers the first with its cookie and joins it alone. Another
// host's CHALLENGE is the other host's answer (on the link of the test forged from its address,
// the same port at another address); the host that answered later never has its cookie back.
TEST(NetHostHandshake, BroadcastSearchJoinsTheFirstHostToAnswer) {
  for (bool bOtherFirst : {false, true}) {
    SCOPED_TRACE(bOtherFirst ? "the other host answers first" : "our server answers first");
    Harness h;
    RecordingHost* client = h.addHost(false, "Pilot");
    const int lanPort = h.server->connection->address.getPort();
    const NetAddress other = NetAddress::of(0x7F000002, lanPort);
    client->sendConnect(NetAddress::of(NetAddress::BROADCAST, lanPort));
    // The link has no broadcast: hand the search to the server as if it had reached it.
    const EmulatedPacket search = h.engine.network->getEmulatedQueue().back();
    h.server->sendBytes("", client->connection->address);  // noise first: too short, dropped
    h.engine.network->queueEmulated(static_cast<uint32_t>(search.data.size()), client->connection->address,
                                    h.server->connection->address, search.data.data());
    const std::string othersChallenge = special(NetHost::CHALLENGE, [&](Packet& p) {
      uint64_t nonce = client->connectNonce, cookie = 0x0C0C;
      p.doRaw(nonce);
      p.doRaw(cookie);
    });
    auto otherAnswers = [&] {
      h.engine.network->queueEmulated(static_cast<uint32_t>(othersChallenge.size()), other,
                                      client->connection->address,
                                      reinterpret_cast<const uint8_t*>(othersChallenge.data()));
    };
    if (bOtherFirst) otherAnswers();
    h.server->service();
    if (!bOtherFirst) otherAnswers();
    h.steps(3);
    size_t toOther = 0;
    for (const EmulatedPacket& e : h.engine.network->getEmulatedQueue()) toOther += e.destination.sameIPv4AndPort(other);
    if (bOtherFirst) {
      EXPECT_TRUE(client->challenger.sameIPv4AndPort(other));
      EXPECT_EQ(toOther, 1u) << "the CONNECT with the other's cookie";
      EXPECT_TRUE(client->nodes.empty());
      EXPECT_TRUE(h.server->nodes.empty()) << "the server never had its cookie back";
    } else {
      ASSERT_EQ(client->nodes.size(), 1u);
      EXPECT_TRUE(client->nodes.front()->address.sameIPv4AndPort(h.server->connection->address));
      EXPECT_EQ(h.server->nodes.size(), 1u);
      EXPECT_EQ(toOther, 0u) << "the other host never had its cookie back";
    }
  }
}

// Until a host has answered a search with its CHALLENGE, no refusal is a host's, and only a
// CHALLENGE from the port searched is one (at the address searched, unless that is a broadcast
// address); afterwards the host that answered is the one asked, as in a direct join. Each
// forgery, from a socket that sees the search, is dropped with a warning, and the search joins.
TEST(NetHostHandshake, ASearchTakesItsAnswerOnlyFromAHostItAsked) {
  const int elsewhere = 4000;
  const struct {
    const char* what;
    bool bBroadcast;       // the search goes to 255.255.255.255, else to the server's own address
    bool bAfterChallenge;  // forged once the server's CHALLENGE has been taken
    uint32_t code;
    uint32_t ipv4;
    bool bLanPort;  // from the port searched, else from another
    const char* warning;
  } cases[] = {
      {"a refusal from another port", true, false, NetHost::REJECT, NetAddress::LOCALHOST, false, "REJECT from a stranger"},
      {"a refusal from another host on the port", true, false, NetHost::REJECT, 0x7F000002, true, "REJECT from a stranger"},
      {"a refusal from another host, answered", true, true, NetHost::REJECT, 0x7F000002, true, "REJECT from a stranger"},
      {"a refusal to a direct search", false, false, NetHost::REJECT, 0x7F000002, true, "REJECT from a stranger"},
      {"a challenge from another port", true, false, NetHost::CHALLENGE, NetAddress::LOCALHOST, false,
       "CHALLENGE from a host we did not ask"},
      {"a challenge from another machine's other port", true, false, NetHost::CHALLENGE, 0x0A000002, false,
       "CHALLENGE from a host we did not ask"},
      {"a challenge from another host to a direct search", false, false, NetHost::CHALLENGE, 0x7F000002, true,
       "CHALLENGE from a host we did not ask"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    RecordingHost* client = h.addHost(false, "Pilot");
    const NetAddress server = h.server->connection->address;
    client->sendConnect(c.bBroadcast ? NetAddress::of(NetAddress::BROADCAST, server.getPort()) : server);
    const EmulatedPacket search = h.engine.network->getEmulatedQueue().back();
    const NetAddress forger = NetAddress::of(c.ipv4, c.bLanPort ? server.getPort() : elsewhere);
    const std::string forged = special(c.code, [&](Packet& p) {
      if (c.code == NetHost::REJECT) {
        std::string text = "go away";
        p.doUString(text, -1);
      } else {
        uint64_t nonce = client->connectNonce, cookie = 0x0BAD;
        p.doRaw(nonce);
        p.doRaw(cookie);
      }
    });
    auto forge = [&] {
      h.engine.network->queueEmulated(static_cast<uint32_t>(forged.size()), forger, client->connection->address,
                                      reinterpret_cast<const uint8_t*>(forged.data()));
      client->service();
    };
    if (!c.bAfterChallenge) forge();
    EXPECT_EQ(client->challengeCookie, 0u);
    if (c.bBroadcast)
      h.engine.network->queueEmulated(static_cast<uint32_t>(search.data.size()), client->connection->address, server,
                                      search.data.data());
    h.server->service();
    client->service();
    ASSERT_TRUE(client->challenger.sameIPv4AndPort(server));
    if (c.bAfterChallenge) forge();
    h.steps(3);
    EXPECT_TRUE(client->failures.empty());
    EXPECT_EQ(h.engine.countInLog(c.warning), 1);
    ASSERT_EQ(client->nodes.size(), 1u);
    EXPECT_TRUE(client->nodes.front()->address.sameIPv4AndPort(server));
    size_t toForger = 0;
    for (const EmulatedPacket& e : h.engine.network->getEmulatedQueue()) toForger += e.destination.sameIPv4AndPort(forger);
    EXPECT_EQ(toForger, 0u) << "nothing answers the forger";
  }
}

TEST(NetHostHandshake, DisconnectAndTimeOut) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  RecordingHost* quiet = h.addClient("Quiet");
  h.steps(2);
  ASSERT_EQ(h.server->nodes.size(), 2u);
  // Only the client and the server keep talking from now on.
  // Quiet's node dates from the accept; after more than 5 seconds without progress it goes.
  for (int i = 0; i < 99; ++i) {
    auto empty = nettest::messageOf("");
    h.server->sendToAll(empty.get());
    client->sendToAll(empty.get());
    h.server->service();
    client->service();
    h.engine.clock.advance(0.05);
  }
  EXPECT_TRUE(h.server->disconnects.empty());  // exactly 5.0 seconds is not yet too long
  h.engine.clock.advance(0.06);
  h.server->service();
  EXPECT_EQ(h.server->disconnects, std::vector<std::string>{"Quiet"});
  EXPECT_EQ(h.server->nodes.size(), 1u);
  (void)quiet;
  // A host going away tells its peers.
  h.hosts.erase(h.hosts.begin() + 1);
  h.server->service();
  EXPECT_TRUE(h.server->nodes.empty());
  EXPECT_EQ(h.engine.countInLog("SERVER: New DISCONNECT notify from 127.0.0.1:2"), 1);
}

// A DISCONNECT ends a connection only when it is sealed with the peer's key, wherever it
// comes from; the peer's id, even from the peer's own address, is no proof.
TEST(NetHostHandshake, ADisconnectMustBeSealedWithThePeersKey) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  ASSERT_EQ(h.server->nodes.size(), 1u);
  Node* node = h.server->nodes.front().get();
  const NetAddress exact = node->address;
  auto feed = [&](const std::string& bytes, const NetAddress& from) {
    Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(bytes.size()));
    std::string copy = bytes;
    p.doBytes(reinterpret_cast<uint8_t*>(copy.data()), static_cast<int32_t>(copy.size()));
    p.rewindToRead();
    p.address = from;
    h.server->serviceInPacket(&p);
  };
  uint32_t uid = node->UID;
  auto sealed = [&](bool bSeal) {
    return special(NetHost::DISCONNECT, [&](Packet& p) {
      p.doRaw(uid);
      if (bSeal) client->nodes.front()->sealKey.seal(p);
    });
  };
  feed(special(NetHost::DISCONNECT, nullptr), exact);  // only 8 bytes
  feed(sealed(false), NetAddress::of(0x0A000001, exact.getPort()));  // another IPv4 address
  feed(sealed(false), exact);
  EXPECT_EQ(h.server->nodes.size(), 1u);
  EXPECT_EQ(h.engine.countInLog("New DISCONNECT notify"), 3);
  EXPECT_EQ(h.engine.countInLog("a DISCONNECT names a peer but is not sealed with the peer's key"), 2);
  feed(sealed(true), NetAddress::of(NetAddress::LOCALHOST, exact.getPort() + 7));
  EXPECT_TRUE(h.server->nodes.empty()) << "the peer's key is the proof, from whatever port";
  // A bare marker is the master server's probe: ignored without a word.
  const uint32_t droppedBefore = h.server->droppedDatagrams();
  feed(std::string("\xFB\xFC\xFD\xFE", 4), exact);
  EXPECT_EQ(h.server->droppedDatagrams(), droppedBefore);
}

TEST(NetHostHandshake, PlaybackCountsAsOneConnection) {
  nettest::NetEngine engine;
  NetHost host(*engine.network, "BVM", "P", 4, false, 4.05);
  EXPECT_EQ(host.countConnections(), 1);
  EXPECT_EQ(stringFind("BVM", "The BVM game"), 4);
  EXPECT_EQ(stringFind(".tga", "shot.bmp"), -1);
}

TEST(NetHostHandshake, ResendOnlyAfterMoreThanAPing) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  Node* atServer = h.server->nodes.front().get();
  Node* atClient = client->nodes.front().get();
  atServer->ping = 0.5;
  auto m = nettest::messageOf("resend me");
  h.server->sendMessage(m.get(), atServer);
  uint32_t kept = atServer->sequenceOut;
  // The client asks for it at once, as if it had been lost.
  auto ask = [&]() {
    Packet out(Packet::FLAG_NETWORK, -1);
    uint32_t uid = client->hostUID;
    out.doRaw(uid);
    atClient->sequenceOut += 1;
    out.sequence = static_cast<int32_t>(atClient->sequenceOut);
    out.bMoreFragments = false;
    out.doHeader();
    uint32_t ack = 0;
    out.doUInt(ack);
    bool tag = false;
    out.doBool(tag);
    out.doUInt(kept);
    atClient->sealKey.seal(out);
    client->connection->sendRaw(&out, h.server->connection->address);
    h.server->service();
  };
  ask();
  EXPECT_EQ(h.server->connection->currentStatsBucket()->resendRequests, 1u);
  EXPECT_EQ(h.server->connection->currentStatsBucket()->resends, 0u);
  h.engine.clock.advance(0.56);
  ask();
  EXPECT_EQ(h.server->connection->currentStatsBucket()->resends, 1u);
}

TEST(NetHostHandshake, CorruptChunkIsDroppedWithItsWarning) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  Node* atServer = h.server->nodes.front().get();
  uint32_t next = atServer->sequenceIn + 1;
  Packet out(Packet::FLAG_NETWORK, -1);
  uint32_t uid = client->hostUID, ack = 0, length = 2, wrongCrc = 12345;
  out.doRaw(uid);
  out.sequence = static_cast<int32_t>(next);
  out.doHeader();
  out.doUInt(ack);
  bool tag = true;
  out.doBool(tag);
  out.doUInt(length);
  out.doRaw(wrongCrc);
  uint8_t body[2] = {'h', 'i'};
  out.doBytes(body, 2);
  client->nodes.front()->sealKey.seal(out);
  client->connection->sendRaw(&out, h.server->connection->address);
  h.server->service();
  EXPECT_EQ(atServer->sequenceIn, next - 1);
  EXPECT_EQ(h.engine.countInLog(formatString("WARNING: NetHost::serviceInPacketNormal(): received corrupt packet contents "
                                             "(from=%s, sequence=%u)",
                                             client->connection->address.toString().c_str(), next)),
            1);
  // The client's own datagram of that sequence is still welcome.
  h.steps(1);
  EXPECT_GE(atServer->sequenceIn, next);
}

TEST(NetHostHandshake, RefusalsSpeakTheCurrentLanguage) {
  Harness h;
  Language language;
  language.setCurrentLanguage(1);
  h.engine.engine->pLanguage = &language;
  h.server->maxConnections = 0;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  h.engine.engine->pLanguage = nullptr;
  EXPECT_EQ(client->failures, std::vector<std::string>{language.getText(tid::ERRORSERVERISFULL)});
  EXPECT_NE(client->failures.front(), "Server is full.");
}

TEST(NetHostHandshake, PeersCannotMakeUsHoldUnboundedMemory) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(2);
  Node* atServer = h.server->nodes.front().get();
  // A chunk longer than any writer makes is refused before it is kept.
  Packet out(Packet::FLAG_NETWORK, -1);
  uint32_t uid = client->hostUID, ack = 0, length = NetHost::CHUNK_SIZE + 1, crc = 0;
  out.doRaw(uid);
  out.sequence = static_cast<int32_t>(atServer->sequenceIn + 2);  // ahead of a gap: it would wait
  out.doHeader();
  out.doUInt(ack);
  bool tag = true;
  out.doBool(tag);
  out.doUInt(length);
  out.doRaw(crc);
  std::vector<uint8_t> body(length, 0);
  out.doBytes(body.data(), static_cast<int32_t>(length));
  client->nodes.front()->sealKey.seal(out);
  client->connection->sendRaw(&out, h.server->connection->address);
  h.server->service();
  EXPECT_TRUE(atServer->inQarrived.empty());
  EXPECT_EQ(h.engine.countInLog("chunk too long or past the end"), 1);
  // A peer that keeps talking but never acknowledges is cut off once too much is kept for it.
  auto m = nettest::messageOf("x");
  for (size_t i = 0; i <= Node::MAX_UNACKED; ++i) h.server->sendMessage(m.get(), atServer);
  h.server->service();
  EXPECT_TRUE(h.server->nodes.empty());
  EXPECT_EQ(h.engine.countInLog("acknowledges nothing of"), 1);
}

TEST(NetHostHandshake, LateDatagramIsDroppedBeforeItsAck) {
  Harness h;
  RecordingHost* client = h.addClient("Pilot");
  h.steps(4);
  Node* atServer = h.server->nodes.front().get();
  ASSERT_GT(atServer->sequenceIn, 1u);
  uint32_t ackBefore = atServer->ackIn;
  Packet out(Packet::FLAG_NETWORK, -1);
  uint32_t uid = client->hostUID, ack = atServer->sequenceOut;
  ASSERT_LT(ackBefore, ack);  // the ack below would change something if it were read
  out.doRaw(uid);
  out.sequence = 1;  // long since accepted
  out.doHeader();
  out.doUInt(ack);
  client->nodes.front()->sealKey.seal(out);
  client->connection->sendRaw(&out, h.server->connection->address);
  h.server->service();
  EXPECT_EQ(atServer->ackIn, ackBefore);
}
