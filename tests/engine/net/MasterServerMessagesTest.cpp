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

// Every flag false, language 0, empty texts and small numbers: 26 bytes, each where it belongs.
TEST(MasterServerMessages, SmallestHeartbeatIsTwentySixBytesInFieldOrder) {
  masterserver::Heartbeat h = plain();
  h.version = 4.05f;
  const std::vector<uint8_t> b = heartbeatBytes(h);
  ASSERT_EQ(b.size(), 26u);
  const std::vector<uint8_t> head = {0xFB, 0xFC, 0xFD, 0xFE, 1, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 12), head) << "marker, code, session, flags, language, empty text";
  float version = 0;
  std::memcpy(&version, &b[12], 4);
  EXPECT_EQ(version, 4.05f);
  EXPECT_EQ(b[22], 2) << "heartbeat value";
  EXPECT_EQ(b[23], 0) << "players";
  EXPECT_EQ(b[24], 4) << "maximum";
  EXPECT_EQ(b[25], 0) << "empty heartbeat text";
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
    ASSERT_EQ(b.size(), 26u) << "the friends bit takes no byte of its own";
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
  EXPECT_EQ(p->remaining(), 0);
}

// The unregistration is the marker and code 4; the probe the bare marker.
TEST(MasterServerMessages, UnregisterAndProbeBytes) {
  Packet u(Packet::FLAG_NETWORK, -1), probe(Packet::FLAG_NETWORK, -1);
  masterserver::writeUnregister(u);
  masterserver::writeProbe(probe);
  EXPECT_EQ(bytesOf(u), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 4}));
  EXPECT_EQ(bytesOf(probe), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
}

// Replies read back as written; the interval is exactly the float that travelled.
TEST(MasterServerMessages, RepliesRoundTrip) {
  masterserver::Reply sent[3];
  sent[0].code = masterserver::MASTER_ERROR;
  sent[0].error = "Wrong version";
  sent[1].code = masterserver::MASTER_REGISTERED;
  sent[1].interval = 0.1;
  sent[2].code = masterserver::MASTER_MATCH;
  sent[2].bHost = true;
  sent[2].address = NetAddress::of(0x7F000002, 40001);
  sent[2].location = Vector3(0.0f, 1.0f, 0.0f);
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
    EXPECT_EQ(p->remaining(), 0);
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
