// The datagrams a host writes, byte for byte, and how it cuts messages into chunks.
#include <gtest/gtest.h>

#include <nettle/hmac.h>

#include <cstring>

#include "NetHarness.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Drives one host with a hand-made node and compares what it puts on the wire with byte lists
// built by hand. The node's address is that of a second connection, the sink, so each datagram the
// host sends to it can be read back through sent(). The tests set UIDs and sequence state
// directly, send, then compare with sealed(), which derives the tag through nettle's HMAC and not
// through the session code under test. No handshake runs: the constructor keys the node from NONCE
// and COOKIE, the same values sealed() uses.
class WireTest : public ::testing::Test {
 protected:
  WireTest() : host(*engine.network, false) {
    host.attachConnection(new NetConnection(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    sink = std::make_unique<NetConnection>(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0));
    host.nodes.push_back(std::make_unique<Node>(host));
    // A borrowed pointer: host.nodes owns the node, so it is valid only while that entry stays in
    // the list.
    node = host.nodes.back().get();
    node->address = sink->address;
    nettest::keyNode(node, false, NONCE, COOKIE);
  }
  static constexpr uint64_t NONCE = 0x0807060504030201, COOKIE = 0x1817161514131211;
  // The bytes followed by their tag: the first 8 bytes of HMAC-SHA256 under the direction's key.
  // That key is HKDF-SHA256 of the agreed secret (the hand-made node's stand-in: 1, then 31
  // zero bytes), salted with the handshake's nonce and cookie (8 bytes each, least significant
  // first), expanded to 32 bytes over the direction's name and both public values (zero here),
  // written out as the two HMACs it is.
  static Bytes sealed(Bytes b, const char* direction = "BVM client to server") {
    uint8_t salt[16], shared[32] = {1}, pseudoRandom[SHA256_DIGEST_SIZE], key[SHA256_DIGEST_SIZE],
        digest[SHA256_DIGEST_SIZE];
    // Shifting fixes the byte order whatever the machine: NONCE becomes 01 02 up to 08, COOKIE 11
    // 12 up to 18.
    for (int i = 0; i < 8; ++i) salt[i] = static_cast<uint8_t>(NONCE >> (8 * i));
    for (int i = 0; i < 8; ++i) salt[8 + i] = static_cast<uint8_t>(COOKIE >> (8 * i));
    hmac_sha256_ctx c;
    hmac_sha256_set_key(&c, sizeof salt, salt);
    hmac_sha256_update(&c, sizeof shared, shared);
    hmac_sha256_digest(&c, sizeof pseudoRandom, pseudoRandom);
    // The name goes in without its terminating zero. The closing 1 is HKDF's block counter; one
    // block is enough because the 32 bytes wanted are exactly one SHA-256 digest.
    Bytes info(direction, direction + std::strlen(direction));
    info.resize(info.size() + 64, 0);
    info.push_back(1);
    hmac_sha256_set_key(&c, sizeof pseudoRandom, pseudoRandom);
    hmac_sha256_update(&c, info.size(), info.data());
    hmac_sha256_digest(&c, sizeof key, key);
    hmac_sha256_set_key(&c, sizeof key, key);
    hmac_sha256_update(&c, b.size(), b.data());
    hmac_sha256_digest(&c, sizeof digest, digest);
    // The tag covers everything before it, header included. The argument is a copy, so the
    // caller's list stays untagged.
    b.insert(b.end(), digest, digest + 8);
    return b;
  }
  // Empties the sink, so each call returns only the datagrams that came since the call before, in
  // order of arrival.
  std::vector<Bytes> sent() {
    std::vector<Bytes> out;
    while (Packet* p = sink->receive()) out.emplace_back(p->data(), p->data() + p->size());
    return out;
  }
  // The string scramble is the packet class's own; learn it from the class rather than repeat it.
  static uint8_t scrambleMask() {
    Packet p(Packet::FLAG_NETWORK, 8);
    std::string a = "A";
    p.doUString(a, -1);
    // Byte 0 is the string's length, so the scrambled 'A' is byte 1, and XOR with the plain letter
    // leaves the mask.
    return static_cast<uint8_t>(p.data()[1] ^ 'A');
  }
  static void put(Bytes& b, std::initializer_list<int> values) {
    for (int v : values) b.push_back(static_cast<uint8_t>(v));
  }
  static void putString(Bytes& b, const std::string& s) {
    // The length is cut to a single byte, which suits the short strings here; the longest has 15
    // characters.
    b.push_back(static_cast<uint8_t>(s.size()));
    for (char c : s) b.push_back(static_cast<uint8_t>(c) ^ scrambleMask());
  }
  static void putU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  static void putFloat(Bytes& b, float f) {
    uint32_t bits;
    // Copying the bits avoids reading a float through an integer pointer. 4.05f is 0x4081999A, so
    // it goes out as 9A 99 81 40.
    std::memcpy(&bits, &f, 4);
    putU32(b, bits);
  }
  // Makes a chunk as if it had come off the wire, ready to read and with a chosen sequence number.
  // Its one-letter content does not matter to the gap tests; newIncoming() takes ownership.
  std::unique_ptr<Packet> receivedChunk(uint32_t sequence) {
    auto p = nettest::messageOf("z");
    p->rewindToRead();
    p->sequence = static_cast<int32_t>(sequence);
    return p;
  }

  // Must stay the first member: host and sink are built on its network, and reverse destruction
  // keeps that network alive until both are gone.
  nettest::NetEngine engine;
  nettest::RecordingHost host;
  std::unique_ptr<NetConnection> sink;
  Node* node = nullptr;
};

}  // namespace

