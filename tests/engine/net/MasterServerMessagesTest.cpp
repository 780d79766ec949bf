// The datagrams between the session manager and the master server, byte for byte, and the
// refusal of replies that do not decode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/net/MasterServerMessages.h"
#include "engine/net/Packet.h"

namespace {

std::vector<uint8_t> bytesOf(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }

std::vector<uint8_t> heartbeatBytes(const masterserver::Heartbeat& h) {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeHeartbeat(p, h);
  return bytesOf(p);
}

// A readable packet holding the bytes.
std::unique_ptr<Packet> readable(const std::vector<uint8_t>& bytes) {
  auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, -1);
  std::vector<uint8_t> copy = bytes;
  p->doBytes(copy.data(), int32_t(copy.size()));
  p->rewindToRead();
  return p;
}

masterserver::Heartbeat plain() {
  masterserver::Heartbeat h;
  h.sessionID = 0x11223344;
  h.heartbeatValue = 2;
  h.maxPlayers = 4;
  return h;
}

}  // namespace

// Every flag false, language 0, empty texts and small numbers: 34 bytes, each where it belongs,
// the master server's cookie last.
TEST(MasterServerMessages, SmallestHeartbeatIsThirtyFourBytesInFieldOrder) {
  masterserver::Heartbeat h = plain();
  h.version = 4.05f;
  h.cookie = 0x8877665544332211;
  const std::vector<uint8_t> b = heartbeatBytes(h);
  ASSERT_EQ(b.size(), 34u);
  const std::vector<uint8_t> head = {0xFB, 0xFC, 0xFD, 0xFE, 1, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 12), head) << "marker, code, session, flags, language, empty text";
  float version = 0;
  std::memcpy(&version, &b[12], 4);
  EXPECT_EQ(version, 4.05f);
  EXPECT_EQ(b[22], 2) << "heartbeat value";
  EXPECT_EQ(b[23], 0) << "players";
  EXPECT_EQ(b[24], 4) << "maximum";
  EXPECT_EQ(b[25], 0) << "empty heartbeat text";
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 26, b.end()),
            (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}))
      << "the cookie, lowest byte first";
}

// Each flag lands in its bit of the one flag byte before the language, the friends bit too,
// and a negative language index goes as 0.
TEST(MasterServerMessages, FlagsShareTheByteBeforeTheLanguage) {
  struct Case {
    bool bHosting, bReply, bNoMatch, bFriends;
    int language;
    uint8_t flags, languageByte;
  } cases[] = {{true, false, false, false, 3, 0x01, 3},
               {false, true, false, false, 0, 0x02, 0},
               {false, false, true, false, 6, 0x04, 6},
               {false, false, false, true, -1, 0x08, 0},
               {true, false, true, true, -5, 0x0D, 0}};
  for (const Case& c : cases) {
    masterserver::Heartbeat h = plain();
    h.bHosting = c.bHosting;
    h.bReplyRequested = c.bReply;
    h.bDoNotMatch = c.bNoMatch;
    h.bFriendsGame = c.bFriends;
    h.language = c.language;
    const std::vector<uint8_t> b = heartbeatBytes(h);
    ASSERT_EQ(b.size(), 34u) << "the friends bit takes no byte of its own";
    EXPECT_EQ(b[9], c.flags) << int(c.flags);
    EXPECT_EQ(b[10], c.languageByte) << c.language;
  }
}

// What the game writes the master server reads back, texts cut to their limits.
TEST(MasterServerMessages, HeartbeatRoundTripsThroughTheToolsReader) {
  masterserver::Heartbeat h = plain();
  h.bHosting = true;
  h.bFriendsGame = true;
  h.productCode = "BVM";
  h.version = 4.05f;
  h.location = Vector3(0.5f, -0.25f, 0.75f);
  h.playersConnected = 3;
  h.text = std::string(40, 'x');
  h.cookie = 0xFEDCBA9876543210;
  auto p = readable(heartbeatBytes(h));
  int32_t code = -1;
  masterserver::Heartbeat r;
  std::string why;
  ASSERT_TRUE(masterserver::readRequest(*p, &code, &r, &why)) << why;
  EXPECT_EQ(code, masterserver::MASTER_HEARTBEAT);
  EXPECT_EQ(r.sessionID, h.sessionID);
  EXPECT_TRUE(r.bHosting && r.bFriendsGame && !r.bReplyRequested && !r.bDoNotMatch);
  EXPECT_EQ(r.productCode, "BVM");
  EXPECT_EQ(r.version, 4.05f);
  EXPECT_FLOAT_EQ(r.location.y, -0.25f);
  EXPECT_EQ(r.playersConnected, 3);
  EXPECT_EQ(r.text, std::string(16, 'x'));
  EXPECT_EQ(r.cookie, h.cookie);
  EXPECT_EQ(p->remaining(), 0);
  // A heartbeat without its cookie is no heartbeat of this build.
  std::vector<uint8_t> cut = heartbeatBytes(h);
  cut.resize(cut.size() - 1);
  auto shorter = readable(cut);
  EXPECT_FALSE(masterserver::readRequest(*shorter, &code, &r, &why));
}