TEST_F(WireTest, NormalDatagramExample) {
  host.hostUID = 258;
  auto message = nettest::messageOf("abc");
  host.sendMessage(message.get(), node);
  // UID 258 in four bytes, least significant first; sequence 1; the bit byte; ack 0; length 3; the
  // CRC-32 of "abc", 0x352441C2; then the text. In the bit byte, bit 0 says more fragments follow
  // and the next bit is a tag: set, it ends the list of resend requests, so 0x02 means a last
  // chunk without requests.
  Bytes expected = {0x02, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x03, 0xC2, 0x41, 0x24, 0x35, 0x61, 0x62, 0x63};
  EXPECT_EQ(sent(), std::vector<Bytes>{sealed(expected)});
  // The chunk is kept after sending, since it may have to be sent again until the peer
  // acknowledges it.
  EXPECT_EQ(node->outQunacked.size(), 1u);
  EXPECT_EQ(node->sequenceOut, 1u);
}

TEST_F(WireTest, NormalDatagramWithResendRequest) {
  host.hostUID = 258;
  node->sequenceIn = 4;
  node->newIncoming(receivedChunk(6));  // 5 is missing
  auto message = nettest::messageOf("abc");
  host.sendMessage(message.get(), node);
  // The ack stays at 4, the last number received without a gap, although 6 is here. A clear tag
  // announces the request for 5 and the next tag ends the list, which makes the bit byte 0x04.
  Bytes expected = {0x02, 0x01, 0x00, 0x00, 0x01, 0x04, 0x04, 0x05, 0x03, 0xC2, 0x41, 0x24, 0x35, 0x61, 0x62, 0x63};
  EXPECT_EQ(sent(), std::vector<Bytes>{sealed(expected)});
}

TEST_F(WireTest, EveryGapIsNamedInTheFirstChunk) {
  host.hostUID = 258;
  node->sequenceIn = 4;
  node->newIncoming(receivedChunk(6));
  node->newIncoming(receivedChunk(8));  // 5 and 7 are missing
  auto message = nettest::messageOf("abc");
  host.sendMessage(message.get(), node);
  // bit byte: more-fragments 0, tag 0, tag 0, tag 1
  Bytes expected = {0x02, 0x01, 0x00, 0x00, 0x01, 0x08, 0x04, 0x05, 0x07, 0x03, 0xC2, 0x41, 0x24, 0x35, 0x61, 0x62, 0x63};
  EXPECT_EQ(sent(), std::vector<Bytes>{sealed(expected)});
  // Many gaps: the requests stop at the bound and the next message goes on from there.
  node->inQarrived.clear();
  node->sequenceIn = 100;
  // The even numbers 102 to 160 arrive, so the 30 odd ones from 101 to 159 are missing, more than
  // one datagram may name. The first names 16 of them, 101 to 131, and the second starts at 133.
  for (uint32_t s = 102; s <= 160; s += 2) node->newIncoming(receivedChunk(s));
  host.sendMessage(message.get(), node);
  host.sendMessage(message.get(), node);
  std::vector<Bytes> two = sent();
  ASSERT_EQ(two.size(), 2u);
  auto requests = [](const Bytes& d) {
    Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(d.size()));
    Bytes copy = d;
    p.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
    p.rewindToRead();
    uint32_t uid = 0, ack = 0;
    p.doRaw(uid);
    p.doHeader();
    p.doUInt(ack);
    std::vector<uint32_t> asked;
    // Each clear tag is followed by one missing number and a set tag ends the list. Checking ok()
    // as well stops the loop if the datagram runs out first.
    for (bool tag = false; p.doBool(tag), !tag && p.ok();) {
      uint32_t missing;
      p.doUInt(missing);
      asked.push_back(missing);
    }
    return asked;
  };
  std::vector<uint32_t> first = requests(two[0]), second = requests(two[1]);
  ASSERT_EQ(first.size(), NetHost::MAX_RESEND_REQUESTS);
  EXPECT_EQ(first.front(), 101u);
  EXPECT_EQ(first.back(), 131u);
  EXPECT_EQ(second.front(), 133u);
}

TEST_F(WireTest, EmptyMessageIsOneEmptyChunk) {
  host.hostUID = 7;
  auto message = nettest::messageOf("");
  host.sendMessage(message.get(), node);
  // A message without content still takes a sequence number and carries a length and a CRC, which
  // is 0 over no bytes.
  Bytes expected = {0x07, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(sent(), std::vector<Bytes>{sealed(expected)});
}

TEST_F(WireTest, ChunkSizesOfAMessage) {
  // The rows fit a count of total / 512 + 1 chunks, each of total / count + 1 bytes with the last
  // taking the rest. For 1024 that is 3 chunks: 342, 342 and 340. So 512 already splits, and the
  // pieces come out nearly equal instead of one full chunk and a tiny tail.
  struct Case {
    int total;
    std::vector<int> chunks;
  } cases[] = {
      {0, {0}}, {1, {1}}, {511, {511}}, {512, {257, 255}}, {1000, {501, 499}}, {1024, {342, 342, 340}},
  };
  for (const Case& c : cases) {
    auto message = nettest::messageOf(std::string(static_cast<size_t>(c.total), 'm'));
    host.sendMessage(message.get(), node);
    std::vector<int> lengths;
    std::vector<int> moreFlags;
    for (const Bytes& d : sent()) {
      // header: UID 4, sequence (1 or 2 bytes here), bit byte, ack, length varint, CRC 4
      Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(d.size()));
      Bytes copy = d;
      p.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
      p.rewindToRead();
      uint32_t uid = 0, ack = 0, len = 0, crc = 0;
      bool tag = false;
      p.doRaw(uid);
      p.doHeader();
      p.doUInt(ack);
      p.doBool(tag);
      p.doUInt(len);
      p.doRaw(crc);
      EXPECT_TRUE(tag);
      // After the header only the content and the tag may remain, so a stray byte anywhere shows
      // up here.
      EXPECT_EQ(static_cast<int>(len) + SessionKey::TAG_SIZE, p.remaining());
      lengths.push_back(static_cast<int>(len));
      moreFlags.push_back(p.bMoreFragments ? 1 : 0);
    }
    EXPECT_EQ(lengths, c.chunks) << c.total;
    // Every chunk but the last announces another, so 1024 bytes give 1, 1, 0.
    std::vector<int> expectedMore(c.chunks.size(), 1);
    expectedMore.back() = 0;
    EXPECT_EQ(moreFlags, expectedMore) << c.total;
  }
}