// The unregistration is the marker, code 4, the session and the cookie; the probe the bare
// marker. An unregistration cut short is refused.
TEST(MasterServerMessages, UnregisterAndProbeBytes) {
  Packet u(Packet::FLAG_NETWORK, -1), probe(Packet::FLAG_NETWORK, -1);
  masterserver::writeUnregister(u, 0x11223344, 0x0807060504030201);
  masterserver::writeProbe(probe);
  const std::vector<uint8_t> unregister = {0xFB, 0xFC, 0xFD, 0xFE, 4, 0x44, 0x33, 0x22, 0x11, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(bytesOf(u), unregister);
  EXPECT_EQ(bytesOf(probe), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
  auto whole = readable(unregister);
  int32_t code = -1;
  masterserver::Heartbeat h;
  std::string why;
  ASSERT_TRUE(masterserver::readRequest(*whole, &code, &h, &why)) << why;
  EXPECT_EQ(code, masterserver::MASTER_UNREGISTER);
  EXPECT_EQ(h.sessionID, 0x11223344u);
  EXPECT_EQ(h.cookie, 0x0807060504030201u);
  auto cut = readable(std::vector<uint8_t>(unregister.begin(), unregister.end() - 1));
  EXPECT_FALSE(masterserver::readRequest(*cut, &code, &h, &why));
  EXPECT_FALSE(why.empty());
}

// Replies read back as written; the interval is exactly the float that travelled.
TEST(MasterServerMessages, RepliesRoundTrip) {
  masterserver::Reply sent[4];
  sent[0].code = masterserver::MASTER_ERROR;
  sent[0].error = "Wrong version";
  sent[1].code = masterserver::MASTER_REGISTERED;
  sent[1].interval = 0.1;
  sent[2].code = masterserver::MASTER_MATCH;
  sent[2].bHost = true;
  sent[2].address = NetAddress::of(0x7F000002, 40001);
  sent[2].location = Vector3(0.0f, 1.0f, 0.0f);
  sent[3].code = masterserver::MASTER_CHALLENGE;
  sent[3].cookie = 0x0102030405060708;
  for (const masterserver::Reply& s : sent) {
    Packet w(Packet::FLAG_NETWORK, -1);
    masterserver::writeReply(w, s);
    auto p = readable(bytesOf(w));
    masterserver::Reply r;
    std::string why;
    ASSERT_TRUE(masterserver::readReply(*p, &r, &why)) << why;
    EXPECT_EQ(r.code, s.code);
    EXPECT_EQ(r.error, s.error);
    EXPECT_EQ(r.interval, double(float(s.interval)));
    EXPECT_EQ(r.bHost, s.bHost);
    EXPECT_TRUE(r.address.sameIPv4AndPort(s.address));
    EXPECT_EQ(r.cookie, s.cookie);
    EXPECT_EQ(p->remaining(), 0);
  }
}

// The challenge is the code and the cookie, 9 bytes, well below the smallest heartbeat it
// answers; one cut short or without a cookie is refused.
TEST(MasterServerMessages, ChallengeBytesAndItsRefusals) {
  masterserver::Reply challenge;
  challenge.code = masterserver::MASTER_CHALLENGE;
  challenge.cookie = 0x8877665544332211;
  Packet w(Packet::FLAG_NETWORK, -1);
  masterserver::writeReply(w, challenge);
  const std::vector<uint8_t> bytes = bytesOf(w);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
  EXPECT_LT(bytes.size(), heartbeatBytes(plain()).size());
  for (const std::vector<uint8_t>& refused :
       {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), std::vector<uint8_t>{5, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    auto p = readable(refused);
    masterserver::Reply r;
    std::string why;
    EXPECT_FALSE(masterserver::readReply(*p, &r, &why)) << refused.size() << " bytes";
    EXPECT_FALSE(why.empty());
  }
}

// A reply cut short anywhere is refused with a reason, never read past its end.
TEST(MasterServerMessages, TruncatedRepliesAreRefused) {
  masterserver::Reply match;
  match.code = masterserver::MASTER_MATCH;
  match.bHost = false;
  match.address = NetAddress::of(0x7F000001, 23016);
  Packet w(Packet::FLAG_NETWORK, -1);
  masterserver::writeReply(w, match);
  const std::vector<uint8_t> full = bytesOf(w);
  for (size_t n = 0; n < full.size(); ++n) {
    auto p = readable(std::vector<uint8_t>(full.begin(), full.begin() + n));
    masterserver::Reply r;
    std::string why;
    EXPECT_FALSE(masterserver::readReply(*p, &r, &why)) << n << " bytes";
    EXPECT_FALSE(why.empty());
  }
  auto registered = readable({2, 0x00, 0x00});
  masterserver::Reply r;
  std::string why;
  EXPECT_FALSE(masterserver::readReply(*registered, &r, &why)) << "an interval of two bytes";
}

TEST(MasterServerMessages, VersionNumberOfTheVersionText) {
  EXPECT_DOUBLE_EQ(masterserver::versionNumber("4.05int"), 4.05);
  EXPECT_EQ(masterserver::versionNumber("int"), 0.0);
  EXPECT_EQ(masterserver::versionNumber(""), 0.0);
}