TEST_F(WireTest, SpecialDatagrams) {
  host.hostUID = 0x01020304;
  node->UID = 0xA0B0C0D0;
  host.playerName = "Pilot";
  uint8_t secret[HandshakeKey::SIZE];
  for (int i = 0; i < HandshakeKey::SIZE; ++i) secret[i] = static_cast<uint8_t>(0x60 + i);
  host.connectKey = std::make_unique<HandshakeKey>(secret);
  for (int i = 0; i < HandshakeKey::SIZE; ++i) node->handshake.serverPublic[i] = static_cast<uint8_t>(0x40 + i);
  host.sendConnect(sink->address);
  // Read after the first sendConnect(), which has set it by then. The second CONNECT must repeat
  // this nonce, as both expected lists use it.
  const uint64_t nonce = host.connectNonce;
  EXPECT_NE(nonce, 0u);
  // A CHALLENGE taken from the host asked: the CONNECT goes again, with its cookie.
  host.challenger = sink->address;
  host.challengeCookie = 0x2827262524232221;
  host.sendConnect(sink->address);
  host.sendChallenge(sink->address, 0x0102030405060708, 0x1112131415161718);
  host.sendAccept(node);
  host.sendReject(sink->address, "Server is full.");
  host.sendDisconnect(node);
  Bytes connect, proven, challenge, accept, reject, disconnect;
  // Each special datagram opens with the same four bytes, then its kind in four more: 0 CONNECT, 1
  // ACCEPT, 2 REJECT, 3 DISCONNECT, 4 CHALLENGE.
  put(connect, {0xFB, 0xFC, 0xFD, 0xFE, 0, 0, 0, 0});
  putString(connect, "BVM");
  putFloat(connect, 4.05f);
  putString(connect, "Pilot");
  for (int i = 0; i < 8; ++i) connect.push_back(static_cast<uint8_t>(nonce >> (8 * i)));
  // Copied before the cookie is added, because the two CONNECTs differ only in those eight bytes:
  // zeros at first, then the cookie from the challenge.
  proven = connect;
  put(connect, {0, 0, 0, 0, 0, 0, 0, 0});
  put(proven, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28});
  // Then the client's public value of the key exchange, in every CONNECT.
  const uint8_t* publicValue = host.connectKey->publicValue();
  connect.insert(connect.end(), publicValue, publicValue + HandshakeKey::SIZE);
  proven.insert(proven.end(), publicValue, publicValue + HandshakeKey::SIZE);
  put(challenge, {0xFB, 0xFC, 0xFD, 0xFE, 4, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11});
  ASSERT_EQ(challenge.size(), static_cast<size_t>(NetHost::CHALLENGE_SIZE));
  put(accept, {0xFB, 0xFC, 0xFD, 0xFE, 1, 0, 0, 0});
  putString(accept, "BVM");
  putFloat(accept, 4.05f);
  // The sender's own UID comes first, then the one given to the node.
  put(accept, {0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0});
  for (int i = 0; i < HandshakeKey::SIZE; ++i) accept.push_back(static_cast<uint8_t>(0x40 + i));  // the server's value
  put(reject, {0xFB, 0xFC, 0xFD, 0xFE, 2, 0, 0, 0});
  putString(reject, "Server is full.");
  put(disconnect, {0xFB, 0xFC, 0xFD, 0xFE, 3, 0, 0, 0, 0x04, 0x03, 0x02, 0x01});
  // The order is that of the send calls above. Only ACCEPT and DISCONNECT, which are sent to a
  // keyed node, carry a tag; the other three go to a bare address.
  EXPECT_EQ(sent(), (std::vector<Bytes>{connect, proven, challenge, sealed(accept), reject, sealed(disconnect)}));
  // The challenge has 24 bytes, while a CONNECT has 38 even before its public value.
  EXPECT_LE(challenge.size(), connect.size()) << "the answer to an unproven CONNECT is never the larger";
  // The version is sent as a float, and the host keeps the rounded value it sent.
  EXPECT_EQ(host.version, static_cast<double>(4.05f));
}
